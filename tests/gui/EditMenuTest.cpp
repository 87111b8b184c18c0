// Edit > Cut, Copy and Paste: in every control the user types into they do what the keys do,
// and elsewhere they do nothing, without a word.
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "ShellTestSupport.h"
#include "common/ErrorCodes.h"
#include "pages/FrameCannedMsg.h"
#include "pages/FrameFeature.h"
#include "pages/FrameGeneral.h"
#include "pages/FrameGsm.h"
#include "pages/FramePwd.h"
#include "pages/Memo.h"
#include "pages/PageKit.h"
#include "pages/SpinEdit.h"
#include "shell/CodeplugForm.h"
#include "shell/HelpPanel.h"
#include "shell/PageTree.h"

namespace k7 {
namespace {

using test::FixtureKind;

// The text a control shows.
QString TextOf(QWidget* control) {
  // A plain-text memo gives its whole text. Any other control gives its own text if it is a line
  // edit, or else the text of the first line edit found inside it. A control with neither yields
  // an empty string, so a missing editor reads as emptied text rather than as a crash.
  if (auto* memo = qobject_cast<QPlainTextEdit*>(control)) return memo->toPlainText();
  auto* edit = qobject_cast<QLineEdit*>(control);
  if (edit == nullptr) edit = control->findChild<QLineEdit*>();
  return edit != nullptr ? edit->text() : QString();
}

// The GSM page's tab holding the widget, in front.
void ShowTabOf(TFormCodeplug* window, QWidget* widget) {
  // The tab widget is looked up by name and must exist. Every tab whose page contains the widget
  // becomes current in turn. If no tab holds it, the current tab stays as it was.
  auto* tabs = window->FrameGsm1->findChild<QTabWidget*>("TntPageControl1");
  for (int tab = 0; tab < tabs->count(); ++tab) {
    if (tabs->widget(tab)->isAncestorOf(widget)) tabs->setCurrentIndex(tab);
  }
}

// A control the user types into: the page-tree section of its page, how the user gives it the
// focus with its whole text selected, and a text to paste into it.
struct TypingControl {
  // Shown in each scoped trace, so a failure names the kind of control.
  const char* name;
  // Passed to FocusSection before focus runs, so the control's page is the one shown.
  int section;
  // Runs against a freshly opened window and returns the focused control, or nullptr when it could
  // not be reached.
  std::function<QWidget*(TFormCodeplug*)> focus;
  // Put on the clipboard just before the command, so Paste has a known text and Cut or Copy must
  // replace it.
  QString pasted;
};

// Clicks the centre of the named control, then presses Ctrl+A in whatever widget took the focus.
// It returns that focused widget, which may be a child of the named one rather than the one looked
// up. A missing name is recorded as a test failure and yields nullptr.
QWidget* ClickedEdit(QWidget* page, const char* name) {
  auto* edit = page->findChild<QWidget*>(name);
  EXPECT_NE(edit, nullptr) << name;
  if (edit == nullptr) return nullptr;
  QTest::mouseClick(edit, Qt::LeftButton, {}, edit->rect().center());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_A, Qt::ControlModifier);
  return QApplication::focusWidget();
}

// The table is built once, on the first call, and kept for the rest of the process. Each focus
// function must leave its control focused with the whole text selected, so that Cut and Copy act
// on all of it.
const std::vector<TypingControl>& TypingControls() {
  static const std::vector<TypingControl> controls = {
      {"an edit whose filter drops letters", kGsmSection,
       [](TFormCodeplug* w) { return ClickedEdit(w->FrameGsm1, "ed_cpbGss_SMS_Phone_Number"); },
       "5x5"},
      {"a letters-digits-space edit", kPasswordSection,
       [](TFormCodeplug* w) { return ClickedEdit(w->FramePwd1, "ed_cpbDlc_Password"); }, "ab 1"},
      {"a masked edit", kGeneralSection,
       [](TFormCodeplug* w) { return ClickedEdit(w->FrameGeneral1, "ed_frequency"); }, "451.5000"},
      {"a memo", kGsmSection,
       [](TFormCodeplug* w) {
         // The memos show while the pager receives GSM messages.
         w->codeplug().fields.cpfZel_Support_GSM_Message_Receives = 1;
         // ShowSettings runs after the receive flag is set, so that the page reveals the memos.
         // Then the memo's tab is brought to the front, so the later click lands on a visible
         // control.
         w->FrameGsm1->ShowSettings();
         auto* memo = w->FrameGsm1->findChild<TMemo*>("re_GPRS_Connect_Message");
         ShowTabOf(w, memo);
         // A two-line text gives Cut and Copy something that spans a line break.
         memo->Show("Connected\nto the server");
         return ClickedEdit(w->FrameGsm1, "re_GPRS_Connect_Message");
       },
       "Up\nand away"},
      {"a spin edit", kFeaturesSection,
       [](TFormCodeplug* w) {
         // A spin edit takes the click on its embedded line edit, which then holds the focus that
         // Run checks.
         return ClickedEdit(w->FrameFeature1, "cs_cpbUif_Auto_Key_Lock_Time");
       },
       "7"},
      {"an open cell editor", kCannedSection,
       [](TFormCodeplug* w) -> QWidget* {
         // The grid's first cell gets a text, becomes current, and has its editor opened. The
         // editor is a line edit inside the viewport, found only after editItem has created it. If
         // there is no editor the function returns nullptr, which Run reports as a failure.
         auto* grid = w->FrameCannedMsg1->findChild<QTableWidget*>("TntStringGrid1");
         grid->item(0, 0)->setText("Call back");
         grid->setCurrentCell(0, 0);
         grid->editItem(grid->item(0, 0));
         QWidget* editor = grid->viewport()->findChild<QLineEdit*>();
         if (editor == nullptr) return nullptr;
         QTest::keyClick(editor, Qt::Key_A, Qt::ControlModifier);
         return editor;
       },
       "Call me"},
  };
  // A reference to the one static table, so the find_if in the paste test can compare begin and
  // end iterators of the same vector.
  return controls;
}

// The command's key as a user presses it.
QKeySequence KeyOf(QKeySequence::StandardKey command) {
  // Takes the first binding of the standard key on the running platform, or an empty sequence when
  // the platform binds none.
  return QKeySequence::keyBindings(command).value(0);
}

// What a command left behind.
struct Outcome {
  QString text;
  QString clipboard;
  bool unsaved;
  // The shared state's typed-key counter, reset to zero before each command, so it counts only
  // what the command itself typed.
  int alnumKeyTyped;
  QString undone;  // the text after Ctrl+Z

  // Defaulted equality compares every field. A whole menu run can then be checked against a key
  // run in a single expectation.
  bool operator==(const Outcome&) const = default;
};

// googletest finds this by argument-dependent lookup and uses it to print both outcomes when an
// expectation fails.
void PrintTo(const Outcome& o, std::ostream* out) {
  *out << "text \"" << o.text.toStdString() << "\", clipboard \"" << o.clipboard.toStdString()
       << "\", " << (o.unsaved ? "unsaved" : "unchanged") << ", typed " << o.alnumKeyTyped
       << ", undone \"" << o.undone.toStdString() << "\"";
}

class EditMenuTest : public test::ShellTest {
 protected:
  void SetUp() override {
    // The main form is sized, shown and activated before any test. Key clicks and focus changes
    // need an active window. The assertion ends the test if activation times out.
    ShellTest::SetUp();
    form.resize(1024, 768);
    form.show();
    form.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&form));
  }

  QAction* Command(QKeySequence::StandardKey command) const {
    // Any command other than Cut or Copy maps to Paste1. The action is found by object name, so a
    // renamed action gives nullptr.
    const char* name = command == QKeySequence::Cut    ? "Cut1"
                       : command == QKeySequence::Copy ? "Copy1"
                                                       : "Paste1";
    return form.findChild<QAction*>(name);
  }

  TFormCodeplug* OpenGsm() {
    // Opens the GSM fixture without byte edits, under the file name gsm.cp.
    TFormCodeplug* window = OpenFixture(FixtureKind::Gsm, {}, "gsm.cp");
    EXPECT_NE(window, nullptr);
    return window;
  }

  // The command in a fresh window, by its key or from the menu.
  Outcome Run(const TypingControl& c, QKeySequence::StandardKey command, bool fromMenu) {
    // Every run opens its own window and closes it again, discarding changes, so no run sees
    // another's edits. Any failure before the command returns a default Outcome.
    TFormCodeplug* window = OpenGsm();
    if (window == nullptr) return {};
    FocusSection(window, c.section);
    QWidget* control = c.focus(window);
    EXPECT_NE(control, nullptr);
    if (control == nullptr) return {};
    // The window must start clean, so that an unsaved flag afterwards comes from the command
    // alone.
    EXPECT_FALSE(window->HasUnsavedChanges());
    QApplication::clipboard()->setText(c.pasted);
    State().AlnumKeyTyped = 0;
    // From the menu the action is triggered directly. Otherwise the key sequence is sent to the
    // control itself, as a user's key press would be.
    if (fromMenu) {
      Command(command)->trigger();
    } else {
      QTest::keySequence(control, KeyOf(command));
    }
    // Pending events are flushed and open cell editors committed, so that a grid edit reaches the
    // window before the unsaved flag is read.
    QApplication::processEvents();
    window->CommitOpenCells();
    Outcome outcome{TextOf(control),
                    QApplication::clipboard()->text(),
                    window->HasUnsavedChanges(),
                    State().AlnumKeyTyped,
                    {}};
    // Undo is tried only while the control keeps the focus. Otherwise undone stays empty, and then
    // both routes must leave it empty to compare equal.
    if (QApplication::focusWidget() == control) {
      QTest::keyClick(control, Qt::Key_Z, Qt::ControlModifier);
      outcome.undone = TextOf(control);
    }
    CloseDiscarding(window);
    // The window is only gone once its close is processed, so the next run's FocusSection acts on
    // the new window.
    QApplication::processEvents();
    return outcome;
  }
};

TEST_F(EditMenuTest, CutCopyAndPasteDoWhatTheirKeysDo) {
  // Each control meets each of the three commands twice, by key and from the menu: six fresh
  // windows per control.
  for (const TypingControl& c : TypingControls()) {
    for (const QKeySequence::StandardKey command :
         {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste}) {
      SCOPED_TRACE(std::string(c.name) + ", " + KeyOf(command).toString().toStdString());
      const Outcome keys = Run(c, command, false);
      // The key itself does what it should, so that the menu's sameness means something.
      EXPECT_EQ(keys.unsaved, command != QKeySequence::Copy);
      // Copy and Cut must put the control's text in place of the pasted text. After Paste the
      // clipboard still holds it, so it is not checked then.
      if (command != QKeySequence::Paste) {
        EXPECT_NE(keys.clipboard, c.pasted);
      }
      EXPECT_EQ(Run(c, command, true), keys);
    }
  }
}

TEST_F(EditMenuTest, APasteFromTheMenuAsksBeforeTheWindowCloses) {
  // Picks the spin edit's entry by its name, which the table holds.
  const TypingControl& spin =
      *std::find_if(TypingControls().begin(), TypingControls().end(),
                    [](const TypingControl& c) { return std::string(c.name) == "a spin edit"; });
  TFormCodeplug* window = OpenGsm();
  ASSERT_NE(window, nullptr);
  FocusSection(window, spin.section);
  QWidget* control = spin.focus(window);
  ASSERT_NE(control, nullptr);
  // A pasted text must mark the window unsaved. Closing the window therefore asks the save
  // question, and with Cancel as the answer the single codeplug form stays open.
  QApplication::clipboard()->setText("7");
  Command(QKeySequence::Paste)->trigger();
  EXPECT_EQ(TextOf(control), "7");
  env.sink.answer = kButtonCancel;
  form.findChild<QAction*>("closeCodeplugWindow")->trigger();
  QApplication::processEvents();
  EXPECT_TRUE(test::AreMessages(BoxTexts(), {kAskSaveBeforeClose}));
  EXPECT_EQ(form.CodeplugForms().size(), 1u);
}

// Fails the test on Qt's complaint about a slot the focused control lacks.
class NoSuchMethodWarnings {
 public:
  // Installs Handle in place of the current handler and restores that handler on destruction.
  // Copying is deleted because every instance shares the one static previous_, so a second one
  // would overwrite it.
  NoSuchMethodWarnings() { previous_ = qInstallMessageHandler(&Handle); }
  ~NoSuchMethodWarnings() { qInstallMessageHandler(previous_); }
  NoSuchMethodWarnings(const NoSuchMethodWarnings&) = delete;
  NoSuchMethodWarnings& operator=(const NoSuchMethodWarnings&) = delete;

 private:
  static void Handle(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    // Any message containing the phrase fails the running test. Every message, matching or not,
    // still goes on to the earlier handler when there was one.
    if (message.contains("No such method")) ADD_FAILURE() << message.toStdString();
    if (previous_ != nullptr) previous_(type, context, message);
  }
  // Static because a plain function pointer like Handle cannot carry an instance.
  static inline QtMessageHandler previous_ = nullptr;
};

// The handler is in place for the whole test, so a missing slot on any focused control fails it.
TEST_F(EditMenuTest, ElsewhereTheCommandsDoNothingAndSayNothing) {
  const NoSuchMethodWarnings warnings;
  struct Place {
    const char* name;
    int section;
    std::function<QWidget*(TFormCodeplug*, TMainForm&)> focus;
  };
  // Tab would reach the control.
  const auto tabbed = [](QWidget* control) {
    EXPECT_NE(control, nullptr);
    // Focus is given with the Tab reason, as a user's Tab key would give it, rather than by a
    // click.
    if (control != nullptr) control->setFocus(Qt::TabFocusReason);
    return control;
  };
  const std::vector<Place> places = {
      {"the page tree", kGeneralSection,
       [](TFormCodeplug* w, TMainForm& f) -> QWidget* {
         // Clicks the centre of the folder section's row inside the tree's viewport, so the tree
         // itself takes the focus.
         TPageTree* tree = f.TreeOf(w);
         QTest::mouseClick(tree->viewport(), Qt::LeftButton, {},
                           tree->visualItemRect(tree->Section(kFolderSection)).center());
         return tree;
       }},
      {"a list", kGeneralSection,
       [tabbed](TFormCodeplug* w, TMainForm&) {
         return tabbed(w->FrameGeneral1->findChild<QComboBox*>("cb_cpbPsd_Support_FreqCnt"));
       }},
      {"a check box", kGeneralSection,
       [tabbed](TFormCodeplug* w, TMainForm&) {
         return tabbed(w->FrameGeneral1->findChild<QCheckBox*>("ck_cpfPsd_Data_Inverse"));
       }},
      {"the GSM page's tab bar", kGsmSection,
       [tabbed](TFormCodeplug* w, TMainForm&) {
         return tabbed(
             w->FrameGsm1->findChild<QTabWidget*>("TntPageControl1")->findChild<QTabBar*>());
       }},
      {"the sheet tabs of the page trees", kGeneralSection,
       [tabbed](TFormCodeplug*, TMainForm& f) {
         return tabbed(f.PageControl()->findChild<QTabBar*>());
       }},
      {"the help text, which cannot be changed", kGeneralSection,
       [tabbed](TFormCodeplug* w, TMainForm&) {
         return tabbed(w->HelpPanel()->findChild<QPlainTextEdit*>("TntMemo2"));
       }},
  };
  for (const Place& p : places) {
    SCOPED_TRACE(p.name);
    TFormCodeplug* window = OpenGsm();
    ASSERT_NE(window, nullptr);
    FocusSection(window, p.section);
    QWidget* control = p.focus(window, form);
    ASSERT_NE(control, nullptr);
    // The focus must really be on the control. Otherwise the commands would be tried against some
    // other widget.
    ASSERT_EQ(QApplication::focusWidget(), control);
    const int shownPage = window->ShownPage();
    for (const QKeySequence::StandardKey command : {QKeySequence::Cut, QKeySequence::Paste}) {
      // The clipboard is reset to kept before each of Cut and Paste, so each command is checked on
      // its own.
      QApplication::clipboard()->setText("kept");
      Command(command)->trigger();
      QApplication::processEvents();
      EXPECT_EQ(QApplication::clipboard()->text(), "kept");
    }
    // Copy is checked by its side effects: the focus stays put, the shown page stays the same, and
    // nothing becomes unsaved.
    Command(QKeySequence::Copy)->trigger();
    EXPECT_EQ(QApplication::focusWidget(), control);
    EXPECT_EQ(window->ShownPage(), shownPage);
    EXPECT_FALSE(window->HasUnsavedChanges());
    CloseDiscarding(window);
    QApplication::processEvents();
  }
  // No message box may appear for any place in the test.
  EXPECT_TRUE(env.sink.boxes.empty());
}

}  // namespace
}  // namespace k7
