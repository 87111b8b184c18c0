// Which of the user's actions count as a change a closing window asks about: every change of a
// value through any kind of control does; looking, choosing what is already chosen and keys a
// filter refuses do not.
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QLineEdit>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTextCursor>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <string>

#include "ShellTestSupport.h"
#include "common/ErrorCodes.h"
#include "pages/FrameAlert.h"
#include "pages/FrameCannedMsg.h"
#include "pages/FrameFeature.h"
#include "pages/FrameGsm.h"
#include "pages/FramePwd.h"
#include "pages/Memo.h"
#include "pages/RadioGroup.h"
#include "pages/SpinEdit.h"
#include "shell/CodeplugForm.h"
#include "shell/PageTree.h"

namespace k7 {
namespace {

using test::FixtureKind;

// The mask of the enabled profiles.
constexpr std::size_t kProfileEnableMask = 0x17E0;

// One thing a user does on one page of a GSM codeplug.
struct Action {
  const char* what;
  // Shown as the trace label when a case fails, so it names the action and not the control.
  int section;  // the page-tree section whose page is shown first
  // Gets the open codeplug window and the main form; only the page-tree actions use the form,
  // since the tree is reached through it and not through the window.
  std::function<void(TFormCodeplug*, TMainForm&)> act;
};

// A control the user can work with.
template <class W>
W* Find(QWidget* page, const char* name) {
  // The search is recursive by object name. A missing control is reported with EXPECT rather than
  // ASSERT, so the failure is recorded and the helper still returns, possibly null.
  auto* widget = page->findChild<W*>(name);
  EXPECT_NE(widget, nullptr) << name;
  if (widget != nullptr) {
    // A disabled control is also a failure, because the user could not work with it; this is only
    // checked once the control is found.
    EXPECT_TRUE(widget->isEnabled()) << name;
  }
  return widget;
}

// The GSM page's tab holding the widget, in front.
void ShowTabOf(TFormCodeplug* window, QWidget* widget) {
  // Makes current each tab whose page contains the widget. A widget on none of the tabs leaves the
  // current tab as it was.
  auto* tabs = Find<QTabWidget>(window->FrameGsm1, "TntPageControl1");
  for (int tab = 0; tab < tabs->count(); ++tab) {
    if (tabs->widget(tab)->isAncestorOf(widget)) tabs->setCurrentIndex(tab);
  }
}

// An item of a radio group other than the one checked.
QRadioButton* UncheckedItem(TRadioGroup* group) {
  // Returns the first unchecked button in index order. It gives null only when every button is
  // checked or the group has no items.
  for (int i = 0; i < group->Count(); ++i) {
    if (!group->Button(i)->isChecked()) return group->Button(i);
  }
  return nullptr;
}

// Makes cell (0,0) current and opens its editor, then returns the QLineEdit the delegate puts in
// the grid's viewport. The result is null if no editor opened. The caller must press Return itself
// to commit.
QLineEdit* OpenCellEditor(TFormCodeplug* window) {
  auto* grid = Find<QTableWidget>(window->FrameCannedMsg1, "TntStringGrid1");
  grid->setCurrentCell(0, 0);
  grid->editItem(grid->item(0, 0));
  return grid->viewport()->findChild<QLineEdit*>();
}

// Types a digit other than the one at position into a masked edit, over it.
void TypeOtherDigit(QLineEdit* edit, int position) {
  // Masked edits overwrite the character at the cursor, so placing the cursor picks which
  // character is replaced.
  edit->setCursorPosition(position);
  // Typing 2 over a shown '1' and 1 over anything else always alters the value: for example,
  // "192..." at position 0 gets a 2, and at position 1 gets a 1.
  QTest::keyClick(edit, edit->displayText()[position] == u'1' ? Qt::Key_2 : Qt::Key_1);
}

// Chooses the next item of a list, or the one before at its end.
void ChooseAnotherItem(QComboBox* list) {
  // At the last item, currentIndex() + 1 equals count(), so Up is sent: with 3 items and index 2,
  // the choice becomes 1; with index 0 it becomes 1 by Down.
  QTest::keyClick(list, list->currentIndex() + 1 < list->count() ? Qt::Key_Down : Qt::Key_Up);
}

// Looks the memo up afresh on each call, so a continuation's second step finds the same memo the
// first step used.
TMemo* ConnectMemo(TFormCodeplug* window) {
  auto* memo = Find<TMemo>(window->FrameGsm1, "re_GPRS_Connect_Message");
  // The memo sits on a tab of the GSM page, so that tab is brought to the front first.
  ShowTabOf(window, memo);
  // With the cursor at the end, typed keys append and Backspace removes the last character,
  // whatever text the fixture holds.
  memo->moveCursor(QTextCursor::End);
  return memo;
}

// Triggers an action of the memo's own menu, as a click on it does.
void MemoMenu(TMemo* memo, const char* action) {
  // createStandardContextMenu hands the menu to the caller, and the unique_ptr deletes it when the
  // helper returns.
  const std::unique_ptr<QMenu> menu(memo->createStandardContextMenu());
  // Actions are found by object name, so the menu is never shown or clicked.
  auto* item = menu->findChild<QAction*>(action);
  // ASSERT inside a void helper ends only this helper; the calling lambda goes on.
  ASSERT_NE(item, nullptr) << action;
  item->trigger();
}

// Built once on first use. Every entry must make the closing window ask; one entry per kind of
// control and way of changing it.
const std::vector<Action>& Changes() {
  static const std::vector<Action> changes = {
      {"typing into an edit", kGsmSection,
       [](TFormCodeplug* w, TMainForm&) {
         // The window starts unchanged, so one digit is enough to count.
         QTest::keyClick(Find<QLineEdit>(w->FrameGsm1, "ed_cpbGss_SMS_Phone_Number"), Qt::Key_5);
       }},
      {"pasting into an edit", kGsmSection,
       [](TFormCodeplug* w, TMainForm&) {
         // The clipboard is filled first, so paste() inserts known text.
         QApplication::clipboard()->setText("555");
         Find<QLineEdit>(w->FrameGsm1, "ed_cpbGss_SMS_Phone_Number")->paste();
       }},
      {"deleting in an edit", kGsmSection,
       [](TFormCodeplug* w, TMainForm&) {
         auto* edit = Find<QLineEdit>(w->FrameGsm1, "ed_cpbGsc_Msg_PagerID");
         // end(false) moves the cursor to the end without selecting, so Backspace removes exactly
         // one character.
         edit->end(false);
         QTest::keyClick(edit, Qt::Key_Backspace);
       }},
      {"undoing a paste", kGsmSection,
       [](TFormCodeplug* w, TMainForm&) {
         auto* edit = Find<QLineEdit>(w->FrameGsm1, "ed_cpbGss_SMS_Phone_Number");
         QApplication::clipboard()->setText("555");
         edit->paste();
         // The undo brings the text back to what it was before the paste, yet this entry sits
         // among the changes, so the close is still expected to ask.
         QTest::keyClick(edit, Qt::Key_Z, Qt::ControlModifier);
       }},
      {"typing a small letter the edit takes as a capital", kPasswordSection,
       [](TFormCodeplug* w, TMainForm&) {
         auto* edit = Find<QLineEdit>(w->FramePwd1, "ed_cpbDlc_Password");
         // Selecting all makes the key replace the whole password rather than add to it.
         edit->selectAll();
         QTest::keyClick(edit, Qt::Key_A);
       }},
      {"pasting text the edit's filter cuts", kGsmSection,
       [](TFormCodeplug* w, TMainForm&) {
         // The pasted text contains a character the filter drops, and what remains is still
         // expected to count as a change.
         QApplication::clipboard()->setText("5x5");
         Find<QLineEdit>(w->FrameGsm1, "ed_cpbGss_SMS_Phone_Number")->paste();
       }},
      {"choosing another list item", kGeneralSection,
       [](TFormCodeplug* w, TMainForm&) {
         auto* list = Find<QComboBox>(w->Frame(kPageGeneral), "cb_cpbPsd_Support_FreqCnt");
         // Down from the first item, Up from any other, so the choice always moves to a different
         // item.
         QTest::keyClick(list, list->currentIndex() == 0 ? Qt::Key_Down : Qt::Key_Up);
       }},
      {"ticking a check box", kGsmSection,
       [](TFormCodeplug* w, TMainForm&) {
         // click() toggles the box whatever its starting state.
         Find<QCheckBox>(w->FrameGsm1, "ck_SMS_priority")->click();
       }},
      {"clicking another radio button", kAlertSection,
       [](TFormCodeplug* w, TMainForm&) {
         // Clicking an unchecked item moves the group's choice; this relies on the group having at
         // least one unchecked item.
         UncheckedItem(Find<TRadioGroup>(w->FrameAlert1, "rg_cpfMpc_Alert_Volume"))->click();
       }},
      {"stepping a spin edit", kGsmSection,
       [](TFormCodeplug* w, TMainForm&) {
         QTest::keyClick(Find<TSpinEdit>(w->FrameGsm1, "cs_cpbGss_Max_ACK_Timeout_Timer"),
                         Qt::Key_Down);
       }},
      {"typing into a spin edit", kGsmSection,
       [](TFormCodeplug* w, TMainForm&) {
         auto* spin = Find<TSpinEdit>(w->FrameGsm1, "cs_cpbGss_Max_ACK_Timeout_Timer");
         // Keys go to the spin edit's inner line edit, as typing into its text does.
         QTest::keyClick(spin->findChild<QLineEdit*>(), Qt::Key_1);
       }},
      {"typing into a memo", kGsmSection,
       [](TFormCodeplug* w, TMainForm&) {
         auto* memo = Find<QPlainTextEdit>(w->FrameGsm1, "re_GPRS_Connect_Message");
         // The memo is on a GSM tab that may not be in front.
         ShowTabOf(w, memo);
         QTest::keyClick(memo, Qt::Key_A);
       }},
      {"typing into a cell and pressing Enter", kCannedSection,
       [](TFormCodeplug* w, TMainForm&) {
         // Return commits the editor's text to the cell.
         QLineEdit* editor = OpenCellEditor(w);
         QTest::keyClicks(editor, "Call me");
         QTest::keyClick(editor, Qt::Key_Return);
       }},
      {"typing into a cell left open", kCannedSection,
       [](TFormCodeplug* w, TMainForm&) { QTest::keyClicks(OpenCellEditor(w), "Call me"); }},
      {"ticking an item of a page's check list", kFeaturesSection,
       [](TFormCodeplug* w, TMainForm&) {
         // Space toggles the check state of the current item, so item 0 is made current first.
         auto* list = Find<QTreeWidget>(w->FrameFeature1, "vst2");
         list->setCurrentItem(list->topLevelItem(0));
         QTest::keyClick(list, Qt::Key_Space);
       }},
      {"ticking a profile in the page tree", kGeneralSection,
       [](TFormCodeplug* w, TMainForm& form) {
         // The page tree belongs to the main form, and TreeOf finds the one for this window.
         TPageTree* tree = form.TreeOf(w);
         // Profile node 1 is ticked with Space as a user would; the fixture's enable byte fixes
         // its starting state.
         tree->setCurrentItem(tree->ProfileNode(1));
         QTest::keyClick(tree, Qt::Key_Space);
       }},
  };
  // Returned by reference to the static, so the test loop copies nothing.
  return changes;
}

// Every entry must let the window close without a question.
const std::vector<Action>& NoChanges() {
  static const std::vector<Action> none = {
      {"visiting the GSM page's tabs and selecting a text", kGsmSection,
       [](TFormCodeplug* w, TMainForm&) {
         auto* tabs = Find<QTabWidget>(w->FrameGsm1, "TntPageControl1");
         // Each tab in turn is made current, visiting all of them.
         for (int tab = 0; tab < tabs->count(); ++tab) tabs->setCurrentIndex(tab);
         auto* edit = Find<QLineEdit>(w->FrameGsm1, "ed_cpbGsc_Msg_PagerID");
         // Home, then Shift+End, selects the whole text without altering it.
         edit->setFocus();
         QTest::keyClick(edit, Qt::Key_Home);
         QTest::keyClick(edit, Qt::Key_End, Qt::ShiftModifier);
       }},
      {"a key the edit's filter refuses", kGsmSection,
       [](TFormCodeplug* w, TMainForm&) {
         // The '*' key is passed as a character code, which the edit's filter is expected to
         // refuse.
         QTest::keyClick(Find<QLineEdit>(w->FrameGsm1, "ed_cpbGsc_Msg_PagerID"), '*');
       }},
      {"choosing the list item already chosen", kGeneralSection,
       [](TFormCodeplug* w, TMainForm&) {
         auto* list = Find<QComboBox>(w->Frame(kPageGeneral), "cb_cpbPsd_Support_FreqCnt");
         // The click drops the list down; the ASSERT stops the case if no popup appeared, since
         // Return would then go elsewhere.
         QTest::mouseClick(list, Qt::LeftButton);
         ASSERT_TRUE(list->view()->isVisible()) << "the list dropped down";
         // Return in the popup picks the highlighted item, which is the current one, so the index
         // stays the same.
         QTest::keyClick(list->view(), Qt::Key_Return);
       }},
      {"clicking the radio button already checked", kAlertSection,
       [](TFormCodeplug* w, TMainForm&) {
         auto* group = Find<TRadioGroup>(w->FrameAlert1, "rg_cpfMpc_Alert_Volume");
         // ItemIndex() must be a valid index before Button() is called with it.
         ASSERT_GE(group->ItemIndex(), 0);
         group->Button(group->ItemIndex())->click();
       }},
      {"stepping a spin edit at its end", kGsmSection,
       [](TFormCodeplug* w, TMainForm&) {
         auto* spin = Find<TSpinEdit>(w->FrameGsm1, "cs_cpbGss_Max_ACK_Timeout_Timer");
         // SetValue is a call from code; the expected result relies on it not counting as a user
         // change.
         spin->SetValue(spin->MaxValue());
         // Up at the maximum cannot raise the value any further.
         QTest::keyClick(spin, Qt::Key_Up);
       }},
      {"a tone preview", kAlertSection,
       [](TFormCodeplug* w, TMainForm&) { Find<QPushButton>(w->FrameAlert1, "BitBtn1")->click(); }},
      {"opening a cell and leaving it as it was", kCannedSection,
       [](TFormCodeplug* w, TMainForm&) { QTest::keyClick(OpenCellEditor(w), Qt::Key_Return); }},
  };
  // Like Changes, built once and returned by reference.
  return none;
}

// A change, and a change of the same control that continues it: where the control can merge
// edit steps, the second merges into the first.
struct Continued {
  // Used as the trace label together with whether a save or a write came between the two steps.
  const char* what;
  int section;
  // Made before the save or write.
  std::function<void(TFormCodeplug*, TMainForm&)> change;
  // Made after the save or write; it must still count even where the control would merge it into
  // the first step.
  std::function<void(TFormCodeplug*, TMainForm&)> more;
};

// Each entry pairs two steps on the same control, so that the second could merge into the first's
// edit step or undo step.
const std::vector<Continued>& Continuations() {
  static const std::vector<Continued> continuations = {
      {"typing into an edit", kGsmSection,
       [](TFormCodeplug* w, TMainForm&) {
         // Digits 5 then 6 in the same edit: a plain continuation of typing.
         QTest::keyClick(Find<QLineEdit>(w->FrameGsm1, "ed_cpbGss_SMS_Phone_Number"), Qt::Key_5);
       },
       [](TFormCodeplug* w, TMainForm&) {
         QTest::keyClick(Find<QLineEdit>(w->FrameGsm1, "ed_cpbGss_SMS_Phone_Number"), Qt::Key_6);
       }},
      {"typing into a masked edit", kGsmSection,
       [](TFormCodeplug* w, TMainForm&) {
         auto* edit = Find<QLineEdit>(w->FrameGsm1, "ed_GPRS_Received_Server_IP_Address");
         ShowTabOf(w, edit);
         // Position 0 here and position 1 in the second step, so both steps change the same masked
         // text.
         TypeOtherDigit(edit, 0);
       },
       [](TFormCodeplug* w, TMainForm&) {
         // Position 1 follows the digit typed at position 0.
         TypeOtherDigit(Find<QLineEdit>(w->FrameGsm1, "ed_GPRS_Received_Server_IP_Address"), 1);
       }},
      {"typing into a memo", kGsmSection,
       [](TFormCodeplug* w, TMainForm&) { QTest::keyClick(ConnectMemo(w), Qt::Key_A); },
       [](TFormCodeplug* w, TMainForm&) { QTest::keyClick(ConnectMemo(w), Qt::Key_B); }},
      {"deleting in a memo", kGsmSection,
       [](TFormCodeplug* w, TMainForm&) {
         // Types "AB" and deletes B; the second step then deletes A.
         TMemo* memo = ConnectMemo(w);
         QTest::keyClicks(memo, "AB");
         QTest::keyClick(memo, Qt::Key_Backspace);
       },
       [](TFormCodeplug* w, TMainForm&) { QTest::keyClick(ConnectMemo(w), Qt::Key_Backspace); }},
      {"pasting into a memo", kGsmSection,
       [](TFormCodeplug* w, TMainForm&) {
         // Ctrl+V pastes "AT"; the second step pastes it again, since the clipboard still holds
         // it.
         QApplication::clipboard()->setText("AT");
         QTest::keyClick(ConnectMemo(w), Qt::Key_V, Qt::ControlModifier);
       },
       [](TFormCodeplug* w, TMainForm&) {
         QTest::keyClick(ConnectMemo(w), Qt::Key_V, Qt::ControlModifier);
       }},
      {"undoing in a memo by key", kGsmSection,
       [](TFormCodeplug* w, TMainForm&) { QTest::keyClick(ConnectMemo(w), Qt::Key_A); },
       [](TFormCodeplug* w, TMainForm&) {
         // Ctrl+Z after the save undoes the A typed before it, which is itself a change from the
         // saved text.
         QTest::keyClick(ConnectMemo(w), Qt::Key_Z, Qt::ControlModifier);
       }},
      {"undoing in a memo from its menu", kGsmSection,
       [](TFormCodeplug* w, TMainForm&) { QTest::keyClick(ConnectMemo(w), Qt::Key_A); },
       [](TFormCodeplug* w, TMainForm&) { MemoMenu(ConnectMemo(w), "edit-undo"); }},
      {"redoing in a memo by key", kGsmSection,
       [](TFormCodeplug* w, TMainForm&) {
         // Types A and undoes it, so the redo in the second step has something to redo.
         TMemo* memo = ConnectMemo(w);
         QTest::keyClick(memo, Qt::Key_A);
         QTest::keyClick(memo, Qt::Key_Z, Qt::ControlModifier);
       },
       [](TFormCodeplug* w, TMainForm&) {
         // Ctrl+Shift+Z is used as the redo key.
         QTest::keyClick(ConnectMemo(w), Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
       }},
      {"redoing in a memo from its menu", kGsmSection,
       [](TFormCodeplug* w, TMainForm&) {
         // Same as the key version, but both the undo and the redo go through the memo's own menu
         // actions.
         TMemo* memo = ConnectMemo(w);
         QTest::keyClick(memo, Qt::Key_A);
         MemoMenu(memo, "edit-undo");
       },
       [](TFormCodeplug* w, TMainForm&) { MemoMenu(ConnectMemo(w), "edit-redo"); }},
      {"choosing another list item", kGsmSection,
       [](TFormCodeplug* w, TMainForm&) {
         // Both steps make the same call; the second starts from the item the first chose.
         ChooseAnotherItem(Find<QComboBox>(w->FrameGsm1, "cb_cpbGss_ACK_With_String"));
       },
       [](TFormCodeplug* w, TMainForm&) {
         ChooseAnotherItem(Find<QComboBox>(w->FrameGsm1, "cb_cpbGss_ACK_With_String"));
       }},
      {"clicking another radio button", kAlertSection,
       [](TFormCodeplug* w, TMainForm&) {
         // After the first click moves the choice, the second picks another unchecked item.
         UncheckedItem(Find<TRadioGroup>(w->FrameAlert1, "rg_cpfMpc_Alert_Volume"))->click();
       },
       [](TFormCodeplug* w, TMainForm&) {
         UncheckedItem(Find<TRadioGroup>(w->FrameAlert1, "rg_cpfMpc_Alert_Volume"))->click();
       }},
      {"ticking a check box", kGsmSection,
       [](TFormCodeplug* w, TMainForm&) {
         // Two Spaces put the box back as it was at first, but the second counts against the saved
         // state, which held the first toggle.
         QTest::keyClick(Find<QCheckBox>(w->FrameGsm1, "ck_SMS_priority"), Qt::Key_Space);
       },
       [](TFormCodeplug* w, TMainForm&) {
         QTest::keyClick(Find<QCheckBox>(w->FrameGsm1, "ck_SMS_priority"), Qt::Key_Space);
       }},
      {"stepping a spin edit", kGsmSection,
       [](TFormCodeplug* w, TMainForm&) {
         auto* spin = Find<TSpinEdit>(w->FrameGsm1, "cs_cpbGss_Max_ACK_Timeout_Timer");
         // Starts halfway, so two Down steps stay in range: with 0 and 10 as the limits, 5 goes to
         // 4 and then 3.
         spin->SetValue((spin->MinValue() + spin->MaxValue()) / 2);
         QTest::keyClick(spin, Qt::Key_Down);
       },
       [](TFormCodeplug* w, TMainForm&) {
         QTest::keyClick(Find<TSpinEdit>(w->FrameGsm1, "cs_cpbGss_Max_ACK_Timeout_Timer"),
                         Qt::Key_Down);
       }},
      {"typing into a spin edit", kGsmSection,
       [](TFormCodeplug* w, TMainForm&) {
         auto* spin = Find<TSpinEdit>(w->FrameGsm1, "cs_cpbGss_Max_ACK_Timeout_Timer");
         // Clearing first, then 1 and later 2, gives "12" across the two steps.
         spin->findChild<QLineEdit*>()->clear();
         QTest::keyClick(spin->findChild<QLineEdit*>(), Qt::Key_1);
       },
       [](TFormCodeplug* w, TMainForm&) {
         auto* spin = Find<TSpinEdit>(w->FrameGsm1, "cs_cpbGss_Max_ACK_Timeout_Timer");
         QTest::keyClick(spin->findChild<QLineEdit*>(), Qt::Key_2);
       }},
      {"typing into a cell", kCannedSection,
       [](TFormCodeplug* w, TMainForm&) {
         // First "Call" is committed; the second step reopens the same cell, appends " me" at the
         // end and commits "Call me".
         QLineEdit* editor = OpenCellEditor(w);
         QTest::keyClicks(editor, "Call");
         QTest::keyClick(editor, Qt::Key_Return);
       },
       [](TFormCodeplug* w, TMainForm&) {
         QLineEdit* editor = OpenCellEditor(w);
         editor->end(false);
         QTest::keyClicks(editor, " me");
         QTest::keyClick(editor, Qt::Key_Return);
       }},
      {"ticking an item of a page's check list", kFeaturesSection,
       [](TFormCodeplug* w, TMainForm&) {
         // The second Space, on the item already current, unticks what the first ticked.
         auto* list = Find<QTreeWidget>(w->FrameFeature1, "vst2");
         list->setCurrentItem(list->topLevelItem(0));
         QTest::keyClick(list, Qt::Key_Space);
       },
       [](TFormCodeplug* w, TMainForm&) {
         QTest::keyClick(Find<QTreeWidget>(w->FrameFeature1, "vst2"), Qt::Key_Space);
       }},
      {"ticking a profile in the page tree", kGeneralSection,
       [](TFormCodeplug* w, TMainForm& form) {
         // Node 1 first, then node 2 in the second step: two different profiles of the same tree.
         TPageTree* tree = form.TreeOf(w);
         tree->setCurrentItem(tree->ProfileNode(1));
         QTest::keyClick(tree, Qt::Key_Space);
       },
       [](TFormCodeplug* w, TMainForm& form) {
         TPageTree* tree = form.TreeOf(w);
         tree->setCurrentItem(tree->ProfileNode(2));
         QTest::keyClick(tree, Qt::Key_Space);
       }},
  };
  return continuations;
}

// Each test opens windows on the shell's main form; tones records which tone files the preview
// plays.
class UserEditsTest : public test::ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    // The recording player replaces the shell's tone player, so a preview can be counted instead
    // of played.
    Services().tonePlayer = &tones;
  }

  // A fresh GSM codeplug with three profiles, showing a section's page.
  TFormCodeplug* Open(int section) {
    // The fixture's image has its byte at kProfileEnableMask set before the window opens, so every
    // case starts from the same profiles.
    TFormCodeplug* window = OpenFixture(
        FixtureKind::Gsm, [](ImageBytes& image) { image[kProfileEnableMask] = 0x07; }, "gsm.cp");
    EXPECT_NE(window, nullptr);
    // The section's page is shown only when the window opened; a failed open is already recorded
    // by the EXPECT.
    if (window != nullptr) FocusSection(window, section);
    return window;
  }

  // Does what the action does on a fresh codeplug, then closes the window; whether it asked.
  bool Asks(const Action& action) {
    TFormCodeplug* window = Open(action.section);
    // A window that failed to open counts as "did not ask", which fails Changes cases and passes
    // NoChanges ones.
    if (window == nullptr) return false;
    action.act(window, form);
    return CloseAsks(window);
  }

  // Closes the window with Ctrl+F4, cancelling a question; whether the window asked.
  bool CloseAsks(TFormCodeplug* window) {
    // Events the action posted are handled before the close, so a change that arrives late is
    // still seen.
    QApplication::processEvents();
    // Only boxes shown by the close are compared; Cancel keeps an asking window open, so the count
    // below tells whether it asked.
    env.sink.boxes.clear();
    env.sink.answer = kButtonCancel;
    // The window is closed through the main form's action, as a user's Ctrl+F4 does.
    form.findChild<QAction*>("closeCodeplugWindow")->trigger();
    QApplication::processEvents();
    // It counts as asking only when exactly one box came, holding the save-before-close question.
    const bool asked = BoxTexts() == std::vector{test::MessageText(kAskSaveBeforeClose)};
    // Any other box is a failure, so no box at all is the only other accepted result.
    EXPECT_TRUE(asked || BoxTexts().empty());
    // Cancel leaves the one window open; without a question the window closes and none remain.
    // This assumes one codeplug window at a time.
    EXPECT_EQ(form.CodeplugForms().size(), asked ? 1u : 0u);
    // An asking window is closed without saving, so the next action opens a fresh codeplug.
    if (asked) CloseDiscarding(window);
    return asked;
  }

  test::RecordingTonePlayer tones;
};

TEST_F(UserEditsTest, EveryKindOfChangeTheUserMakesAsks) {
  for (const Action& change : Changes()) {
    SCOPED_TRACE(change.what);
    // Each action gets a fresh window, so changes do not carry over from one case to the next.
    EXPECT_TRUE(Asks(change));
  }
}

// What the user changes after a save or a successful write counts as a change of its own, also
// where it continues a change made before.
TEST_F(UserEditsTest, AChangeAfterASaveOrAWriteAsks) {
  // Numbers the Save As files, saved1.cp, saved2.cp and so on, so no save overwrites an earlier
  // one.
  int saves = 0;
  for (const Continued& c : Continuations()) {
    // Each continuation is run twice: once with Save As between its steps, once with Write Pager.
    for (const bool write : {false, true}) {
      SCOPED_TRACE(testing::Message() << c.what << (write ? ", Write Pager" : ", Save As"));
      TFormCodeplug* window = Open(c.section);
      if (window == nullptr) continue;
      c.change(window, form);
      if (write) {
        // The fake dispatcher answers the write with kOk, so the write succeeds.
        dispatcher.results = {kOk};
        form.writePagerClick();
      } else {
        SaveAs("saved" + std::to_string(++saves) + ".cp");
      }
      // Save or write must clear the unsaved state; otherwise the later ask would prove nothing
      // about the second step.
      EXPECT_FALSE(window->HasUnsavedChanges()) << "the window kept the first change";
      c.more(window, form);
      // Only the second step can make this close ask.
      EXPECT_TRUE(CloseAsks(window));
    }
  }
}

TEST_F(UserEditsTest, LookingAndChangingNothingAsksNothing) {
  for (const Action& look : NoChanges()) {
    SCOPED_TRACE(look.what);
    // Asks also checks that no other box appeared.
    EXPECT_FALSE(Asks(look));
  }
  // Exactly one tone file played over all the cases, from the preview; none of the others plays
  // one.
  EXPECT_EQ(tones.files.size(), 1u) << "the tone preview played";
}

}  // namespace
}  // namespace k7
