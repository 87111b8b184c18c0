// Leaving an edit is the focus moving on to another control of its window. A menu of the menu
// bar, the edit's own context menu, a message box or another window taking the focus for a while
// does not leave it: what the page does on leaving the edit (a check, padding, normalising,
// collecting) waits, and runs once when the user moves on.
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>
#include <array>
#include <functional>
#include <string>

#include "LeaveTestSupport.h"
#include "ToolTestSupport.h"
#include "common/ErrorCodes.h"
#include "common/qt/EditLeave.h"
#include "pages/FramePwd.h"
#include "report/PrintForm.h"
#include "shell/CodeplugForm.h"

namespace k7 {
namespace {

using test::FixtureKind;

class LeaveEditTest : public test::ShownShellTest {};

TEST_F(LeaveEditTest, OnlyMovingTheFocusOnLeavesTheEdit) {
  for (const test::LeaveCase& c : test::LeaveCases()) {
    SCOPED_TRACE(c.what);
    TFormCodeplug* window = OpenFixture(c.kind, {}, "leave.cp");
    ASSERT_NE(window, nullptr);
    QWidget* control = test::TypeIntoCase(form, window, c);
    ASSERT_NE(control, nullptr);
    QApplication::processEvents();
    env.sink.boxes.clear();
    const QString typed = c.result(window);
    if (c.said.empty()) {
      ASSERT_NE(typed, c.left) << "the typing alone already did it";
    }

    for (const test::Interruption& interruption : test::Interruptions()) {
      SCOPED_TRACE(interruption.what);
      ASSERT_NO_FATAL_FAILURE(interruption.run(&form, control));
      EXPECT_EQ(QApplication::focusWidget(), control) << "the user is back in the edit";
      EXPECT_EQ(c.result(window), typed) << "not left yet";
      EXPECT_TRUE(test::AreMessages(BoxTexts(), {})) << "not left yet";
    }

    QTest::keyClick(control, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(c.result(window), c.left);
    EXPECT_TRUE(test::AreMessages(BoxTexts(), c.said)) << "said once";
    CloseDiscarding(window);
    QApplication::processEvents();
  }
}

// A click on another control of the window leaves the edit as Tab does.
TEST_F(LeaveEditTest, AClickOnAnotherControlLeavesTheEdit) {
  TFormCodeplug* window = OpenFixture(FixtureKind::Basic, {}, "leave.cp");
  ASSERT_NE(window, nullptr);
  FocusSection(window, kPasswordSection);
  auto* edit = window->FramePwd1->findChild<QLineEdit*>("ed_otaPassword");
  auto* other = window->FramePwd1->findChild<QLineEdit*>("ed_cpbDlc_Password");
  ASSERT_NE(edit, nullptr);
  ASSERT_NE(other, nullptr);
  QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
  test::TypeOver(edit, "123");
  test::OpenMenuOfMenuBar(&form);
  ASSERT_TRUE(test::Activate(&form));
  EXPECT_EQ(edit->text(), "123");
  QTest::mouseClick(other, Qt::LeftButton, {}, other->rect().center());
  EXPECT_EQ(QApplication::focusWidget(), other);
  EXPECT_EQ(edit->text(), "0000000123");
}

// A click on a list of the page leaves the edit for the list, although the list's drop-down
// opens at once: a refusal is said once, its drop-down closed and the focus back in the edit;
// a rewrite is made, and the drop-down stays for the user's choice. Closing it says nothing.
TEST_F(LeaveEditTest, AClickOnAListLeavesTheEdit) {
  for (const test::LeaveCase& c : test::LeaveCases()) {
    SCOPED_TRACE(c.what);
    TFormCodeplug* window = OpenFixture(c.kind, {}, "leave.cp");
    ASSERT_NE(window, nullptr);
    QWidget* control = test::TypeIntoCase(form, window, c);
    ASSERT_NE(control, nullptr);
    QComboBox* list = test::ListBeside(control);
    ASSERT_NE(list, nullptr) << "no list beside the edit";
    QApplication::processEvents();
    env.sink.boxes.clear();

    test::ClickOpen(list);
    for (int i = 0; i < 5; ++i) QApplication::processEvents();
    EXPECT_EQ(c.result(window), c.left);
    EXPECT_TRUE(test::AreMessages(BoxTexts(), c.said));
    if (c.said.empty()) {
      test::EscapeDropDown();
      EXPECT_EQ(QApplication::focusWidget(), list);
    } else {
      EXPECT_EQ(QApplication::activePopupWidget(), nullptr) << "the drop-down is closed";
      ASSERT_TRUE(test::Activate(&form));
      EXPECT_EQ(QApplication::focusWidget(), control);
    }
    QApplication::processEvents();
    EXPECT_TRUE(test::AreMessages(BoxTexts(), c.said)) << "said once";
    CloseDiscarding(window);
    QApplication::processEvents();
  }
}

// A command chosen from a menu takes the edit still open: what was typed, as leaving the edit
// would make it, reaches the file, the pager and the report; a refused value is said once, the
// menu's opening having said nothing.
TEST_F(LeaveEditTest, ACommandFromAMenuTakesTheOpenEdit) {
  struct Command {
    const char* name;
    std::function<bool()> run;           // whether the command went through
    std::function<std::string()> taken;  // the OTA password the command took
  };
  const Command commands[] = {
      {"Save As",
       [this] {
         const int calls = dialogs.saveCalls;
         dialogs.saveName = QString::fromStdString((dir.path() / "saved.cp").string());
         form.menuFileSaveAs2Click();
         return dialogs.saveCalls > calls;
       },
       [this] { return TextOf(Decode(dialogs.saveName)->fields.cpbZel_Ota_Password); }},
      {"Write Pager",
       [this] {
         dispatcher.calls.clear();
         form.writePagerClick();
         return !dispatcher.calls.empty();
       },
       [this] { return TextOf(dispatcher.calls.at(0).writeCodeplug->fields.cpbZel_Ota_Password); }},
      {"Printer",
       [this] {
         return static_cast<bool>(test::WhileShown<TPrintForm>(
             [this] { form.menuPrinterClick(); }, [](TPrintForm& print) { print.close(); }));
       },
       [this] { return TextOf(form.ActiveCodeplugForm()->codeplug().fields.cpbZel_Ota_Password); }},
  };
  const test::LeaveCase& pin = test::LeaveCaseNamed("GSM SIM PIN too short");
  const test::LeaveCase& ota = test::LeaveCaseNamed("OTA password padding");
  for (const Command& command : commands) {
    SCOPED_TRACE(command.name);
    TFormCodeplug* window = OpenFixture(ota.kind, {}, "ota.cp");
    ASSERT_NE(window, nullptr);
    QWidget* edit = test::TypeIntoCase(form, window, ota);
    ASSERT_NE(edit, nullptr);
    test::OpenMenuOfMenuBar(&form);
    ASSERT_TRUE(test::Activate(&form));
    ASSERT_TRUE(command.run());
    EXPECT_EQ(command.taken(), ota.left.toStdString());
    EXPECT_EQ(ota.result(window), ota.left);
    CloseDiscarding(window);

    window = OpenFixture(pin.kind, {}, "pin.cp");
    ASSERT_NE(window, nullptr);
    QWidget* control = test::TypeIntoCase(form, window, pin);
    ASSERT_NE(control, nullptr);
    env.sink.boxes.clear();
    test::OpenMenuOfMenuBar(&form);
    ASSERT_TRUE(test::Activate(&form));
    EXPECT_FALSE(command.run());
    QApplication::processEvents();
    EXPECT_TRUE(test::AreMessages(BoxTexts(), pin.said));
    CloseDiscarding(window);
    env.sink.boxes.clear();
  }
}

// A check that puts the focus back into its edit takes it from the control the user went to:
// that one is not left by the user, and its own check does not answer with its message.
TEST_F(LeaveEditTest, ACheckPuttingTheFocusBackLeavesNoOtherEdit) {
  auto codeplug = test::MakeFixtureCodeplug(FixtureKind::Gsm);
  ASSERT_EQ(DecodeCodeplug(*codeplug, CodecContext{}), 0);
  SetText(codeplug->fields.cpbGsc_Pin_Code, "12");  // a PIN the page refuses
  ASSERT_EQ(EncodeCodeplugForFile(*codeplug, CodecContext{}), kOk);
  TFormCodeplug* window = OpenImage(codeplug->image.bytes, "leave.cp");
  ASSERT_NE(window, nullptr);
  FocusSection(window, kGsmSection);
  auto* id = window->FrameGsm1->findChild<QLineEdit*>("ed_cpbGsc_Msg_PagerID");
  auto* pin = window->FrameGsm1->findChild<QLineEdit*>("ed_cpbGsc_Pin_Code");
  ASSERT_NE(id, nullptr);
  ASSERT_NE(pin, nullptr);
  test::ShowTabsOf(id);
  QTest::mouseClick(id, Qt::LeftButton, {}, id->rect().center());
  test::TypeOver(id, "   ");
  env.sink.boxes.clear();
  QTest::mouseClick(pin, Qt::LeftButton, {}, pin->rect().center());
  for (int i = 0; i < 5; ++i) QApplication::processEvents();
  EXPECT_TRUE(test::AreMessages(BoxTexts(), {kErrGsmPagerIdEmpty}));
  EXPECT_EQ(QApplication::focusWidget(), id);
}

// The tools' file edits take their text when left, not when a menu opens over them.
TEST_F(LeaveEditTest, AToolTakesItsPathWhenItsEditIsLeft) {
  struct ToolCase {
    const char* what;
    void (TMainForm::*command)();
    const char* edit;
    std::function<std::string()> taken;
  };
  const ToolCase tools[] = {
      {"logo converter", &TMainForm::menuUserPowerOnClick, "ed_archPath1",
       [] { return State().LogoFilePath; }},
      {"user guide tool, English", &TMainForm::menuUserGuideClick, "ed_archPath1",
       [] { return State().UserGuideFileEnglish; }},
      {"user guide tool, German", &TMainForm::menuUserGuideClick, "ed_archPath2",
       [] { return State().UserGuideFileGerman; }},
  };
  ASSERT_NE(OpenFixture(FixtureKind::Basic, {}, "tool.cp"), nullptr);
  const std::string typed = (dir.path() / "typed.bmp").string();
  for (const ToolCase& t : tools) {
    SCOPED_TRACE(t.what);
    const bool shown = test::WithModalTool<QDialog>(
        [&] { (form.*t.command)(); },
        [&](QDialog& tool) {
          ASSERT_TRUE(test::Activate(&tool));
          auto* edit = tool.findChild<QLineEdit*>(t.edit);
          ASSERT_NE(edit, nullptr);
          QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
          ASSERT_EQ(QApplication::focusWidget(), edit);
          const std::string before = t.taken();
          test::TypeOver(edit, QString::fromStdString(typed));
          test::OpenOwnContextMenu(edit);
          test::ShowMessageBox(&tool);
          ASSERT_TRUE(test::Activate(&tool));
          ASSERT_EQ(QApplication::focusWidget(), edit);
          EXPECT_EQ(t.taken(), before) << "not left yet";
          QTest::keyClick(edit, Qt::Key_Tab);
          EXPECT_EQ(t.taken(), typed);
        });
    EXPECT_TRUE(shown);
  }
}

// The rule itself, on a bare work area: the focus going on to another codeplug window, and
// coming back, is no move, nor is the focus going to its own window's frame; another control of
// the edit's own window, or of the main window's panel around the work area, is.
TEST(LeaveRuleTest, AnotherCodeplugWindowTakingTheFocusIsNoMove) {
  QMainWindow main;
  auto* central = new QWidget;
  auto* layout = new QHBoxLayout(central);
  auto* panelEdit = new QLineEdit;
  auto* area = new QMdiArea;
  layout->addWidget(panelEdit);
  layout->addWidget(area);
  main.setCentralWidget(central);
  std::array<std::array<QLineEdit*, 2>, 2> edits{};
  for (auto& window : edits) {
    auto* form = new QWidget;
    auto* rows = new QVBoxLayout(form);
    for (QLineEdit*& edit : window) rows->addWidget(edit = new QLineEdit);
    area->addSubWindow(form)->show();
  }
  int left = 0;
  OnLeave(edits[0][0], [&left] { ++left; });
  main.resize(800, 600);
  main.show();
  main.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&main));
  area->tileSubWindows();
  const auto click = [](QLineEdit* edit) { test::ClickInto(edit); };

  click(edits[0][0]);
  click(edits[1][0]);
  EXPECT_EQ(left, 0) << "another codeplug window";
  click(edits[1][1]);
  click(edits[0][0]);
  EXPECT_EQ(left, 0) << "coming back";
  click(edits[0][1]);
  EXPECT_EQ(left, 1) << "another control of its window";
  click(edits[0][0]);
  click(panelEdit);
  EXPECT_EQ(left, 2) << "the main window's own panel";
  click(edits[0][0]);
  area->subWindowList()[0]->setFocus(Qt::MouseFocusReason);
  EXPECT_EQ(left, 2) << "its own frame";
}

}  // namespace
}  // namespace k7
