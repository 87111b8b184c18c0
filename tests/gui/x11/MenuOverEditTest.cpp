// Under a window manager: a menu of the menu bar, one of the program's own message boxes and
// another program each take the focus from an edit and give it back, and none of them leaves
// the edit; its page acts when the user moves on to another control, once.
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "ActiveShellTest.h"
#include "X11Support.h"
#include "common/ErrorCodes.h"
#include "shell/CodeplugForm.h"

namespace k7 {
namespace {

using test::FixtureKind;

constexpr char16_t kWord[] = u"A word from the program.";

class MenuOverEditTest : public test::ActiveShellTest {
 protected:
  void SetUp() override {
    test::ActiveShellTest::SetUp();
    Services().messages = &boxes;
  }

  // Clicks into an edit of a page, its tab in front.
  QLineEdit* ClickInto(TFormCodeplug* window, int section, const char* name) {
    FocusSection(window, section);
    auto* edit = window->findChild<QLineEdit*>(name);
    EXPECT_NE(edit, nullptr) << name;
    if (edit == nullptr) return nullptr;
    test::ShowTabsOf(edit);
    EXPECT_TRUE(test::WaitUntil([edit] { return edit->isVisible(); })) << name;
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, edit->rect().center());
    EXPECT_TRUE(test::WaitUntil([edit] { return edit->hasFocus(); })) << name;
    return edit;
  }

  void OpenEditMenu() {
    QMenuBar* bar = form.menuBar();
    auto* menu = bar->findChild<QMenu*>("menuEdit");
    ASSERT_NE(menu, nullptr);
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier,
                      bar->actionGeometry(menu->menuAction()).center());
    ASSERT_TRUE(test::WaitUntil([menu] { return menu->isVisible(); }));
    QTest::keyClick(menu, Qt::Key_Escape);
    ASSERT_TRUE(test::WaitUntil([menu] { return !menu->isVisible(); }));
    // The menu bar keeps the keyboard until a second Escape.
    if (bar->hasFocus()) QTest::keyClick(bar, Qt::Key_Escape);
  }

  void ShowProgramMessage() {
    Services().messages->ShowBox(kWord, u"K7 ZEL", TMessageKind::Information);
  }

  void ActivateAnotherProgram() {
    QWidget other;
    other.setWindowTitle("Another program");
    other.resize(300, 200);
    other.show();
    other.activateWindow();
    ASSERT_TRUE(test::WaitUntil([&other] { return other.isActiveWindow(); }));
    form.activateWindow();
    ASSERT_TRUE(test::WaitUntil([this] { return form.isActiveWindow(); }));
  }

  test::AnsweringBoxes boxes;
};

TEST_F(MenuOverEditTest, OnlyMovingOnLeavesTheEdit) {
  struct Case {
    const char* what;
    FixtureKind kind;
    int section;
    const char* edit;
    QString typed;
    QString left;  // the edit's text once left
    std::vector<int> said;
  };
  const Case cases[] = {
      {"SIM PIN",
       FixtureKind::Gsm,
       kGsmSection,
       "ed_cpbGsc_Pin_Code",
       "12",
       "12",
       {kErrGsmShortText}},
      {"OTA password",
       FixtureKind::Basic,
       kPasswordSection,
       "ed_otaPassword",
       "77",
       "0000000077",
       {}},
  };
  struct Interruption {
    const char* what;
    std::function<void()> run;
    std::vector<std::u16string> said;  // by the interruption itself
  };
  const Interruption interruptions[] = {
      {"the Edit menu", [this] { OpenEditMenu(); }, {}},
      {"a message box", [this] { ShowProgramMessage(); }, {kWord}},
      {"another program", [this] { ActivateAnotherProgram(); }, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TFormCodeplug* window = OpenImage(test::ActiveProfileFixture(c.kind), "leave.cp");
    ASSERT_NE(window, nullptr);
    test::Settle(200);
    QLineEdit* edit = ClickInto(window, c.section, c.edit);
    ASSERT_NE(edit, nullptr);
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(edit, c.typed);
    for (const Interruption& i : interruptions) {
      SCOPED_TRACE(i.what);
      boxes.texts.clear();
      i.run();
      test::Settle(300);
      EXPECT_TRUE(test::WaitUntil([edit] { return edit->hasFocus(); })) << "back in the edit";
      EXPECT_EQ(edit->text(), c.typed) << "not left yet";
      EXPECT_EQ(boxes.texts, i.said) << "not left yet";
    }
    boxes.texts.clear();
    QTest::keyClick(edit, Qt::Key_Tab);
    test::Settle(500);
    EXPECT_EQ(edit->text(), c.left);
    EXPECT_TRUE(test::AreMessages(boxes.texts, c.said)) << "said once";
    boxes.answer = kButtonNo;
    window->parentWidget()->close();
    test::Settle(200);
  }
}

}  // namespace
}  // namespace k7
