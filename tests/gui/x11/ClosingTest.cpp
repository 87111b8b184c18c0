// Closing codeplug windows and running commands in a real window system,
// with the program's own message boxes, each of which takes the activation from the main
// window as it does for a user: Ctrl+F4 and the close box close alike, and a refusal is said
// once.
#include <QAction>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QTabWidget>
#include <QTest>
#include <functional>
#include <string>
#include <vector>

#include "ActiveShellTest.h"
#include "LeaveTestSupport.h"
#include "X11Support.h"
#include "pages/FrameFeature.h"
#include "pages/FrameGeneral.h"
#include "pages/FrameGsm.h"
#include "shell/CodeplugForm.h"
#include "shell/PageTree.h"

namespace k7 {
namespace {

using test::FixtureKind;

class ClosingTest : public test::BoxShellTest {
 protected:
  // Clicks into an edit of a page, its tab in front, as a user does.
  QLineEdit* ClickInto(TFormCodeplug* window, int section, const char* name) {
    FocusSection(window, section);
    auto* edit = window->findChild<QLineEdit*>(name);
    EXPECT_NE(edit, nullptr) << name;
    if (edit == nullptr) return nullptr;
    test::ShowTabsOf(edit);
    EXPECT_TRUE(test::WaitUntil([edit] { return edit->isVisible(); })) << name;
    test::ClickInto(edit);
    return edit;
  }

  // Types over what the edit holds and keeps the focus there; nothing clears it.
  static void TypeOver(QLineEdit* edit, const QString& text) {
    test::TypeOver(edit, text);
    QApplication::processEvents();
  }

  void PressCtrlF4() {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, Qt::Key_F4, Qt::ControlModifier);
    ASSERT_NO_FATAL_FAILURE(ExpectAnswered());
  }

  // The close button of the active codeplug window: a maximized window shows it at the right
  // end of the menu bar.
  void ClickCloseBox() {
    QWidget* controls = form.menuBar()->cornerWidget(Qt::TopRightCorner);
    ASSERT_NE(controls, nullptr);
    ASSERT_TRUE(controls->isVisible());
    QTest::mouseClick(controls, Qt::LeftButton, Qt::NoModifier,
                      QPoint(controls->width() - controls->height() / 2, controls->height() / 2));
    ASSERT_NO_FATAL_FAILURE(ExpectAnswered());
  }

  // Waits until at least count messages were said, the last box answered and the main window
  // active again; then gives a message too many the time to come.
  void ExpectAnswered(std::size_t count = 0) {
    ASSERT_TRUE(test::WaitUntil([this, count] {
      return boxes.texts.size() >= count && QApplication::activeModalWidget() == nullptr &&
             test::IsActiveOnDisplay(form);
    })) << "a box is still open, or the main window inactive";
    test::Settle(test::kQuietMs);
  }
};

// A GSM page that refuses to be left (the pager ID typed away) keeps no window open: both ways
// of closing ask the question, and only Save As, which Yes starts, says why the page refuses.
TEST_F(ClosingTest, CtrlF4AndTheCloseBoxCloseAlike) {
  struct Answer {
    int button;
    std::vector<int> said;
    bool closes;
  };
  const Answer answers[] = {
      {kButtonNo, {kAskSaveBeforeClose}, true},
      {kButtonCancel, {kAskSaveBeforeClose}, false},
      {kButtonYes, {kAskSaveBeforeClose, kErrGsmPagerIdEmpty}, false},
  };
  for (const bool closeBox : {false, true}) {
    SCOPED_TRACE(closeBox ? "close box" : "Ctrl+F4");
    const auto close = [&] { closeBox ? ClickCloseBox() : PressCtrlF4(); };

    // Untouched, with the focus on the page: it simply closes.
    TFormCodeplug* window = Open(FixtureKind::Gsm, "untouched.cp");
    ASSERT_NE(window, nullptr);
    ClickInto(window, kGsmSection, "ed_cpbGsc_Msg_PagerID");
    ASSERT_NO_FATAL_FAILURE(close());
    EXPECT_TRUE(form.CodeplugForms().empty());
    EXPECT_EQ(boxes.texts, std::vector<std::u16string>{});

    for (const Answer& a : answers) {
      SCOPED_TRACE(a.button);
      window = Open(FixtureKind::Gsm, "typed.cp");
      ASSERT_NE(window, nullptr);
      TypeOver(ClickInto(window, kGsmSection, "ed_cpbGsc_Msg_PagerID"), "");
      boxes.texts.clear();
      boxes.answer = a.button;
      dialogs.saveName = QString::fromStdString((dir.path() / "saved.cp").string());
      ASSERT_NO_FATAL_FAILURE(close());
      EXPECT_TRUE(test::AreMessages(boxes.texts, a.said));
      EXPECT_EQ(form.CodeplugForms().empty(), a.closes);
      EXPECT_EQ(dialogs.saveCalls, 0);
      CloseAll();
    }
  }
}

// Several windows whose GSM pages refuse their pager IDs, closed one after another: each asks
// its question once, and no page says why it refuses.
TEST_F(ClosingTest, WindowsClosedOneAfterAnotherAskOnceEach) {
  constexpr int kWindows = 3;
  for (int i = 0; i < kWindows; ++i) {
    TFormCodeplug* window = Open(FixtureKind::Gsm, "gsm" + std::to_string(i) + ".cp");
    ASSERT_NE(window, nullptr);
    TypeOver(ClickInto(window, kGsmSection, "ed_cpbGsc_Msg_PagerID"), "");
  }
  EXPECT_EQ(boxes.texts, std::vector<std::u16string>{});
  boxes.answer = kButtonNo;
  for (int i = kWindows; i > 0; --i) {
    ASSERT_EQ(form.CodeplugForms().size(), static_cast<std::size_t>(i));
    ASSERT_NO_FATAL_FAILURE(PressCtrlF4());
  }
  EXPECT_TRUE(form.CodeplugForms().empty());
  EXPECT_TRUE(test::AreMessages(boxes.texts, std::vector<int>(kWindows, kAskSaveBeforeClose)));
}

// A value still being typed into a GSM edit whose page checks it on leaving: each command, and
// closing the window or the program, says the refusal once at most.
TEST_F(ClosingTest, AnEditStillBeingTypedIsRefusedOnce) {
  struct Command {
    const char* name;
    std::function<void()> run;
    std::vector<int> said;
  };
  const Command commands[] = {
      {"Save As", [this] { form.menuFileSaveAs2Click(); }, {kErrPortNumberRange}},
      {"Write Pager", [this] { form.writePagerClick(); }, {kErrPortNumberRange}},
      {"Printer", [this] { form.menuPrinterClick(); }, {kErrPortNumberRange}},
      {"Ctrl+F4, saved",
       [this] {
         boxes.answer = kButtonYes;
         PressCtrlF4();
       },
       {kAskSaveBeforeClose, kErrPortNumberRange}},
      {"closing the program, answered No",
       [this] {
         boxes.answer = kButtonNo;
         form.close();
       },
       {kAskCloseProgram}},
  };
  for (const Command& c : commands) {
    SCOPED_TRACE(c.name);
    TFormCodeplug* window = Open(FixtureKind::Gsm, "gsm.cp");
    ASSERT_NE(window, nullptr);
    TypeOver(ClickInto(window, kGsmSection, "ed_2nd_GSM_ACK_Server_Port_Number"), "70000");
    boxes.texts.clear();
    dialogs.saveName = QString::fromStdString((dir.path() / "saved.cp").string());
    ASSERT_NO_FATAL_FAILURE(c.run());
    ASSERT_NO_FATAL_FAILURE(ExpectAnswered(c.said.size()));
    EXPECT_TRUE(test::AreMessages(boxes.texts, c.said));
    EXPECT_EQ(form.CodeplugForms().size(), 1u);
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(dispatcher.calls.empty());
    CloseAll();
  }
}

}  // namespace
}  // namespace k7
