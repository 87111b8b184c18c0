/*
 * Tests the page kit the codeplug pages are built from. They cover the key filters and length
 * limits of line edits, which judge only what the user types, pastes or sets, while ShowText puts
 * a stored text in whole. They cover memos that hand back their stored text and its line breaks
 * until edited, and spin edits, radio groups and lists that keep a held value they cannot show.
 * The rest checks the builders that name, tag and caption controls from language lines, the tone
 * buttons and grid rows the pages share, and bound rows that load, show, collect and store
 * codeplug fields through their conversions.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTreeWidget>
#include <functional>
#include <memory>
#include <optional>

#include "GuiTestSupport.h"
#include "codeplug/Codeplug.h"
#include "pages/BoundControls.h"
#include "pages/FrameAlert.h"
#include "pages/FrameFeature.h"
#include "pages/FrameFolder.h"
#include "pages/FrameRic.h"
#include "pages/Memo.h"
#include "pages/PageKit.h"

namespace k7 {
namespace {

// Sends one KeyPress per character, with no key code and the character as its text, so each
// character reaches the edit as a single typed key and not as one insert the way a paste would.
void Type(QLineEdit* edit, const QString& keys) {
  for (const QChar c : keys) {
    QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
    QApplication::sendEvent(edit, &press);
  }
}

// One filter with an input and what the edit is expected to keep of it, whether typed or pasted.
struct FilterCase {
  TKeyFilter filter;
  const char* input;
  const char* taken;
};

// Each case runs on two fresh edits, one fed key by key and one given the whole input in one
// insert; both must end with the same text. For example Hex drops G and Z from "0fG9aZ" and
// upper-cases f and a, giving "0F9A"; Printable drops the space, tab, é and DEL, while
// PrintableSpace keeps the space.
TEST(KeyFilters, TypedAndPastedTextGoThroughTheSameFilter) {
  const FilterCase cases[] = {
      {TKeyFilter::UpperCase, "ab-1z", "AB-1Z"},
      {TKeyFilter::Digits, "1a2-3 4", "1234"},
      {TKeyFilter::DigitsPlus, "+49 (0)30-1", "+490301"},
      {TKeyFilter::Hex, "0fG9aZ", "0F9A"},
      {TKeyFilter::Alnum, "Ab 1-2_z", "Ab12z"},
      {TKeyFilter::AlnumSpace, "Ab 1-2_z", "Ab 12z"},
      {TKeyFilter::KeyLetters, "lRxud7D", "LRUDD"},
      {TKeyFilter::Printable, "a b\tc~\u00e9\u007f!", "abc~!"},
      {TKeyFilter::UpperAlnum, "Ab 1-2_z\u00e9", "AB12Z"},
      {TKeyFilter::UpperAlnumSpace, "Ab 1-2_z\u00e9", "AB 12Z"},
      {TKeyFilter::PrintableSpace, "a b\tc~\u00e9\u007f!", "a bc~!"},
  };
  for (const auto& c : cases) {
    QLineEdit typed;
    SetKeyFilter(&typed, c.filter);
    Type(&typed, QString::fromUtf8(c.input));
    EXPECT_EQ(typed.text(), c.taken) << "typed " << c.input;

    QLineEdit pasted;
    SetKeyFilter(&pasted, c.filter);
    pasted.insert(QString::fromUtf8(c.input));
    EXPECT_EQ(pasted.text(), c.taken) << "pasted " << c.input;
  }
}

// With TRefusal::Refuse an insert holding any refused character is refused whole: "UX" leaves "LR"
// rather than adding "U". The count is read only after processEvents, so a Refused signal
// delivered through the event loop is counted too. A later insert of "ud" is taken and
// upper-cased.
TEST(KeyFilters, ARefusedPasteChangesNothingAndIsReported) {
  QLineEdit edit;
  KeyFilterValidator* filter = SetKeyFilter(&edit, TKeyFilter::KeyLetters, TRefusal::Refuse);
  int refused = 0;
  QObject::connect(filter, &KeyFilterValidator::Refused, [&refused] { ++refused; });
  edit.insert("LR");
  edit.insert("UX");
  EXPECT_EQ(edit.text(), "LR");
  QApplication::processEvents();
  EXPECT_EQ(refused, 1);
  edit.insert("ud");
  EXPECT_EQ(edit.text(), "LRUD");
}

// A stored text shown unjudged, keys typed after it at the end, and the text expected afterwards;
// a filter of nullopt tests the length limit alone.
struct StoredCase {
  std::optional<TKeyFilter> filter;
  int maxLength;
  const char16_t* stored;
  const char* typed;  // at the end, key by key
  const char16_t* after;
};

// What a filter or a length limit refuses stays where a stored text has it; only what the
// user puts in is judged.
TEST(KeyFilters, StoredTextsAreShownWholeAndOnlyInsertedTextIsFiltered) {
  // Traces: "AB-cd" keeps its stored '-' and lower case, while the typed "e-f" loses its '-' and
  // becomes "EF". "LRUDLRUDL" is 9 characters under a limit of 8; it is shown whole, and the
  // further "L" is refused. With Printable and limit 2, stored DEL stays, "A" is taken and the
  // space is refused.
  const StoredCase cases[] = {
      {TKeyFilter::UpperAlnum, 10, u"AB-CD12345", "x", u"AB-CD12345"},
      {TKeyFilter::UpperAlnum, 10, u"AB-cd", "e-f", u"AB-cdEF"},
      {TKeyFilter::Printable, 2, u"A\u00e9", "B", u"A\u00e9"},
      {TKeyFilter::Printable, 2, u"\u0001\u0002", "", u"\u0001\u0002"},
      {TKeyFilter::Printable, 2, u"\u007f", "A ", u"\u007fA"},
      {TKeyFilter::KeyLetters, 8, u"LRUDLRUDL", "L", u"LRUDLRUDL"},
      {TKeyFilter::DigitsPlus, 20, u"+49 30-1", "a5", u"+49 30-15"},
      {TKeyFilter::AlnumSpace, 7, u"AB_\u00e9", "c!", u"AB_\u00e9c"},
      {TKeyFilter::UpperPrintable, 1, u"a", "", u"a"},
      {std::nullopt, 21, u"1234567890123456789012", "3", u"1234567890123456789012"},
  };
  for (const StoredCase& c : cases) {
    const QString stored = QString::fromUtf16(c.stored);
    SCOPED_TRACE(stored.toStdString());
    QLineEdit edit;
    // The length limit is set before ShowText, so every stored text here meets a limit it may
    // already exceed.
    SetLengthLimit(&edit, c.maxLength);
    if (c.filter) SetKeyFilter(&edit, *c.filter);
    ShowText(&edit, stored);
    EXPECT_EQ(edit.text(), stored);
    Type(&edit, c.typed);
    EXPECT_EQ(edit.text(), QString::fromUtf16(c.after));
    // The limit is held by the kit and read back through LengthLimit; QLineEdit's own maxLength
    // stays at its default, which would otherwise cut stored texts longer than the limit.
    EXPECT_EQ(edit.maxLength(), 32767) << "QLineEdit's own limit would cut stored texts";
    EXPECT_EQ(LengthLimit(&edit), c.maxLength);
  }
}

// Starts from "A-B_C", whose '-' and '_' UpperAlnum would refuse, to show that the stored
// characters survive edits next to them.
TEST(KeyFilters, PastingAndUndoJudgeOnlyTheChangedPart) {
  QLineEdit edit;
  SetLengthLimit(&edit, 8);
  SetKeyFilter(&edit, TKeyFilter::UpperAlnum);
  ShowText(&edit, "A-B_C");
  // A paste into the middle keeps what is around it, refused characters included.
  edit.setCursorPosition(2);
  // The pasted '-' is dropped and x and y are upper-cased, so two characters go in and the cursor
  // ends at 2 + 2 = 4.
  edit.insert("x-y");
  EXPECT_EQ(edit.text(), "A-XYB_C");
  EXPECT_EQ(edit.cursorPosition(), 4);
  // Only one more character fits; the kept text is never cut.
  edit.setCursorPosition(0);
  // The text has 7 characters under a limit of 8, so only "1" of "12" goes in.
  edit.insert("12");
  EXPECT_EQ(edit.text(), "1A-XYB_C");
  // Deleting a stored character and undoing it brings it back.
  edit.setSelection(2, 1);
  edit.del();
  EXPECT_EQ(edit.text(), "1AXYB_C");
  edit.undo();
  EXPECT_EQ(edit.text(), "1A-XYB_C");
  // A caller's setText counts as input: only ShowText puts a text in unjudged.
  edit.setText("a-b");
  EXPECT_EQ(edit.text(), "AB");
}

// A key the filter or the length limit does not take is dropped: the edit stays as it was, its
// selection too, so the next key still replaces the selection.
TEST(KeyFilters, AKeyTheEditDoesNotTakeLeavesItAsItWas) {
  // One edit state: the text shown, a selection or bare cursor, and a key the edit must refuse.
  struct Case {
    TKeyFilter filter;
    int maxLength;
    const char* shown;
    int selectionStart;
    int selectionLength;  // 0: the cursor at selectionStart
    const char* key;
  };
  // The last case refuses by length alone: "1234" already fills the limit of 4, so "5" at the end
  // is dropped.
  const Case cases[] = {
      {TKeyFilter::DigitsPlus, 8, "1234", 0, 4, "x"},
      {TKeyFilter::DigitsPlus, 8, "1234", 1, 2, "-"},
      {TKeyFilter::UpperAlnumSpace, 10, "AB CD", 0, 5, "."},
      {TKeyFilter::KeyLetters, 8, "LRUD", 0, 4, "x"},
      {TKeyFilter::Digits, 4, "1234", 4, 0, "5"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.shown) + " + " + c.key);
    // MakeEdit gets no parent here, so the unique_ptr owns the edit.
    const std::unique_ptr<QLineEdit> edit(MakeEdit(nullptr, {"ed"}, c.maxLength, c.filter));
    ShowText(edit.get(), c.shown);
    edit->setSelection(c.selectionStart, c.selectionLength);
    QTest::keyClicks(edit.get(), c.key);
    EXPECT_EQ(edit->text(), c.shown);
    // QLineEdit reports a selection start of -1 when nothing is selected, hence the bare-cursor
    // case expects -1.
    EXPECT_EQ(edit->selectionStart(), c.selectionLength > 0 ? c.selectionStart : -1);
    EXPECT_EQ(edit->selectedText().size(), c.selectionLength);
    // setSelection leaves the cursor at the far end of the selection, and a refused key must not
    // move it.
    EXPECT_EQ(edit->cursorPosition(), c.selectionStart + c.selectionLength);
  }
}

// A key the filter upper-cases and a paste it cuts down are edits of the user's like any other:
// the edit counts as modified and undo takes them back.
TEST(KeyFilters, UndoTakesBackAFilteredKeyOrPaste) {
  // The edit starts from a shown text so that the first user edit is the typed key and undo has
  // exactly that to take back.
  const std::unique_ptr<QLineEdit> edit(MakeEdit(nullptr, {"ed"}, 10, TKeyFilter::UpperAlnumSpace));
  ShowText(edit.get(), "AB");
  // Moves the cursor to the end without selecting.
  edit->end(false);
  QTest::keyClicks(edit.get(), "c");
  EXPECT_EQ(edit->text(), "ABC");
  EXPECT_TRUE(edit->isModified());
  QTest::keyClick(edit.get(), Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(edit->text(), "AB");
  edit->redo();
  EXPECT_EQ(edit->text(), "ABC");

  QGuiApplication::clipboard()->setText("x-1.y");
  edit->setSelection(0, 2);
  QTest::keyClick(edit.get(), Qt::Key_V, Qt::ControlModifier);
  // "AB" is selected and "x-1.y" pasted over it: '-' and '.' are dropped, the letters upper-cased,
  // so "X1Y" replaces "AB" and the cursor lands after it at 3.
  EXPECT_EQ(edit->text(), "X1YC");
  EXPECT_EQ(edit->cursorPosition(), 3);
  edit->undo();
  EXPECT_EQ(edit->text(), "ABC");
  // What the length limit leaves of a paste goes in the same way.
  edit->end(false);
  QGuiApplication::clipboard()->setText("12345678");
  QTest::keyClick(edit.get(), Qt::Key_V, Qt::ControlModifier);
  // "ABC" leaves 7 of the 10 characters, so only "1234567" of the clipboard goes in, and one undo
  // removes it.
  EXPECT_EQ(edit->text(), "ABC1234567");
  edit->undo();
  EXPECT_EQ(edit->text(), "ABC");
  // And a paste from the edit's menu.
  QGuiApplication::clipboard()->setText("d-e");
  edit->end(false);
  // The menu paste takes another path than Ctrl+V, so it is checked for filtering and undo on its
  // own.
  test::ChooseFromEditMenu(edit.get(), "&Paste");
  EXPECT_EQ(edit->text(), "ABCDE");
  edit->undo();
  EXPECT_EQ(edit->text(), "ABC");
}

TEST(PageKit, AMemoHandsBackItsStoredTextUntilTheUserEditsIt) {
  TMemo memo;
  // A stored text with a CR LF and a no-break space, both of which the memo shows differently from
  // how they are stored.
  const QString stored = QString::fromUtf16(u"AT\r\nOK\u00a0+");
  memo.Show(stored);
  // This guard keeps the test meaningful: if the shown text equalled the stored one, Text() would
  // pass without keeping anything.
  ASSERT_NE(memo.toPlainText(), stored) << "the memo no longer normalizes what it shows";
  EXPECT_EQ(memo.Text(), stored);
  memo.moveCursor(QTextCursor::End);
  memo.insertPlainText("X");
  // Only an appended "X" was added, so the CR LF and the no-break space before it must come back
  // unchanged.
  EXPECT_EQ(memo.Text(), stored + "X");
}

// An edited memo keeps the stored text's line breaks and no-break spaces: its texts are modem
// command lines, in which the CR counts. A memo that held no line break breaks with CR LF.
TEST(PageKit, AnEditedMemoKeepsTheStoredLineBreaksAndNoBreakSpaces) {
  struct Case {
    const char16_t* stored;
    const char16_t* after;  // after "X", Enter and "Y" typed at the end
  };
  // The new break copies the first stored break: "AT\rOK" gets CR, "AT\nOK" gets LF. "AT" and the
  // empty text hold no break, so they get CR LF.
  const Case cases[] = {
      {u"AT\r\nOK\u00a0+", u"AT\r\nOK\u00a0+X\r\nY"},
      {u"AT\nOK", u"AT\nOKX\nY"},
      {u"AT\rOK\u00a0", u"AT\rOK\u00a0X\rY"},
      {u"AT", u"ATX\r\nY"},
      {u"", u"X\r\nY"},
  };
  for (const Case& c : cases) {
    const QString stored = QString::fromUtf16(c.stored);
    SCOPED_TRACE(stored.toStdString());
    TMemo memo;
    memo.Show(stored);
    memo.moveCursor(QTextCursor::End);
    QTest::keyClicks(&memo, "X");
    QTest::keyClick(&memo, Qt::Key_Return);
    QTest::keyClicks(&memo, "Y");
    EXPECT_EQ(memo.Text(), QString::fromUtf16(c.after));
  }
}

// Each line break the user leaves alone stays as stored, whatever the breaks around it; a new
// one takes the kind the stored text used first.
TEST(PageKit, AMemoKeepsEachLineBreakTheUserLeftAlone) {
  struct Case {
    const char* what;
    const char16_t* stored;
    std::function<void(TMemo&)> edit;
    const char16_t* after;
  };
  // textCursor returns a copy, so the moved cursor has to be set back for the position to take
  // effect.
  const auto at = [](TMemo& memo, int position) {
    QTextCursor cursor = memo.textCursor();
    cursor.setPosition(position);
    memo.setTextCursor(cursor);
  };
  const Case cases[] = {
      {"a key typed at the end", u"M\r\nN\nO",
       [](TMemo& memo) {
         memo.moveCursor(QTextCursor::End);
         QTest::keyClicks(&memo, "X");
       },
       u"M\r\nN\nOX"},
      {"a key typed at the start", u"M\nN\r\nO", [](TMemo& memo) { QTest::keyClicks(&memo, "X"); },
       u"XM\nN\r\nO"},
      {"Enter at the end", u"M\r\nN\nO",
       [](TMemo& memo) {
         memo.moveCursor(QTextCursor::End);
         QTest::keyClick(&memo, Qt::Key_Return);
       },
       u"M\r\nN\nO\r\n"},
      {"Enter on the empty line between two breaks", u"A\r\n\nB",
       [&at](TMemo& memo) {
         // The stored CR LF is shown as one break, so position 2 is the start of the empty line.
         // Enter there adds a break of the first stored kind, CR LF, ahead of the LF that follows.
         at(memo, 2);
         QTest::keyClick(&memo, Qt::Key_Return);
       },
       u"A\r\n\r\n\nB"},
      {"Shift+Enter at the end", u"M\nN\r\nO",
       [](TMemo& memo) {
         memo.moveCursor(QTextCursor::End);
         QTest::keyClick(&memo, Qt::Key_Return, Qt::ShiftModifier);
       },
       u"M\nN\r\nO\n"},
      {"a break deleted", u"M\r\nN\nO",
       [&at](TMemo& memo) {
         // Position 2 is the start of "N"; Backspace there deletes the CR LF after "M", and the LF
         // after "N" stays as it was.
         at(memo, 2);
         QTest::keyClick(&memo, Qt::Key_Backspace);
       },
       u"MN\nO"},
      {"a break deleted and brought back by undo", u"M\r\nN\nO",
       [&at](TMemo& memo) {
         memo.moveCursor(QTextCursor::End);
         QTest::keyClicks(&memo, "X");
         // Position 4 is the start of "O", so Backspace removes the LF; Ctrl+Z undoes only that
         // deletion, so the typed "X" stays and the LF returns as LF.
         at(memo, 4);
         QTest::keyClick(&memo, Qt::Key_Backspace);
         QTest::keyClick(&memo, Qt::Key_Z, Qt::ControlModifier);
       },
       u"M\r\nN\nOX"},
      {"two lines pasted", u"M\nN\r\nO",
       [&at](TMemo& memo) {
         // The pasted CR LF becomes an LF, the kind of the stored text's first break, while the
         // stored CR LF after "N" is kept.
         QGuiApplication::clipboard()->setText("P\r\nQ");
         at(memo, 2);
         QTest::keyClick(&memo, Qt::Key_V, Qt::ControlModifier);
       },
       u"M\nP\nQN\r\nO"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    TMemo memo;
    memo.Show(QString::fromUtf16(c.stored));
    c.edit(memo);
    EXPECT_EQ(memo.Text(), QString::fromUtf16(c.after));
  }
}

// The range is 0 to 255 throughout, exposed as the minValue and maxValue properties; 300 is held
// outside it to see when the spin edit clamps.
TEST(SpinEdit, KeepsTextOutsideItsRangeUntilThePageTakesIt) {
  TSpinEdit spin;
  spin.SetRange(0, 255);
  auto* edit = spin.findChild<QLineEdit*>();
  EXPECT_EQ(spin.property("minValue").toLongLong(), 0);
  EXPECT_EQ(spin.property("maxValue").toLongLong(), 255);

  // A hidden stored value outside the range survives show and collect.
  std::uint16_t held = 300;
  spin.SetValue(held);
  EXPECT_EQ(spin.text(), "300");
  // The text was never edited, so the collect leaves the held 300 as it was rather than clamping
  // it.
  TakeSpin(&spin, held);
  EXPECT_EQ(held, 300);

  // An edited text is taken clamped; an empty one reads as the minimum.
  const struct {
    const char* text;
    std::optional<qlonglong> number;
    qlonglong clamped;
  } cases[] = {{"-5", -5, 0}, {"", std::nullopt, 0}, {"999", 999, 255}, {"17", 17, 17}};
  for (const auto& c : cases) {
    spin.SetValue(held);
    // The text is cleared first so that the insert alone makes the whole text.
    edit->setText("");
    edit->insert(c.text);
    EXPECT_EQ(spin.text(), c.text);
    EXPECT_EQ(spin.Number(), c.number) << c.text;
    std::uint16_t taken = held;
    TakeSpin(&spin, taken);
    EXPECT_EQ(taken, c.clamped) << c.text;
  }
  // A collect moves the mark: a way back to the value first shown is taken as an edit.
  std::uint16_t taken = 17;
  spin.SetValue(taken);
  edit->setText("18");
  // 17 was shown, 18 is collected, and the mark moves to 18. Collecting again without an edit
  // keeps 18, and typing 17 again differs from the mark, so it is taken as an edit.
  TakeSpin(&spin, taken);
  EXPECT_EQ(taken, 18);
  TakeSpin(&spin, taken);
  EXPECT_EQ(taken, 18);
  edit->setText("17");
  TakeSpin(&spin, taken);
  EXPECT_EQ(taken, 17);

  // Letters never get in; the arrows step inside the range.
  spin.SetValue(300);
  // A letter is refused outright even though the shown 300 is outside the range.
  edit->insert("x");
  EXPECT_EQ(spin.text(), "300");
  // Stepping up from 300 gives 255, not 301, because stepping keeps to the range; stepping down by
  // 300 stops at 0.
  spin.stepBy(1);
  EXPECT_EQ(spin.text(), "255");
  spin.stepBy(-300);
  EXPECT_EQ(spin.text(), "0");
}

TEST(RadioGroup, ShowsNoItemForAValueOutsideItsItems) {
  TRadioGroup group("Mode", {"A", "B", "C"}, 3);
  group.SetItemIndex(1);
  EXPECT_EQ(group.ItemIndex(), 1);
  // 7 has no button, so none is checked, and ItemIndex reports -1.
  group.SetItemIndex(7);
  EXPECT_EQ(group.ItemIndex(), -1);
  std::uint16_t held = 7;
  // With nothing checked TakeIndex reports false and leaves the held 7 alone; after a click it
  // takes the checked button's index.
  EXPECT_FALSE(TakeIndex(&group, held));
  EXPECT_EQ(held, 7);
  group.Button(2)->click();
  EXPECT_TRUE(TakeIndex(&group, held));
  EXPECT_EQ(held, 2);
}

TEST(PageKit, AListWithoutASelectionKeepsTheHeldValue) {
  // Built without a parent, so the unique_ptr on the next line owns the list.
  QComboBox* list = MakeList(nullptr, {"cb_x", 3}, {"a", "b"}, 1);
  std::unique_ptr<QComboBox> owner(list);
  ShowItem(list, 5);
  EXPECT_EQ(list->currentIndex(), -1);
  int held = 5;
  EXPECT_FALSE(TakeIndex(list, held));
  EXPECT_EQ(held, 5);
  ShowItem(list, 1);
  // The third argument is added to the shown index: item 1 plus 19 stores 20.
  EXPECT_TRUE(TakeIndex(list, held, 19));
  EXPECT_EQ(held, 20);
}

TEST(PageKit, BuildersNameTagAndCaptionEveryControlFromTheLanguageLines) {
  QWidget page;
  QComboBox* list =
      MakeList(&page, {"cb_cpbMpc_Alert_Duration", 1}, {"2 sec", "8 sec"}, 0, TItemLines::From(10));
  // The caption label takes the control's name with "lb_" in place of "cb_", and the control's
  // help tag.
  QLabel* label = MakeCaptionLabel(list, "Alert Duration", 5);
  QComboBox* tones =
      MakeList(&page, {"cb_tone", 21}, {"x", "y", "z"}, 0, TItemLines::Numbered(2, 20));
  QComboBox* picked = MakeList(&page, {"cb_picked"}, {"p", "q"}, 0, TItemLines::Each({3, 1}));
  TRadioGroup* radio =
      MakeRadioGroup(&page, {"rg_mode", 6}, "Mode", {"a", "b"}, 2, 4, TItemLines::From(11));
  QTreeWidget* tree = MakeTree(&page, {"alert_vst"}, {"h"}, {7});
  QTableWidget* grid = MakeGrid(&page, {"sg_grid"}, 2, 2, {"c0", "c1"}, {-1, 8});
  QTabWidget* tabs = MakeTabs(&page, {"pc_tabs"});
  QWidget* tab = AddTab(tabs, {"ts_first"}, "First", 9);
  QCheckBox* check = MakeCheck(&page, {"ck_flag", 2}, "Flag", 12);
  QFrame* panel = MakePanel(&page, {"pl_column", 152});

  EXPECT_EQ(label->objectName(), "lb_cpbMpc_Alert_Duration");
  EXPECT_EQ(label->property(kHelpTagProperty).toInt(), 1) << "a caption shows its control's help";
  EXPECT_EQ(list->property(kHelpTagProperty).toInt(), 1);
  EXPECT_EQ(tab->objectName(), "ts_first");
  EXPECT_EQ(panel->objectName(), "pl_column");
  EXPECT_EQ(panel->property(kHelpTagProperty).toInt(), 152);
  EXPECT_EQ(panel->parentWidget(), &page);

  std::vector<WideText> texts;
  for (int i = 0; i < 14; ++i)
    texts.push_back(u"L" + std::u16string(1, static_cast<char16_t>(u'a' + i)));
  const TextList lines(std::move(texts));
  ApplyCaptionLines(&page, lines);
  EXPECT_EQ(label->text(), "Lf");
  EXPECT_EQ(list->itemText(0), "Lk");
  EXPECT_EQ(list->itemText(1), "Ll");
  EXPECT_EQ(tones->itemText(0), "Lc 20");
  EXPECT_EQ(tones->itemText(2), "Lc 22");
  EXPECT_EQ(picked->itemText(0), "Ld");
  EXPECT_EQ(picked->itemText(1), "Lb");
  EXPECT_EQ(radio->title(), "Le");
  EXPECT_EQ(radio->Button(1)->text(), "Lm");
  EXPECT_EQ(tree->headerItem()->text(0), "Lh");
  EXPECT_EQ(grid->horizontalHeaderItem(0)->text(), "c0");
  EXPECT_EQ(grid->horizontalHeaderItem(1)->text(), "Li");
  EXPECT_EQ(tabs->tabText(0), "Lj");
  EXPECT_EQ(check->text(), "Lm");
}

// The Code page's functions, the Folder page's alert attributes and the Alert page all preview a
// tone with the same button.
TEST(PageKit, ToneButtonsLookTheSameOnEveryPage) {
  TFrameRic code;
  TFrameFolder folder;
  TFrameAlert alert;
  QPushButton* first = MakeToneButton(nullptr, {"BitBtn1"});
  const std::unique_ptr<QPushButton> owner(first);
  ASSERT_FALSE(first->icon().isNull());
  // The reference button's symbol, drawn at 16 pixels, is compared as an image with every page's
  // tone buttons.
  const QImage symbol = first->icon().pixmap(16).toImage();
  int count = 0;
  for (QWidget* page : std::initializer_list<QWidget*>{&code, &folder, &alert}) {
    // Laid out as a window shows them, in a wide window.
    page->resize(1400, 1000);
    page->show();
    QApplication::processEvents();
    for (auto* button : page->findChildren<QPushButton*>()) {
      // Tone buttons are picked out by their tooltip, whatever their object names.
      if (button->toolTip() != "Tone Preview") continue;
      SCOPED_TRACE(page->objectName().toStdString() + " " + button->objectName().toStdString());
      ++count;
      EXPECT_EQ(button->text(), first->text());
      EXPECT_EQ(button->icon().pixmap(16).toImage(), symbol);
      // Square, and of one size everywhere.
      EXPECT_EQ(button->width(), button->height());
      EXPECT_EQ(button->size(), first->size());
    }
    page->hide();
  }
  // Counting guards the loop: if no tone buttons were found, every check in it would pass
  // trivially.
  EXPECT_EQ(count, 4 + 32 + 6) << "the Code page's 4, the Folder page's 32, the Alert page's 6";
}

// Where a widget sits in the grid layout that holds it: {row, column}.
std::pair<int, int> GridCell(const QWidget* widget) {
  // Starts from the parent's own layout if it is a grid, then searches every layout under the
  // parent for a grid that holds the widget, so a widget in a nested grid is found too. The last
  // grid found wins.
  auto* grid = qobject_cast<QGridLayout*>(widget->parentWidget()->layout());
  for (QLayout* layout : widget->parentWidget()->findChildren<QLayout*>()) {
    if (auto* inner = qobject_cast<QGridLayout*>(layout); inner && inner->indexOf(widget) >= 0) {
      grid = inner;
    }
  }
  // A widget in no grid reports {-1, -1}, which no expected cell matches.
  if (grid == nullptr || grid->indexOf(widget) < 0) return {-1, -1};
  int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
  // getItemPosition needs all four outputs; the spans are read and discarded.
  grid->getItemPosition(grid->indexOf(widget), &row, &column, &rowSpan, &columnSpan);
  return {row, column};
}

// A grid row is a caption, its control and an optional button beside it, on the pages that
// build their rows so as on a bare grid.
TEST(PageKit, AGridRowIsCaptionControlAndButtonSideBySide) {
  QWidget bare;
  auto* grid = new QGridLayout(&bare);
  auto* caption = new QLabel("Caption", &bare);
  auto* edit = new QLineEdit(&bare);
  auto* button = new QPushButton(&bare);
  auto* second = new QLineEdit(&bare);
  // AddRow puts a caption in column 0, its control in column 1 and an optional button in column 2,
  // all in one new row.
  AddRow(grid, caption, edit, button);
  // A row without a caption leaves column 0 of its row empty, which the check on itemAtPosition
  // confirms.
  AddRow(grid, nullptr, second);
  // The first row's number is read back rather than assumed to be 0.
  const int first = GridCell(caption).first;
  EXPECT_EQ(GridCell(caption).second, 0);
  EXPECT_EQ(GridCell(edit), std::make_pair(first, 1));
  EXPECT_EQ(GridCell(button), std::make_pair(first, 2));
  EXPECT_EQ(GridCell(second), std::make_pair(first + 1, 1));
  EXPECT_EQ(grid->itemAtPosition(first + 1, 0), nullptr);

  TFrameAlert alert;
  auto* priority = alert.findChild<QWidget*>("cb_cpwMpc_Priority_Alert_pattern_index");
  ASSERT_NE(priority, nullptr);
  const int row = GridCell(priority).first;
  EXPECT_EQ(GridCell(priority).second, 1);
  // On the Alert page the tone button sits in column 2 of the priority list's row.
  EXPECT_EQ(GridCell(alert.findChild<QWidget*>("BitBtn1")), std::make_pair(row, 2));

  TFrameFeature features;
  auto* eot = features.findChild<QWidget*>("ed_cpbPsd_Fma_Rmm_Eot_Char");
  // The Features page's caption is looked up by the name CaptionLabelName derives from its edit.
  auto* eotCaption = features.findChild<QWidget*>(CaptionLabelName("ed_cpbPsd_Fma_Rmm_Eot_Char"));
  ASSERT_NE(eot, nullptr);
  ASSERT_NE(eotCaption, nullptr);
  EXPECT_EQ(GridCell(eot).second, 1);
  EXPECT_EQ(GridCell(eotCaption), std::make_pair(GridCell(eot).first, 0));
}

// One row of each kind and conversion: a list with an offset and item lines, a list through a
// value table collected only at step 1, a check on one bit, a radio group, and two spins. The
// second spin clamps at every collect.
TEST(BoundControls, LoadShowCollectStoreWithTheirConversions) {
  QWidget page;
  TBoundControls rows(
      &page,
      {
          {.kind = TBoundKind::List,
           .design = {"cb_cpbPsd_Reminder_Alert_pattern_index", 21},
           .field = &SettingsFields::cpbPsd_Reminder_Alert_pattern_index,
           .items = {"STD Tone 20", "STD Tone 21", "STD Tone 22", "STD Tone 23", "STD Tone 24"},
           .itemLines = TItemLines::Numbered(33, 20),
           .caption = "Reminder Tone",
           .captionLine = 32,
           .labelName = "lb_reminder_alert_pattern",
           .offset = 19},
          {.kind = TBoundKind::List,
           .design = {"cb_cpbPsd_Out_Of_Range_Time", 4},
           .field = &SettingsFields::cpbPsd_Out_Of_Range_Time,
           .items = {"a", "b", "c"},
           .table = {8, 2, 5},
           .step = 1},
          {.kind = TBoundKind::Check,
           .design = {"ck_cpf_Alert_Item0"},
           .field = &SettingsFields::cpfMpc_Alert_mode,
           .caption = "Bit one",
           .bit = 1},
          {.kind = TBoundKind::Radio,
           .design = {"rg_cpfMpc_Alert_Volume", 8},
           .field = &SettingsFields::cpfMpc_Alert_Volume,
           .items = {"Mute", "Vol 1", "Vol 2"},
           .caption = "Alert Volume",
           .columns = 3},
          {.kind = TBoundKind::Spin,
           .design = {"se_cpbUif_Out_Of_Range_Timeout"},
           .field = &SettingsFields::cpbUif_Out_Of_Range_Timeout,
           .min = 1,
           .max = 255},
          {.kind = TBoundKind::Spin,
           .design = {"cs_cpbUif_Auto_Key_Lock_Time"},
           .field = &SettingsFields::cpbUif_Auto_Key_Lock_Time,
           .min = 1,
           .max = 127,
           .clampOnCollect = true},
      });
  EXPECT_EQ(rows.Label("cb_cpbPsd_Reminder_Alert_pattern_index")->objectName(),
            "lb_reminder_alert_pattern");
  // Without a label name, the caption label takes the control's name with "lb_" in place of its
  // prefix.
  EXPECT_EQ(rows.Label("ck_cpf_Alert_Item0")->objectName(), "lb_cpf_Alert_Item0");
  EXPECT_EQ(page.findChild<QWidget*>("rg_cpfMpc_Alert_Volume"),
            rows.Control("rg_cpfMpc_Alert_Volume"));

  CodeplugFields fields;
  fields.cpbPsd_Reminder_Alert_pattern_index = 21;
  fields.cpbPsd_Out_Of_Range_Time = 5;
  // 0x5 has bits 0 and 2 set, so bit 1 is clear and the check shows unchecked.
  fields.cpfMpc_Alert_mode = 0x5;  // bit 1 clear, the others kept
  fields.cpfMpc_Alert_Volume = 9;  // outside the items
  fields.cpbUif_Out_Of_Range_Timeout = 300;
  fields.cpbUif_Auto_Key_Lock_Time = 0;
  rows.Load(fields);
  rows.Show();
  auto* tone = rows.Get<QComboBox>("cb_cpbPsd_Reminder_Alert_pattern_index");
  auto* interval = rows.Get<QComboBox>("cb_cpbPsd_Out_Of_Range_Time");
  auto* volume = rows.Get<TRadioGroup>("rg_cpfMpc_Alert_Volume");
  // 21 minus the offset 19 shows item 2, and 5 is found at index 2 of the table {8, 2, 5}.
  EXPECT_EQ(tone->currentIndex(), 2);
  EXPECT_EQ(interval->currentIndex(), 2);
  EXPECT_FALSE(rows.Get<QCheckBox>("ck_cpf_Alert_Item0")->isChecked());
  EXPECT_EQ(volume->ItemIndex(), -1);
  EXPECT_EQ(rows.Get<TSpinEdit>("se_cpbUif_Out_Of_Range_Timeout")->text(), "300");

  tone->setCurrentIndex(0);
  interval->setCurrentIndex(1);
  rows.Get<QCheckBox>("ck_cpf_Alert_Item0")->setChecked(true);
  // Collect(0) takes the tone list, which has step 0, as 0 + 19 = 19. The interval list waits for
  // step 1, then takes table[1] = 2.
  rows.Collect(0);
  EXPECT_EQ(rows.Value("cb_cpbPsd_Reminder_Alert_pattern_index"), 19);
  EXPECT_EQ(rows.Value("cb_cpbPsd_Out_Of_Range_Time"), 5) << "step 1 not taken yet";
  rows.Collect(1);
  EXPECT_EQ(rows.Value("cb_cpbPsd_Out_Of_Range_Time"), 2);

  CodeplugFields stored;
  stored.cpfMpc_Alert_mode = 0x5;
  rows.Store(stored);
  EXPECT_EQ(stored.cpbPsd_Reminder_Alert_pattern_index, 19);
  EXPECT_EQ(stored.cpbPsd_Out_Of_Range_Time, 2);
  // Checking bit 1 sets it in the stored 0x5 and keeps the other bits: 0x5 | 0x2 = 0x7.
  EXPECT_EQ(stored.cpfMpc_Alert_mode, 0x7);
  EXPECT_EQ(stored.cpfMpc_Alert_Volume, 9) << "no item shown: the stored value stays";
  EXPECT_EQ(stored.cpbUif_Out_Of_Range_Timeout, 300) << "left as shown: kept out of range";
  // The timeout of 300 was shown and never edited, so it is stored unchanged. The key lock time of
  // 0, below its minimum of 1, is clamped at collect although no one edited it.
  EXPECT_EQ(stored.cpbUif_Auto_Key_Lock_Time, 1) << "clamped at collect, edited or not";
}

// The row builders, with the rows the Alert page (collect steps, offsets, item lines, labels of
// their own name) and the Features page (every collect, plain items) build with them.
TEST(BoundControls, ListAndRadioRowsAsThePagesBuildThem) {
  // The arguments are taken in order as name, help tag, field, items, shown item, caption, caption
  // line, collect step, offset, item lines and label name.
  const TBoundRow alertList =
      BoundList("cb_cpbPsd_Reminder_Alert_alert_mode", 21,
                &SettingsFields::cpbPsd_Reminder_Alert_alert_mode, {"Audible", "Vibration"}, 1,
                "Reminder Alert Mode", 24, 2, 19, TItemLines::From(25), "lb_reminder_alert_mode");
  EXPECT_EQ(alertList.kind, TBoundKind::List);
  EXPECT_EQ(alertList.design.name, "cb_cpbPsd_Reminder_Alert_alert_mode");
  EXPECT_EQ(alertList.design.helpTag, 21);
  EXPECT_EQ(alertList.field, &SettingsFields::cpbPsd_Reminder_Alert_alert_mode);
  EXPECT_EQ(alertList.items, (QStringList{"Audible", "Vibration"}));
  EXPECT_EQ(alertList.item, 1);
  EXPECT_EQ(alertList.caption, "Reminder Alert Mode");
  EXPECT_EQ(alertList.captionLine, 24);
  EXPECT_EQ(alertList.step, 2);
  EXPECT_EQ(alertList.offset, 19);
  EXPECT_EQ(alertList.itemLines.LineOf(1), 26);
  EXPECT_EQ(alertList.labelName, "lb_reminder_alert_mode");

  const TBoundRow featureList =
      BoundList("cb_cpbFma_Max_Msgs_In_Folder", 4, &SettingsFields::cpbFma_Max_Msgs_In_Folder,
                {"25", "50", "75", "99"}, 3, "Max Messages In Folder", 14);
  // Left out, the step is 0, the offset 0, there are no item lines and no label name of its own.
  EXPECT_EQ(featureList.step, 0) << "taken at every collect";
  EXPECT_EQ(featureList.offset, 0);
  EXPECT_EQ(featureList.itemLines.LineOf(0), std::nullopt);
  EXPECT_TRUE(featureList.labelName.isEmpty());

  // The arguments are taken in order as name, help tag, field, caption, items, caption line, item
  // lines, columns and collect step.
  const TBoundRow alertRadio = BoundRadio(
      "rg_cpfPsd_Reminder_vib_interval", 0, &SettingsFields::cpfPsd_Reminder_vib_interval,
      "Reminder Vibration", {"Continuous", "Interrupted"}, 4, TItemLines::From(5), 2, 1);
  EXPECT_EQ(alertRadio.kind, TBoundKind::Radio);
  EXPECT_EQ(alertRadio.item, -1) << "nothing checked until the first show";
  EXPECT_EQ(alertRadio.caption, "Reminder Vibration");
  EXPECT_EQ(alertRadio.captionLine, 4);
  EXPECT_EQ(alertRadio.itemLines.LineOf(1), 6);
  EXPECT_EQ(alertRadio.columns, 2);
  EXPECT_EQ(alertRadio.step, 1);

  const TBoundRow featureRadio =
      BoundRadio("rg_cpbPsd_Addr_Dec_Err", 66, &CodeplugFields::cpbPsd_Addr_Dec_Err,
                 "Address Decode Errors", {"0 bit", "1 bit", "2 bit"}, 47, {}, 3);
  EXPECT_EQ(featureRadio.item, -1);
  EXPECT_EQ(featureRadio.itemLines.LineOf(0), std::nullopt);
  EXPECT_EQ(featureRadio.columns, 3);
  EXPECT_EQ(featureRadio.step, 0);

  QWidget page;
  TBoundControls rows(&page, {alertList, featureList, alertRadio, featureRadio});
  EXPECT_EQ(rows.Label("cb_cpbPsd_Reminder_Alert_alert_mode")->objectName(),
            "lb_reminder_alert_mode");
  // This row has no label name, so its label is derived from the control's name.
  EXPECT_EQ(rows.Label("cb_cpbFma_Max_Msgs_In_Folder")->objectName(),
            "lb_cpbFma_Max_Msgs_In_Folder");
  // The list shows its given item 3 once built, while both radio groups check nothing until a
  // value is shown.
  EXPECT_EQ(rows.Get<QComboBox>("cb_cpbFma_Max_Msgs_In_Folder")->currentIndex(), 3);
  EXPECT_EQ(rows.Get<TRadioGroup>("rg_cpbPsd_Addr_Dec_Err")->ItemIndex(), -1);
}

}  // namespace
}  // namespace k7
