#pragma once

// What the tests of leaving an edit share, offscreen and under a window manager: the things that
// take the focus from an edit for a while (a menu of the menu bar, the edit's own context menu,
// a message box, another program), a click into a control, and the controls whose page acts
// when the user leaves them.

#include <gtest/gtest.h>

#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTabWidget>
#include <QTest>
#include <QTimer>
#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "ShellTestSupport.h"
#include "codeplug/Codec.h"
#include "common/ErrorCodes.h"
#include "common/Text.h"
#include "pages/FrameGeneral.h"
#include "pages/PageFrame.h"
#include "shell/CodeplugForm.h"
#include "shell/MainForm.h"
#include "shell/PageTree.h"
#include "support/ParamNames.h"

namespace k7::test {

// Generous: the window manager's answers come late on a busy machine.
inline constexpr int kLeaveWaitMs = 20000;
// How long an activation request is given before it is made again.
inline constexpr int kActivationRetryMs = 2000;

// Types over what the control holds, as a user does; an empty text clears it.
inline void TypeOver(QWidget* control, const QString& text) {
  QTest::keyClick(control, Qt::Key_A, Qt::ControlModifier);
  if (text.isEmpty()) {
    QTest::keyClick(control, Qt::Key_Delete);
  } else {
    QTest::keyClicks(control, text);
  }
}

// Opens a list's drop-down with a click, as a user does.
inline void ClickOpen(QComboBox* list) {
  QTest::mouseClick(list, Qt::LeftButton, Qt::NoModifier, list->rect().center());
}

// Closes the drop-down open with Escape.
inline void EscapeDropDown() {
  ASSERT_TRUE(
      QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, kLeaveWaitMs));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  ASSERT_TRUE(
      QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, kLeaveWaitMs));
}

// A click into a control as a user makes it; a list opens its drop-down, which Escape closes.
inline void ClickInto(QWidget* control) {
  if (auto* list = qobject_cast<QComboBox*>(control)) {
    ClickOpen(list);
    EscapeDropDown();
  } else {
    QTest::mouseClick(control, Qt::LeftButton, Qt::NoModifier, control->rect().center());
  }
  EXPECT_TRUE(QTest::qWaitFor([control] { return control->hasFocus(); }, kLeaveWaitMs))
      << control->objectName().toStdString();
}

// A list the user can open beside a control: on its tab, or on its page when it has none.
inline QComboBox* ListBeside(QWidget* control) {
  QWidget* area = control;
  while (area->parentWidget() != nullptr && qobject_cast<TPageFrame*>(area) == nullptr) {
    auto* tabs = qobject_cast<QTabWidget*>(area->parentWidget()->parentWidget());
    if (tabs != nullptr && tabs->indexOf(area) >= 0) break;
    area = area->parentWidget();
  }
  for (QComboBox* list : area->findChildren<QComboBox*>()) {
    if (list->isVisible() && list->isEnabled() && list->count() > 1) return list;
  }
  return nullptr;
}

// The Edit menu of the window's menu bar, opened by a click and closed again.
inline void OpenMenuOfMenuBar(QWidget* window) {
  auto* bar = window->findChild<QMenuBar*>();
  ASSERT_NE(bar, nullptr) << "the window has no menu bar";
  auto* menu = bar->findChild<QMenu*>("menuEdit");
  ASSERT_NE(menu, nullptr);
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(menu->menuAction()).center());
  ASSERT_TRUE(QTest::qWaitFor([menu] { return menu->isVisible(); }, kLeaveWaitMs));
  QTest::keyClick(menu, Qt::Key_Escape);
  ASSERT_TRUE(QTest::qWaitFor([menu] { return !menu->isVisible(); }, kLeaveWaitMs));
  // The menu bar keeps the keyboard until a second Escape.
  if (bar->hasFocus()) QTest::keyClick(bar, Qt::Key_Escape);
}

// The control's own context menu, opened and closed with Escape.
inline void OpenOwnContextMenu(QWidget* control) {
  // The menu runs its own event loop until it closes.
  QTimer::singleShot(0, [] {
    ASSERT_TRUE(
        QTest::qWaitFor([] { return QApplication::activePopupWidget() != nullptr; }, kLeaveWaitMs));
    QTest::keyClick(QApplication::activePopupWidget(), Qt::Key_Escape);
  });
  const QPoint at = control->rect().center();
  QContextMenuEvent event(QContextMenuEvent::Mouse, at, control->mapToGlobal(at));
  QApplication::sendEvent(control, &event);
  ASSERT_TRUE(
      QTest::qWaitFor([] { return QApplication::activePopupWidget() == nullptr; }, kLeaveWaitMs));
}

// A message box over the window, answered once it is the active window.
inline void ShowMessageBox(QWidget* window) {
  QMessageBox box(QMessageBox::Information, "K7 ZEL", "A word from the program", QMessageBox::Ok,
                  window);
  QTimer::singleShot(0, &box, [&box] {
    EXPECT_TRUE(QTest::qWaitFor([&box] { return IsActiveOnDisplay(box); }, kLeaveWaitMs));
    box.accept();
  });
  box.exec();
}

// Makes the window the active one, as a window manager gives the activation back to the window
// a popup, a box or another window took it from (the offscreen platform leaves that to the
// test), or as the user clicks on it. The request is made again while the window is not active:
// a window manager may pass over one. False when the window never became active.
[[nodiscard]] inline bool Activate(QWidget* window) {
  QElapsedTimer waited;
  waited.start();
  do {
    window->activateWindow();
    if (QTest::qWaitFor([window] { return IsActiveOnDisplay(*window); }, kActivationRetryMs)) {
      QApplication::processEvents();
      return true;
    }
  } while (waited.elapsed() < kLeaveWaitMs);
  return false;
}

// Another program's window takes the activation for a while; then the user comes back to the
// window.
inline void VisitAnotherProgram(QWidget* window) {
  {
    QWidget other;
    other.setWindowTitle("Another program");
    other.resize(300, 200);
    other.show();
    // Closed only once it really had the keyboard: else the window would never lose it, and
    // nothing would give it back.
    ASSERT_TRUE(Activate(&other)) << "the other program's window never became active";
  }
  ASSERT_TRUE(Activate(window)) << "the window never became active again";
}

// The things that take the focus from an edit for a while and give it back, the user staying in
// the edit; after each the window is the active one again (run fails fatally when it is not).
struct Interruption {
  const char* what;
  std::function<void(QWidget* window, QWidget* control)> run;
};
inline std::vector<Interruption> Interruptions() {
  return {
      {"a menu of the menu bar",
       [](QWidget* window, QWidget*) {
         OpenMenuOfMenuBar(window);
         ASSERT_TRUE(Activate(window));
       }},
      {"the edit's own context menu",
       [](QWidget* window, QWidget* control) {
         OpenOwnContextMenu(control);
         ASSERT_TRUE(Activate(window));
       }},
      {"a message box",
       [](QWidget* window, QWidget*) {
         ShowMessageBox(window);
         ASSERT_TRUE(Activate(window));
       }},
      {"another program", [](QWidget* window, QWidget*) { VisitAnotherProgram(window); }},
  };
}

// The shell test with its main window shown and active, as a user finds it offscreen.
class ShownShellTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    form.resize(1024, 768);
    form.show();
    ASSERT_TRUE(Activate(&form));
  }
};

// Checks a check box, as a click on it does, unless it is checked.
inline void CheckOn(QWidget* page, const char* name) {
  auto* box = page->findChild<QCheckBox*>(name);
  ASSERT_NE(box, nullptr) << name;
  if (!box->isChecked()) box->click();
}

// The text of an edit or spin edit under root.
inline QString TextIn(QWidget* root, const char* name) {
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
  QString typed;
  std::function<QString(TFormCodeplug*)> result;
  QString left;           // the result once the edit is left
  std::vector<int> said;  // the messages leaving it says
};

// A GSM edit whose check refuses what was typed, with the message of the code.
inline LeaveCase GsmRefusal(const char* what, const char* edit, const QString& typed, int code) {
  return {what,
          FixtureKind::Gsm,
          kGsmSection,
          edit,
          {},
          typed,
          [](TFormCodeplug*) { return QString(); },
          {},
          {code}};
}

// An edit whose page rewrites a text when it is left: by default the edit's own.
inline LeaveCase Rewritten(const char* what, FixtureKind kind, int section, const char* edit,
                           const QString& typed, const QString& left,
                           std::function<void(TFormCodeplug*)> prepare = {},
                           std::function<QString(TFormCodeplug*)> result = {}) {
  if (!result) result = [edit](TFormCodeplug* w) { return TextIn(w, edit); };
  return {what, kind, section, edit, std::move(prepare), typed, std::move(result), left, {}};
}

inline const std::vector<LeaveCase>& LeaveCases() {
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
  };
  return cases;
}

// A test run once for each leave case, named after it.
inline auto EveryLeaveCase() { return ::testing::Range<std::size_t>(0, LeaveCases().size()); }
inline std::string LeaveCaseName(const ::testing::TestParamInfo<std::size_t>& info) {
  return CaseName(LeaveCases()[info.param].what);
}

inline const LeaveCase& LeaveCaseNamed(std::string_view what) {
  for (const LeaveCase& c : LeaveCases()) {
    if (what == c.what) return c;
  }
  ADD_FAILURE() << "no leave case " << what;
  return LeaveCases().front();
}

// The case's control in window, on its page and tab, with the focus as a click gives it and the
// case's text typed into it; null when it is not there.
inline QWidget* TypeIntoCase(TMainForm& form, TFormCodeplug* window, const LeaveCase& c) {
  form.TreeOf(window)->setCurrentItem(form.TreeOf(window)->Section(c.section));
  auto* control = window->Frame(window->ShownPage())->findChild<QWidget*>(c.control);
  EXPECT_NE(control, nullptr) << c.control;
  if (control == nullptr) return nullptr;
  ShowTabsOf(control);
  if (c.prepare) c.prepare(window);
  EXPECT_TRUE(QTest::qWaitFor([control] { return control->isVisible(); }, kLeaveWaitMs))
      << c.control;
  EXPECT_TRUE(control->isEnabled()) << c.control;
  ClickInto(control);
  TypeOver(control, c.typed);
  return control;
}

}  // namespace k7::test
