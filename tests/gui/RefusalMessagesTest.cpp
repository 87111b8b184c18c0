// A page check that refuses a command says why, once: whether the page shows its own message
// or only returns its code, and whichever command it stops.
#include <sys/stat.h>

#include <QAction>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <functional>
#include <string>
#include <vector>

#include "ShellTestSupport.h"
#include "common/ErrorCodes.h"
#include "pages/FrameFeature.h"
#include "pages/FrameGsm.h"
#include "pages/FrameRic.h"
#include "shell/CodeplugForm.h"
#include "shell/PageTree.h"
#include "support/ParamNames.h"

namespace k7 {
namespace {

using test::FixtureKind;

constexpr int kFeaturesSection = 6;
constexpr int kGsmSection = 8;

struct Refusal {
  const char* what;
  FixtureKind kind;
  // Shows the page and makes it refuse.
  std::function<void(TFormCodeplug*, TPageTree*)> spoil;
  int code;
};

void SetEdit(QWidget* page, const char* name, const QString& text) {
  auto* edit = page->findChild<QLineEdit*>(name);
  ASSERT_NE(edit, nullptr) << name;
  edit->setText(text);
}

const std::vector<Refusal>& Refusals() {
  static const std::vector<Refusal> refusals = {
      // Only returned by the page.
      {"end-of-message character 0", FixtureKind::Basic,
       [](TFormCodeplug* window, TPageTree* tree) {
         tree->setCurrentItem(tree->Section(kFeaturesSection));
         SetEdit(window->FrameFeature1, "ed_cpbPsd_Fma_Rmm_Eot_Char", "0");
       },
       kErrEndOfMessageChar},
      // Shown by the window's check of the Code page.
      {"duplicate capcode", FixtureKind::Basic,
       [](TFormCodeplug* window, TPageTree* tree) {
         tree->setCurrentItem(tree->RicNode(1));
         SetEdit(window->FrameRic1, "ed_code", "1234567");
       },
       kErrDuplicateCapcode},
      // Shown by the page itself.
      {"blank GSM pager ID", FixtureKind::Gsm,
       [](TFormCodeplug* window, TPageTree* tree) {
         tree->setCurrentItem(tree->Section(kGsmSection));
         SetEdit(window->FrameGsm1, "ed_cpbGsc_Msg_PagerID", "   ");
       },
       kErrGsmPagerIdEmpty},
  };
  return refusals;
}

struct Command {
  const char* name;
  std::function<void(TMainForm&)> run;
};

class RefusalMessagesTest : public test::ShellTest,
                            public ::testing::WithParamInterface<std::tuple<std::size_t, int>> {
 protected:
  // Another window to go to, then the one whose page refuses, in front.
  TFormCodeplug* OpenRefusing(const Refusal& r) {
    OpenFixture(r.kind, {}, "other.cp");
    TFormCodeplug* window = OpenFixture(r.kind, {}, "refusing.cp");
    EXPECT_EQ(form.CodeplugForms().size(), 2u);
    r.spoil(window, form.TreeOf(window));
    EXPECT_TRUE(env.sink.boxes.empty());
    return window;
  }
};

const std::vector<Command>& Commands() {
  static const std::vector<Command> commands = {
      {"leave the page through the tree",
       [](TMainForm& form) {
         TPageTree* tree = form.TreeOf(form.ActiveCodeplugForm());
         tree->setCurrentItem(tree->Section(0));
       }},
      {"choose the other window's sheet",
       [](TMainForm& form) { form.PageControl()->setCurrentIndex(0); }},
      {"close the window",
       [](TMainForm& form) { form.findChild<QAction*>("closeCodeplugWindow")->trigger(); }},
      {"Save As", [](TMainForm& form) { form.menuFileSaveAs2Click(); }},
      {"Write Pager", [](TMainForm& form) { form.writePagerClick(); }},
  };
  return commands;
}

TEST_P(RefusalMessagesTest, TheRefusalIsSaidOnceAndTheCommandStops) {
  const Refusal& r = Refusals()[std::get<0>(GetParam())];
  const Command& c = Commands()[static_cast<std::size_t>(std::get<1>(GetParam()))];
  SCOPED_TRACE(std::string(r.what) + ", " + c.name);
  TFormCodeplug* window = OpenRefusing(r);
  const int page = window->ShownPage();
  dialogs.saveName = QString::fromStdString((dir.path() / "saved.cp").string());
  c.run(form);
  EXPECT_EQ(BoxTexts(), std::vector{test::MessageText(r.code)});
  EXPECT_EQ(form.ActiveCodeplugForm(), window);
  EXPECT_EQ(window->ShownPage(), page);
  EXPECT_EQ(form.CodeplugForms().size(), 2u);
  EXPECT_EQ(dialogs.saveCalls, 0);
  EXPECT_TRUE(dispatcher.calls.empty());
}

INSTANTIATE_TEST_SUITE_P(EveryRefusalAndCommand, RefusalMessagesTest,
                         ::testing::Combine(::testing::Range<std::size_t>(0, Refusals().size()),
                                            ::testing::Range(0,
                                                             static_cast<int>(Commands().size()))),
                         [](const auto& info) {
                           const Refusal& refusal = Refusals()[std::get<0>(info.param)];
                           const Command& command =
                               Commands()[static_cast<std::size_t>(std::get<1>(info.param))];
                           return test::CaseName(refusal.what) + "_" + test::CaseName(command.name);
                         });

// Another window coming to the front is not stopped, but the page it leaves says why it was not
// taken, once.
TEST_F(RefusalMessagesTest, LeavingTheWindowSaysWhyOnce) {
  for (const Refusal& r : Refusals()) {
    SCOPED_TRACE(r.what);
    TFormCodeplug* window = OpenRefusing(r);
    form.MdiArea()->setActiveSubWindow(
        qobject_cast<QMdiSubWindow*>(form.CodeplugForms()[0]->parentWidget()));
    EXPECT_EQ(BoxTexts(), std::vector{test::MessageText(r.code)});
    EXPECT_NE(form.ActiveCodeplugForm(), window);
    for (TFormCodeplug* w : form.CodeplugForms()) CloseDiscarding(w);
    env.sink.boxes.clear();
  }
}

}  // namespace
}  // namespace k7
