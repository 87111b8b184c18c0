/*
 * Tests the canned-message page of a codeplug window. CannedImage decodes a GSM fixture, writes
 * the error message and the given messages into its fields, and re-encodes it. Each test opens
 * that image, edits the page's table or error edit, and moves the focus to another section so the
 * page collects its values. StoredMessages then reads a saved image's canned block straight from
 * its bytes, so the tests check what was written and not what the page shows. The grid helpers use
 * one-based rows, as the grid's row headers do.
 */
#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QTableWidget>
#include <string>
#include <vector>

#include "ShellTestSupport.h"
#include "codeplug/Codec.h"
#include "codeplug/CodeplugImage.h"
#include "common/ErrorCodes.h"
#include "pages/FrameCannedMsg.h"
#include "shell/CodeplugForm.h"
#include "shell/PageTree.h"

namespace k7 {
namespace {

using test::FixtureKind;

// A GSM codeplug holding an error message and the given canned messages.
ImageBytes CannedImage(const std::vector<std::string>& messages) {
  auto cp = test::MakeFixtureCodeplug(FixtureKind::Gsm);
  const CodecContext ctx;
  EXPECT_EQ(DecodeCodeplug(*cp, ctx), 0);
  CodeplugFields& f = cp->fields;
  // The byte counts only the user's messages, while the word also counts the error message at
  // index 0: for {"One"} they are 1 and 2.
  f.cpbZel_Canned_Count_Byte = static_cast<std::uint16_t>(messages.size());
  f.cpbZel_Canned_Count = static_cast<std::uint16_t>(messages.size() + 1);
  SetText(f.cpbZel_Canned_Text[0], "No such message");
  // 16 is the 15 characters of the error text plus its terminating zero, the same rule as on the
  // next lines.
  f.cpbZel_Canned_Length[0] = 16;
  for (std::size_t i = 0; i < messages.size(); ++i) {
    SetText(f.cpbZel_Canned_Text[i + 1], messages[i]);
    f.cpbZel_Canned_Length[i + 1] = static_cast<std::uint16_t>(messages[i].size() + 1);
  }
  // The page shows these two characters as its "R0.1.2" label, checked in the first test.
  f.cpbFma_can_revsion_check = {'1', '2'};
  // The returned bytes are only meaningful when the encode succeeded.
  EXPECT_EQ(EncodeCodeplugForFile(*cp, ctx), kOk);
  return cp->image.bytes;
}

// The canned messages of a saved image: the error message first.
std::vector<std::string> StoredMessages(const ImageBytes& image) {
  // The directory slot's start word, read little-endian, gives the offset of the canned block in
  // the image.
  const std::size_t start = ReadWordLE(&image[SlotOf(DirectoryBlock::kCanned).start_word]);
  // The block's first byte is the count of user messages, as CannedImage wrote it, so one is added
  // for the error message.
  const int count = image[start] + 1;
  std::vector<std::string> texts;
  for (int i = 0; i < count; ++i) {
    // After the count byte, each message has a little-endian word holding the offset of its
    // zero-terminated text.
    std::size_t at = ReadWordLE(&image[start + 1 + 2 * i]);
    std::string text;
    while (image[at] != 0) text += static_cast<char>(image[at++]);
    texts.push_back(text);
  }
  return texts;
}

class CannedPageTest : public test::ShellTest {
 protected:
  void Open(const ImageBytes& image) {
    window = OpenImage(image, "canned.cp");
    ASSERT_NE(window, nullptr);
  }
  void Focus(int section) { FocusSection(window, section); }
  void ShowCanned() {
    Focus(kCannedSection);
    ASSERT_EQ(window->ShownPage(), kPageCannedMsg);
  }
  QTableWidget* Grid() const {
    return window->FrameCannedMsg1->findChild<QTableWidget*>("TntStringGrid1");
  }
  QLineEdit* ErrorEdit() const {
    return window->FrameCannedMsg1->findChild<QLineEdit*>("ed_err_canned_text_msg");
  }
  // Row 1 is table row 0. The item must exist, or this dereferences null.
  QString Cell(int row) const { return Grid()->item(row - 1, 0)->text(); }
  void SetCell(int row, const QString& text) { Grid()->item(row - 1, 0)->setText(text); }

  TFormCodeplug* window = nullptr;
};

TEST_F(CannedPageTest, ControlsCarryTheirNamesAndCaptions) {
  Open(CannedImage({"One"}));
  ShowCanned();
  auto* frame = window->FrameCannedMsg1;
  for (const char* name :
       {"lb_err_canned_text_msg", "ed_err_canned_text_msg", "TntStringGrid1", "Panel1", "lb_header",
        "TntLabel2", "TntLabel3", "lb_cpbFma_can_revsion_check1", "lb_cpbFma_can_revsion_check2",
        "ed_cpbFma_can_revsion_check"}) {
    EXPECT_NE(frame->findChild<QWidget*>(name), nullptr) << name;
  }
  EXPECT_EQ(frame->findChild<QLabel*>("lb_err_canned_text_msg")->text(), "Error Message:");
  EXPECT_EQ(Grid()->property("helpTag").toInt(), 168);
  EXPECT_EQ(Grid()->horizontalHeaderItem(0)->text(), " Text");
  // Header index 11 reads " 12", so row labels are one-based with a leading space.
  EXPECT_EQ(Grid()->verticalHeaderItem(11)->text(), " 12");
  // The revision is kept but never shown.
  EXPECT_TRUE(frame->findChild<QWidget*>("ed_cpbFma_can_revsion_check")->isHidden());
  EXPECT_EQ(frame->findChild<QLabel*>("lb_cpbFma_can_revsion_check2")->text(), "R0.1.2");
  EXPECT_EQ(ErrorEdit()->text(), "No such message");
  EXPECT_EQ(Cell(1), "One");
  EXPECT_EQ(Cell(2), "");
}

TEST_F(CannedPageTest, EmptyRowsCloseUpAndTheCountFollows) {
  Open(CannedImage({}));
  ShowCanned();
  // Rows 1, 3 and 5 are filled and rows 2 and 4 left empty, to check that leaving the page closes
  // the gaps.
  SetCell(1, "Yes");
  SetCell(3, "No");
  SetCell(5, "Later");
  // An empty error message is replaced by a default text when the page is left.
  ErrorEdit()->clear();
  Focus(kGeneralSection);
  EXPECT_EQ(ErrorEdit()->text(), "Error canned message.");
  const ImageBytes saved = SaveAs("closed.cp");
  EXPECT_EQ(StoredMessages(saved),
            (std::vector<std::string>{"Error canned message.", "Yes", "No", "Later"}));
  ShowCanned();
  EXPECT_EQ(Cell(2), "No");
  EXPECT_EQ(Cell(3), "Later");
  EXPECT_EQ(Cell(5), "");

  // Reopening the file just saved shows that the rows were stored in their closed-up order.
  OpenFiles({dialogs.saveName});
  window = form.ActiveCodeplugForm();
  ShowCanned();
  EXPECT_EQ(Cell(3), "Later");
}

TEST_F(CannedPageTest, LongCellsAreCutAtThePageCheck) {
  Open(CannedImage({}));
  ShowCanned();
  SetCell(1, QString(200, 'x'));
  Focus(kGeneralSection);
  // 200 characters are cut to 139 when the page is left, and the save stores the same 139. Index 1
  // is used because index 0 is the error message.
  EXPECT_EQ(Cell(1), QString(139, 'x'));
  EXPECT_EQ(StoredMessages(SaveAs("cut.cp"))[1], std::string(139, 'x'));
}

TEST_F(CannedPageTest, TypingStopsAtTheKeyLimitButBackspaceWorks) {
  Open(CannedImage({std::string(39, 'a')}));
  ShowCanned();
  Grid()->setCurrentCell(0, 0);
  Grid()->editItem(Grid()->item(0, 0));
  auto* editor = Grid()->findChild<QLineEdit*>();
  ASSERT_NE(editor, nullptr);
  // The cursor goes to the end, so keys append and Backspace removes the last 'a'. With a
  // 39-character limit: 'b' is refused at 39, Backspace leaves 38, 'c' makes 39, and 'd' is
  // refused.
  editor->end(false);
  for (const auto& [key, text] :
       {std::pair{Qt::Key_B, QString("b")}, std::pair{Qt::Key_Backspace, QString()},
        std::pair{Qt::Key_C, QString("c")}, std::pair{Qt::Key_D, QString("d")}}) {
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(editor, &press);
  }
  EXPECT_EQ(editor->text(), QString(38, 'a') + "c");
}

TEST_F(CannedPageTest, MessagesBeyondTheRowsSurviveAVisit) {
  std::vector<std::string> messages;
  for (int i = 1; i <= 20; ++i) messages.push_back("Message " + std::to_string(i));
  Open(CannedImage(messages));
  ShowCanned();
  EXPECT_EQ(Cell(12), "Message 12");
  // Emptying row 2 drops only Message 2. Messages past the last table row, up to 20, are saved in
  // their order.
  SetCell(2, "");
  Focus(kGeneralSection);
  std::vector<std::string> expected = {"No such message"};
  for (int i = 1; i <= 20; ++i) {
    if (i != 2) expected.push_back("Message " + std::to_string(i));
  }
  EXPECT_EQ(StoredMessages(SaveAs("kept.cp")), expected);
}

TEST_F(CannedPageTest, NotVisitedKeepsEveryMessage) {
  std::vector<std::string> messages;
  for (int i = 1; i <= 32; ++i) messages.push_back("M" + std::to_string(i));
  // The page is never shown, so all 32 messages are saved just as they were decoded.
  Open(CannedImage(messages));
  std::vector<std::string> expected = {"No such message"};
  expected.insert(expected.end(), messages.begin(), messages.end());
  EXPECT_EQ(StoredMessages(SaveAs("whole.cp")), expected);
}

TEST_F(CannedPageTest, NationalLettersUseTheCharacterSet) {
  Open(CannedImage({}));
  ShowCanned();
  // German, as the General page would hand it on.
  window->FrameCannedMsg1->SetCharacterSet(1);
  SetCell(1, QString::fromUtf16(u"\u00c4pfel"));
  Focus(kGeneralSection);
  window->FrameCannedMsg1->ShowSettings();
  // ShowSettings reloads the page from its stored texts, and Ä comes back from the German set. Its
  // stored byte appears as '['.
  EXPECT_EQ(Cell(1), QString::fromUtf16(u"\u00c4pfel"));
  EXPECT_EQ(TextOf(window->FrameCannedMsg1->Messages().texts[1]), "[pfel");
}

}  // namespace
}  // namespace k7
