// Closing codeplug windows, running commands and switching windows in a real window system,
// with the program's own message boxes, each of which takes the activation from the main
// window as it does for a user: Ctrl+F4 and the close box close alike, a refusal is said once,
// and a window that loses activation says nothing but an invalid channel frequency.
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
#include "X11Support.h"
#include "pages/FrameFeature.h"
#include "pages/FrameGeneral.h"
#include "pages/FrameGsm.h"
#include "shell/CodeplugForm.h"
#include "shell/PageTree.h"

namespace k7 {
namespace {

using test::FixtureKind;

class ClosingTest : public test::ActiveShellTest {
 protected:
  void SetUp() override {
    test::ActiveShellTest::SetUp();
    Services().messages = &boxes;
  }

  TFormCodeplug* Open(FixtureKind kind, const std::string& name) {
    TFormCodeplug* window = OpenImage(test::ActiveProfileFixture(kind), name);
    EXPECT_NE(window, nullptr);
    test::Settle(200);
    return window;
  }

  // Clicks into an edit of a page, its tab in front, as a user does.
  QLineEdit* ClickInto(TFormCodeplug* window, int section, const char* name) {
    FocusSection(window, section);
    auto* edit = window->findChild<QLineEdit*>(name);
    EXPECT_NE(edit, nullptr) << name;
    if (edit == nullptr) return nullptr;
    if (auto* tabs = window->Frame(window->ShownPage())->findChild<QTabWidget*>()) {
      for (int tab = 0; tab < tabs->count(); ++tab) {
        if (tabs->widget(tab)->isAncestorOf(edit)) tabs->setCurrentIndex(tab);
      }
    }
    EXPECT_TRUE(test::WaitUntil([edit] { return edit->isVisible(); })) << name;
    QTest::mouseClick(edit, Qt::LeftButton, Qt::NoModifier, edit->rect().center());
    EXPECT_TRUE(test::WaitUntil([edit] { return edit->hasFocus(); })) << name;
    return edit;
  }

  // Types over what the edit holds and keeps the focus there; nothing clears it.
  static void TypeOver(QLineEdit* edit, const QString& text) {
    QTest::keyClick(edit, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) {
      QTest::keyClick(edit, Qt::Key_Delete);
    } else {
      QTest::keyClicks(edit, text);
    }
    test::Settle(100);
  }

  static void PressCtrlF4() {
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    QTest::keyClick(focus, Qt::Key_F4, Qt::ControlModifier);
    test::Settle(300);
  }

  // The close button of the active codeplug window: a maximized window shows it at the right
  // end of the menu bar.
  void ClickCloseBox() {
    QWidget* controls = form.menuBar()->cornerWidget(Qt::TopRightCorner);
    ASSERT_NE(controls, nullptr);
    ASSERT_TRUE(controls->isVisible());
    QTest::mouseClick(controls, Qt::LeftButton, Qt::NoModifier,
                      QPoint(controls->width() - controls->height() / 2, controls->height() / 2));
    test::Settle(300);
  }

  void CloseAll() {
    boxes.answer = kButtonNo;
    for (TFormCodeplug* window : form.CodeplugForms()) window->parentWidget()->close();
    test::Settle(200);
    boxes.texts.clear();
  }

  test::AnsweringBoxes boxes;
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
    close();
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
      close();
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
    PressCtrlF4();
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
    c.run();
    test::Settle(500);
    EXPECT_TRUE(test::AreMessages(boxes.texts, c.said));
    EXPECT_EQ(form.CodeplugForms().size(), 1u);
    EXPECT_TRUE(form.isVisible());
    EXPECT_TRUE(dispatcher.calls.empty());
    CloseAll();
  }
}

// Another window comes to the front at a click, whatever the page it leaves holds, and only an
// invalid channel frequency is said then; the new window keeps the activation and the focus.
TEST_F(ClosingTest, ALeftWindowSaysOnlyAnInvalidFrequency) {
  struct Refusal {
    const char* what;
    FixtureKind kind;
    int section;
    const char* edit;
    const char* typed;
    std::vector<int> said;
  };
  const Refusal refusals[] = {
      {"end-of-message character",
       FixtureKind::Basic,
       kFeaturesSection,
       "ed_cpbPsd_Fma_Rmm_Eot_Char",
       "0",
       {}},
      {"GSM pager ID", FixtureKind::Gsm, kGsmSection, "ed_cpbGsc_Msg_PagerID", "", {}},
      {"GSM port", FixtureKind::Gsm, kGsmSection, "ed_2nd_GSM_ACK_Server_Port_Number", "70000", {}},
      {"channel frequency",
       FixtureKind::Basic,
       kGeneralSection,
       "ed_frequency",
       "",
       {kErrFrequencyText}},
  };
  for (const Refusal& r : refusals) {
    SCOPED_TRACE(r.what);
    TFormCodeplug* other = Open(r.kind, "other.cp");
    TFormCodeplug* window = Open(r.kind, "refusing.cp");
    ASSERT_NE(other, nullptr);
    ASSERT_NE(window, nullptr);
    // Side by side, so that a click reaches the other one.
    form.findChild<QAction*>("TntToolButton3")->trigger();
    test::Settle(300);
    TypeOver(ClickInto(window, r.section, r.edit), r.typed);
    boxes.texts.clear();
    QWidget* target = other->Frame(other->ShownPage());
    QTest::mouseClick(target, Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    test::Settle(500);
    EXPECT_TRUE(test::AreMessages(boxes.texts, r.said));
    EXPECT_EQ(form.ActiveCodeplugForm(), other);
    ASSERT_NE(form.MdiArea()->activeSubWindow(), nullptr);
    EXPECT_EQ(form.MdiArea()->activeSubWindow()->widget(), other);
    EXPECT_TRUE(form.isActiveWindow());
    QWidget* focus = QApplication::focusWidget();
    ASSERT_NE(focus, nullptr);
    EXPECT_TRUE(other->isAncestorOf(focus)) << focus->objectName().toStdString();
    CloseAll();
  }
}

}  // namespace
}  // namespace k7
