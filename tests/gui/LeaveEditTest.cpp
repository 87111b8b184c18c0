// Leaving an edit is the focus moving on to another control of its window. A menu of the menu
// bar, the edit's own context menu, a message box or another window taking the focus for a while
// does not leave it: what the page does on leaving the edit (a check, padding, normalising,
// collecting) waits, and runs once when the user moves on.
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "ShellTestSupport.h"
#include "ToolTestSupport.h"
#include "codeplug/Codec.h"
#include "common/ErrorCodes.h"
#include "common/Text.h"
#include "pages/FrameGeneral.h"
#include "pages/FrameGsm.h"
#include "pages/FramePwd.h"
#include "shell/CodeplugForm.h"
#include "shell/PageTree.h"

namespace k7 {
namespace {

using test::FixtureKind;

constexpr int kWaitMs = 5000;

// Closes the popup that is open, as Escape does.
void CloseActivePopup() {
  ASSERT_TRUE(
      QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, kWaitMs));
  QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
}

// A menu of the menu bar, opened by a click and closed again.
void OpenMenuOfMenuBar(QWidget* window) {
  auto* bar = window->findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr) << "the window has no menu bar";
  auto* menu = bar->findChild<QMenu*>("menuEdit");
  ASSERT_NE(menu, nullptr);
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
  ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, kWaitMs));
  QTest::keyClick(menu, Qt::Key_Escape);
  ASSERT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); }, kWaitMs));
  // The menu bar keeps the keyboard until a second Escape.
  if (bar->hasFocus()) QTest::keyClick(bar, Qt::Key_Escape);
}

void OpenOwnContextMenu(QWidget* control) {
  // The menu may run its own event loop until it closes.
  QTimer::singleShot(0, [] { CloseActivePopup(); });
  const QPoint at = control->rect().center();
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, control->mapToGlobal(at));
  QApplication::sendEvent(control, &event);
  ASSERT_TRUE(
      QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, kWaitMs));
}

void ShowMessageBox(QWidget* window) {
  QMessageBox box(QMessageBox::Information, "K7 ZEL", "A word from the program", QMessageBox::Ok,
                  window);
  QTimer::singleShot(0, &box, [&box] {
    EXPECT_TRUE(QTest::qWaitFor([&box] { return box.isActiveWindow(); }, kWaitMs));
    box.accept();
  });
  box.exec();
}

void ActivateAnotherWindow() {
  QWidget other;
  other.resize(200, 100);
  other.show();
  other.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
}

// A window manager gives the activation back to the window a popup, a box or another window
// took it from; the offscreen platform leaves it to the test.
void Reactivate(QWidget* window) {
  window->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(window));
  QApplication::processEvents();
}

// Chooses an item of a list, as a click on it does.
void Choose(QWidget* page, const char* name, int item) {
  auto* list = page->findChild<QComboBox*>(name);
  ASSERT_NE(list, nullptr) << name;
  list->setCurrentIndex(item);
  emit list->activated(item);
}

// Checks a check box, as a click on it does, unless it is checked.
void CheckOn(QWidget* page, const char* name) {
  auto* box = page->findChild<QCheckBox*>(name);
  ASSERT_NE(box, nullptr) << name;
  if (!box->isChecked()) box->click();
}

// The text of an edit or spin edit under root.
QString TextIn(QWidget* root, const char* name) {
  if (auto* spin = root->findChild<QAbstractSpinBox*>(name)) return spin->text();
  auto* edit = root->findChild<QLineEdit*>(name);
  EXPECT_NE(edit, nullptr) << name;
  return edit != nullptr ? edit->text() : QString();
}

// A control whose page acts when the user leaves it: what the user types into it, and what the
// page's action changes (a message it says, or the state that result reads).
struct LeaveCase {
  const char* what;
  FixtureKind kind;
  int section;
  const char* control;
  std::function<void(TFormCodeplug*)> prepare;  // may be empty
  std::function<void(QWidget*)> type;           // into the control, which has the focus
  std::function<QString(TFormCodeplug*)> result;
  QString left;           // the result once the edit is left
  std::vector<int> said;  // the messages leaving it says
};

std::function<void(QWidget*)> Typing(const QString& text) {
  return [text](QWidget* control) {
    QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) {
      QTest::keyClick(control, Qt::Key_Delete);
    } else {
      QTest::keyClicks(control, text);
    }
  };
}

// A GSM edit whose check refuses what was typed, with the message of the code.
LeaveCase GsmRefusal(const char* what, const char* edit, const QString& typed, int code) {
  return {what,
          FixtureKind::Gsm,
          kGsmSection,
          edit,
          {},
          Typing(typed),
          [](TFormCodeplug*) { return QString(); },
          {},
          {code}};
}

// An edit whose page rewrites a text when it is left: by default the edit's own.
LeaveCase Rewritten(const char* what, FixtureKind kind, int section, const char* edit,
                    const QString& typed, const QString& left,
                    std::function<void(TFormCodeplug*)> prepare = {},
                    std::function<QString(TFormCodeplug*)> result = {}) {
  if (!result) result = [edit](TFormCodeplug* w) { return TextIn(w, edit); };
  return {what, kind, section, edit, std::move(prepare), Typing(typed), std::move(result),
          left, {}};
}

const std::vector<LeaveCase>& LeaveCases() {
  static const std::vector<LeaveCase> cases = {
      GsmRefusal("GSM SIM PIN too short", "ed_cpbGsc_Pin_Code", "12", kErrGsmShortText),
      GsmRefusal("GSM pager ID blank", "ed_cpbGsc_Msg_PagerID", "   ", kErrGsmPagerIdEmpty),
      GsmRefusal("GSM port empty", "ed_2nd_GSM_ACK_Server_Port_Number", "", kErrGsmPortEmpty),
      GsmRefusal("GSM port above 65535", "ed_2nd_GSM_ACK_Server_Port_Number", "70000",
                 kErrPortNumberRange),
      Rewritten("GSM pager ID padding", FixtureKind::Gsm, kGsmSection, "ed_cpbGsc_Msg_PagerID", "7",
                "0000007"),
      Rewritten(
          "GSM address normalising", FixtureKind::Gsm, kGsmSection,
          "ed_2nd_GSM_ACK_Server_IP_Address", "300", "255", {},
          [](TFormCodeplug* w) { return TextIn(w, "ed_2nd_GSM_ACK_Server_IP_Address").left(3); }),
      Rewritten("GSM manual ACK time-out spin", FixtureKind::Gsm, kGsmSection,
                "cs_Manual_ACK_Timeout_Time", "0", "1",
                [](TFormCodeplug* w) { Choose(w, "cb_Manual_ACK_Timeout_Function", 1); }),
      Rewritten("OTA password padding", FixtureKind::Basic, kPasswordSection, "ed_otaPassword",
                "77", "0000000077"),
      // The page hides the key; shown, it is left like any edit.
      Rewritten("encryption key padding", FixtureKind::Basic, kPasswordSection,
                "ed_cpbMdc_Aes_Decryption_Key", "AB", "00000000000000AB",
                [](TFormCodeplug* w) {
                  w->findChild<QWidget*>("ed_cpbMdc_Aes_Decryption_Key")->parentWidget()->show();
                }),
      Rewritten(
          "Rapid Call RIC edit: its frame", FixtureKind::Basic, kRapidSection, "ed_rcRicDelimiter",
          "1235", "3", [](TFormCodeplug* w) { CheckOn(w, "ck_rcDelimterDisable"); },
          [](TFormCodeplug* w) { return TextIn(w, "ed_rcRicDelimiterFrame"); }),
      Rewritten("General inventory number collection", FixtureKind::Basic, kGeneralSection,
                "ed_cpbCns_Customer_Serial_Number_Str", "X12", "X12", {},
                [](TFormCodeplug* w) {
                  CodeplugFields fields = w->codeplug().fields;
                  w->FrameGeneral1->StoreToCodeplug(fields);
                  return QString::fromStdString(TextOf(fields.cpbCns_Customer_Serial_Number_Str));
                }),
      // Typed, the period applies its rule at once; stepped by the arrow key, on leaving.
      {"Features lockout period spin",
       FixtureKind::Basic,
       kFeaturesSection,
       "cs_cpbFma_Seq_Lockout_Period",
       [](TFormCodeplug* w) { CheckOn(w, "ck_cpfFma_Rmm_duplication"); },
       [](QWidget* spin) {
         Typing("1")(spin);
         QTest::keyClick(spin, Qt::Key_Down);
       },
       [](TFormCodeplug* w) {
         const bool on =
             w->findChild<QWidget*>("cb_cpbFma_Repeat_Allow_Error_CharNum")->isEnabled();
         return QString(on ? "error characters on" : "error characters off");
       },
       "error characters off",
       {}},
  };
  return cases;
}

class LeaveEditTest : public test::ShellTest {
 protected:
  void SetUp() override {
    test::ShellTest::SetUp();
    form.resize(1024, 768);
    form.show();
    Reactivate(&form);
  }

  // The case's control, on its page and tab, with the focus, as a click into it gives.
  QWidget* ClickInto(TFormCodeplug* window, const LeaveCase& c) {
    FocusSection(window, c.section);
    auto* control = window->Frame(window->ShownPage())->findChild<QWidget*>(c.control);
    EXPECT_NE(control, nullptr) << c.control;
    if (control == nullptr) return nullptr;
    test::ShowTabsOf(control);
    if (c.prepare) c.prepare(window);
    EXPECT_TRUE(control->isVisible() && control->isEnabled()) << c.control;
    QTest::mouseClick(control, Qt::LeftButton, {}, control->rect().center());
    EXPECT_EQ(QApplication::focusWidget(), control);
    return control;
  }

  // Things that take the focus from the edit for a while and give it back, the user staying in
  // the edit.
  std::vector<std::pair<const char*, std::function<void(QWidget*)>>> Interruptions() {
    return {
        {"a menu of the menu bar", [this](QWidget*) { OpenMenuOfMenuBar(&form); }},
        {"the edit's own context menu", OpenOwnContextMenu},
        {"a message box", [this](QWidget*) { ShowMessageBox(&form); }},
        {"another program", [](QWidget*) { ActivateAnotherWindow(); }},
    };
  }
};

TEST_F(LeaveEditTest, OnlyMovingTheFocusOnLeavesTheEdit) {
  for (const LeaveCase& c : LeaveCases()) {
    SCOPED_TRACE(c.what);
    TFormCodeplug* window = OpenFixture(c.kind, {}, "leave.cp");
    ASSERT_NE(window, nullptr);
    QWidget* control = ClickInto(window, c);
    ASSERT_NE(control, nullptr);
    c.type(control);
    QApplication::processEvents();
    env.sink.boxes.clear();
    const QString typed = c.result(window);
    if (c.said.empty()) {
      ASSERT_NE(typed, c.left) << "the typing alone already did it";
    }

    for (const auto& [what, interrupt] : Interruptions()) {
      SCOPED_TRACE(what);
      interrupt(control);
      Reactivate(&form);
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
  Typing("123")(edit);
  OpenMenuOfMenuBar(&form);
  Reactivate(&form);
  EXPECT_EQ(edit->text(), "123");
  QTest::mouseClick(other, Qt::LeftButton, {}, other->rect().center());
  EXPECT_EQ(QApplication::focusWidget(), other);
  EXPECT_EQ(edit->text(), "0000000123");
}

// A command chosen from a menu takes the edit still open once: its check says why it refuses
// the value once, the menu's opening having said nothing.
TEST_F(LeaveEditTest, ACommandFromAMenuTakesTheOpenEditOnce) {
  TFormCodeplug* window = OpenFixture(FixtureKind::Gsm, {}, "leave.cp");
  ASSERT_NE(window, nullptr);
  const LeaveCase pin =
      GsmRefusal("GSM SIM PIN too short", "ed_cpbGsc_Pin_Code", "12", kErrGsmShortText);
  QWidget* control = ClickInto(window, pin);
  ASSERT_NE(control, nullptr);
  pin.type(control);
  env.sink.boxes.clear();
  OpenMenuOfMenuBar(&form);
  Reactivate(&form);
  dialogs.saveName = QString::fromStdString((dir.path() / "saved.cp").string());
  form.menuFileSaveAs2Click();
  QApplication::processEvents();
  EXPECT_TRUE(test::AreMessages(BoxTexts(), {kErrGsmShortText}));
  EXPECT_EQ(dialogs.saveCalls, 0);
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
  Typing("   ")(id);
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
          Reactivate(&tool);
          auto* edit = tool.findChild<QLineEdit*>(t.edit);
          ASSERT_NE(edit, nullptr);
          QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
          ASSERT_EQ(QApplication::focusWidget(), edit);
          const std::string before = t.taken();
          Typing(QString::fromStdString(typed))(edit);
          OpenOwnContextMenu(edit);
          ShowMessageBox(&tool);
          Reactivate(&tool);
          ASSERT_EQ(QApplication::focusWidget(), edit);
          EXPECT_EQ(t.taken(), before) << "not left yet";
          QTest::keyClick(edit, Qt::Key_Tab);
          EXPECT_EQ(t.taken(), typed);
        });
    EXPECT_TRUE(shown);
  }
}

}  // namespace
}  // namespace k7
