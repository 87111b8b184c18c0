// Codeplugs holding values the pages rewrite, on every pager kind, used as a user would: opened
// or read, every page and GSM tab looked at, saved or written to the pager, then closed. Only
// a change the user made makes a window ask before it closes; the program's own rewrites never
// do.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "ShellTestSupport.h"
#include "ToolTestSupport.h"
#include "UpperCaseEdits.h"
#include "codeplug/CodeplugImage.h"
#include "common/ErrorCodes.h"
#include "shell/CodeplugForm.h"
#include "shell/PageTree.h"
#include "support/ParamNames.h"

namespace k7 {
namespace {

using test::FixtureKind;

// The active-profile fixture of a kind, changed and its checksums made right again.
ImageBytes Changed(FixtureKind kind, const std::function<void(ImageBytes&)>& change) {
  ImageBytes image = test::ActiveProfileFixture(kind);
  change(image);
  test::RecomputeChecksums(image);
  return image;
}

struct RewriteCase {
  const char* name;
  ImageBytes (*make)(FixtureKind);
};

// Each holds values that a look at the pages, a save or a write changes of the program's own
// accord.
const RewriteCase kCases[] = {
    // Narrow channels on a wide-only pager, no active profile, no key-lock time, folder prompts
    // without their lengths: everything the pages mend.
    {"Fixture", [](FixtureKind kind) { return test::MakeFixture(kind); }},
    {"ActiveProfileFixture", [](FixtureKind kind) { return test::ActiveProfileFixture(kind); }},
    {"NarrowChannelSpacing",
     [](FixtureKind kind) {
       return Changed(kind, [](ImageBytes& image) { image[0x0373] &= 0xF3; });
     }},
    {"FolderPromptLengths",
     [](FixtureKind kind) {
       // The folder prompt block starts with the 32 prompts' lengths.
       return Changed(
           kind, [](ImageBytes& image) { std::fill_n(&image[kFolderPromptBlock.offset], 32, 10); });
     }},
    {"KeyLockTimeZero",
     [](FixtureKind kind) {
       return Changed(kind, [](ImageBytes& image) { image[0x18EC] &= 0x80; });
     }},
    {"NoEnabledProfile",
     [](FixtureKind kind) {
       return Changed(kind, [](ImageBytes& image) {
         std::fill_n(&image[0x17E0], 8, 0);  // the enabled and the active profiles
       });
     }},
    {"SmallLettersInUpperCaseEdits",
     [](FixtureKind kind) {
       ImageBytes image = test::ActiveProfileFixture(kind);
       test::PutSmallLettersInImage(image);
       return image;
     }},
    {"SpinsOutOfRange",
     [](FixtureKind kind) {
       return Changed(kind, [](ImageBytes& image) {
         image[0x0FD3] = 200;   // lockout period, 0-60
         image[0x18E5] = 2;     // relay auto-off, 5-255
         image[0x0FCE] = 0xFF;  // repeat match count
         image[0x81BD] = 0;     // GSM ACK time-out
         image[0x81D8] = 0;     // OTA dummy message interval
       });
     }},
};

using SweepParam = std::tuple<FixtureKind, std::size_t>;

std::string SweepName(const ::testing::TestParamInfo<SweepParam>& info) {
  return std::string(test::KindName(std::get<0>(info.param))) + "_" +
         kCases[std::get<1>(info.param)].name;
}

const auto kEveryKindAndCase =
    ::testing::Combine(::testing::ValuesIn(test::kAllFixtureKinds),
                       ::testing::Range<std::size_t>(0, std::size(kCases)));

ImageBytes CaseImage(const SweepParam& param) {
  return kCases[std::get<1>(param)].make(std::get<0>(param));
}

void CtrlF4(TMainForm& form) {
  form.findChild<QAction*>("closeCodeplugWindow")->trigger();
  QApplication::processEvents();
}

std::vector<std::u16string> TextsOf(const test::RecordingMessageSink& sink) {
  std::vector<std::u16string> texts;
  for (const auto& box : sink.boxes) texts.push_back(box.text);
  return texts;
}

class CloseQuestionSweepTest : public test::ShellTest,
                               public ::testing::WithParamInterface<SweepParam> {
 protected:
  TFormCodeplug* OpenCase() {
    TFormCodeplug* window = OpenImage(CaseImage(GetParam()), "case.cp");
    EXPECT_NE(window, nullptr);
    return window;
  }
};

TEST_P(CloseQuestionSweepTest, OpenedAndLookedThroughClosesWithoutAQuestion) {
  TFormCodeplug* window = OpenCase();
  ASSERT_NE(window, nullptr);
  test::VisitEveryPage(form, window);
  CtrlF4(form);
  EXPECT_TRUE(form.CodeplugForms().empty());
  EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{});
}

TEST_P(CloseQuestionSweepTest, SavedAndLookedThroughClosesWithoutAQuestion) {
  TFormCodeplug* window = OpenCase();
  ASSERT_NE(window, nullptr);
  test::VisitEveryPage(form, window);
  ASSERT_NE(SaveAs("saved.cp"), ImageBytes{}) << "nothing was saved";
  test::VisitEveryPage(form, window);
  window->parentWidget()->close();
  QApplication::processEvents();
  EXPECT_TRUE(form.CodeplugForms().empty());
  EXPECT_EQ(BoxTexts(), std::vector<std::u16string>{});
}

INSTANTIATE_TEST_SUITE_P(EveryKindAndCase, CloseQuestionSweepTest, kEveryKindAndCase, SweepName);

// The same against the simulated pager: read, looked through, written, looked through again.
class CloseQuestionPagerSweepTest : public test::SimulatedPagerShellTest,
                                    public ::testing::WithParamInterface<SweepParam> {};

TEST_P(CloseQuestionPagerSweepTest, ReadWrittenAndLookedThroughClosesWithoutAQuestion) {
  test::SimulatedPager pager(dir.path(), CaseImage(GetParam()), {});
  Connect(pager);
  form.readPagerClick();
  ASSERT_EQ(form.CodeplugForms().size(), 1u) << "messages: " << env.sink.boxes.size();
  TFormCodeplug* window = form.CodeplugForms()[0];
  test::VisitEveryPage(form, window);
  form.writePagerClick();
  pager.Finish();
  EXPECT_EQ(TextsOf(env.sink), std::vector{test::MessageText(kMsgWritten)});
  env.sink.boxes.clear();
  test::VisitEveryPage(form, window);
  CtrlF4(form);
  EXPECT_TRUE(form.CodeplugForms().empty());
  EXPECT_EQ(TextsOf(env.sink), std::vector<std::u16string>{});
}

INSTANTIATE_TEST_SUITE_P(EveryKindAndCase, CloseQuestionPagerSweepTest, kEveryKindAndCase,
                         SweepName);

// One key the user types on any page is a change the window asks about.
class TypedKeySweepTest : public test::ShellTest,
                          public ::testing::WithParamInterface<FixtureKind> {
 protected:
  // Types one key at the end of the first edit of the shown page that takes it (or, on a page
  // without one, moves its first list to another item or ticks its first check box); false
  // when nothing took a key.
  static bool TypeOneKey(TFormCodeplug* window) {
    QWidget* page = window->Frame(window->ShownPage());
    const auto usable = [window](QWidget* control) {
      return control->isVisibleTo(window) && control->isEnabled();
    };
    for (QLineEdit* edit : page->findChildren<QLineEdit*>()) {
      if (!usable(edit) || edit->isReadOnly()) continue;
      for (const Qt::Key key : {Qt::Key_1, Qt::Key_A, Qt::Key_L}) {
        const QString before = edit->text();
        edit->end(false);
        QTest::keyClick(edit, key);
        if (edit->text() != before) return true;
      }
    }
    for (QComboBox* list : page->findChildren<QComboBox*>()) {
      if (!usable(list) || list->count() < 2) continue;
      const int before = list->currentIndex();
      QTest::keyClick(list, before == 0 ? Qt::Key_Down : Qt::Key_Up);
      if (list->currentIndex() != before) return true;
    }
    for (QCheckBox* box : page->findChildren<QCheckBox*>()) {
      if (!usable(box)) continue;
      const bool before = box->isChecked();
      QTest::keyClick(box, Qt::Key_Space);
      if (box->isChecked() != before) return true;
    }
    return false;
  }
};

TEST_P(TypedKeySweepTest, OneKeyOnAnyPageAsks) {
  // Every section, the first RIC and the first profile.
  std::vector<std::pair<int, int>> nodes;  // section, child (-1: the section itself)
  {
    TFormCodeplug* window = OpenImage(test::ActiveProfileFixture(GetParam()), "count.cp");
    ASSERT_NE(window, nullptr);
    TPageTree* tree = form.TreeOf(window);
    for (int s = 1; s < tree->Root()->childCount(); ++s) nodes.emplace_back(s, -1);
    nodes.emplace_back(0, -1);
    nodes.emplace_back(kCodeSection, 0);
    nodes.emplace_back(kProfileSection, 0);
    CloseDiscarding(window);
  }
  for (const auto& [section, child] : nodes) {
    SCOPED_TRACE(testing::Message() << "section " << section << ", node " << child);
    TFormCodeplug* window = OpenImage(test::ActiveProfileFixture(GetParam()), "typed.cp");
    ASSERT_NE(window, nullptr);
    TPageTree* tree = form.TreeOf(window);
    tree->setCurrentItem(child < 0 ? tree->Section(section) : tree->Section(section)->child(child));
    const int page = window->ShownPage();
    EXPECT_TRUE(TypeOneKey(window)) << "page " << page;
    // What a refused key said.
    QApplication::processEvents();
    env.sink.boxes.clear();
    env.sink.answer = kButtonNo;
    CtrlF4(form);
    EXPECT_EQ(BoxTexts(), std::vector{test::MessageText(kAskSaveBeforeClose)}) << "page " << page;
    EXPECT_TRUE(form.CodeplugForms().empty());
    env.sink.answer = kButtonOk;
  }
}

INSTANTIATE_TEST_SUITE_P(EveryKind, TypedKeySweepTest, ::testing::ValuesIn(test::kAllFixtureKinds),
                         test::KindCaseName);

}  // namespace
}  // namespace k7
