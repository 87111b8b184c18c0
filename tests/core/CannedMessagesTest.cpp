// The Canned Msg Option page's copy of the canned block and its rules, without widgets.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/Charset.h"
#include "pages/core/CannedMessages.h"

namespace k7 {
namespace {

// Builds fields holding `canned` messages "M1".."Mn" in slots 1..n after the "Err" slot 0; the
// byte count excludes slot 0 and the word count includes it, so 3 gives 3 and 4.
CodeplugFields WithMessages(int canned) {
  CodeplugFields f;
  f.cpbZel_Canned_Count_Byte = static_cast<std::uint16_t>(canned);
  f.cpbZel_Canned_Count = static_cast<std::uint16_t>(canned + 1);
  SetText(f.cpbZel_Canned_Text[0], "Err");
  for (int i = 1; i <= canned; ++i) SetText(f.cpbZel_Canned_Text[i], "M" + std::to_string(i));
  f.cpbFma_can_revsion_check = {'1', '2'};
  return f;
}

std::vector<WideText> Rows(std::initializer_list<const char16_t*> texts) {
  std::vector<WideText> rows;
  for (const char16_t* t : texts) rows.emplace_back(t);
  // Pads with empty rows up to twelve, the row count the other tests pass.
  rows.resize(12);
  return rows;
}

TEST(CannedMessages, LoadAndStoreRoundTrip) {
  const CodeplugFields original = WithMessages(3);
  const CannedMessages m = LoadCannedMessages(original);
  EXPECT_EQ(m.count, 3);
  EXPECT_EQ(m.slotsUsed, 4);
  EXPECT_EQ(m.lengths[1], 3);
  // A length counts the text plus one byte, so "Err" gives 4 and "M1" gives 3.
  EXPECT_EQ(m.lengths[0], 4);
  CodeplugFields stored;
  StoreCannedMessages(m, stored);
  EXPECT_EQ(stored.cpbZel_Canned_Count_Byte, 3);
  EXPECT_EQ(stored.cpbZel_Canned_Count, 4);
  for (int i = 0; i < 4; ++i)
    EXPECT_EQ(stored.cpbZel_Canned_Text[i], original.cpbZel_Canned_Text[i]);
  EXPECT_EQ(stored.cpbFma_can_revsion_check, original.cpbFma_can_revsion_check);
}

TEST(CannedMessages, EmptyRowsCloseUp) {
  CannedMessages m = LoadCannedMessages(WithMessages(0));
  // Empty rows are dropped rather than kept as gaps, so the three texts take slots 1 to 3. The
  // leftover slot 4 is cleared, and slotsUsed still counts the error slot.
  CollectCannedRows(m, Rows({u"one", u"", u"three", u"", u"five"}), 0);
  EXPECT_EQ(m.count, 3);
  EXPECT_EQ(m.slotsUsed, 4);
  EXPECT_EQ(TextOf(m.texts[2]), "three");
  EXPECT_EQ(TextOf(m.texts[3]), "five");
  EXPECT_EQ(m.lengths[3], 5);
  EXPECT_EQ(TextOf(m.texts[4]), "");
}

TEST(CannedMessages, MessagesAfterTheLastRowAreKept) {
  CannedMessages m = LoadCannedMessages(WithMessages(20));
  std::vector<WideText> rows;
  for (int i = 1; i <= 12; ++i) rows.push_back(u"M" + WideFromAscii(std::to_string(i)));
  rows[4].clear();  // message 5 deleted in its row
  // Twelve rows cover messages 1 to 12. With row 5 empty, the rows fill slots 1 to 11, and the
  // untouched M13 to M20 move down one slot to 12 to 19.
  CollectCannedRows(m, rows, 0);
  EXPECT_EQ(m.count, 19);
  EXPECT_EQ(TextOf(m.texts[5]), "M6");
  EXPECT_EQ(TextOf(m.texts[11]), "M12");
  EXPECT_EQ(TextOf(m.texts[12]), "M13");
  EXPECT_EQ(TextOf(m.texts[19]), "M20");
  EXPECT_EQ(m.lengths[19], 4);
}

TEST(CannedMessages, AFullBlockStaysWhole) {
  CannedMessages m = LoadCannedMessages(WithMessages(32));
  // The rows replace M1 to M12 in place, and M13 to M32 remain, so the block keeps all 32
  // messages.
  CollectCannedRows(m, std::vector<WideText>(12, u"new"), 0);
  EXPECT_EQ(m.count, 32);
  EXPECT_EQ(TextOf(m.texts[12]), "new");
  EXPECT_EQ(TextOf(m.texts[13]), "M13");
  EXPECT_EQ(TextOf(m.texts[32]), "M32");
}

TEST(CannedMessages, TextsAreCutTo139Bytes) {
  EXPECT_EQ(CutCannedText(WideText(200, u'x')).size(), 139u);
  CannedMessages m;
  // Under variant 0 each "é" becomes one byte, so 200 of them are cut to 139 bytes, which gives a
  // length of 140.
  CollectCannedRows(m, Rows({WideText(200, u'\u00e9').c_str()}), 0);
  EXPECT_EQ(TextOf(m.texts[1]), std::string(139, '\xe9'));
  EXPECT_EQ(m.lengths[1], 140);
}

TEST(CannedMessages, EmptyErrorMessageGetsTheDefault) {
  CannedMessages m;
  // The default text has 21 characters, so its length is 22.
  CollectErrorMessage(m, u"", 0);
  EXPECT_EQ(TextOf(m.texts[0]), "Error canned message.");
  EXPECT_EQ(m.lengths[0], 22);
}

TEST(CannedMessages, NationalLettersRoundTripUnderTheirSet) {
  const WideText german = u"\u00c4rger \u00fc";
  // Under variant 1, canned text is encoded exactly as WideToPager encodes it and decodes back
  // unchanged.
  const std::string pager = CannedTextFromWide(german, 1);
  EXPECT_EQ(pager, WideToPager(german, 1));
  EXPECT_EQ(CannedTextToWide(pager, 1), german);
  EXPECT_EQ(CannedTextToWide("\xe9", 0), u"\u00e9");
}

TEST(CannedMessages, Revision) {
  const std::array<std::uint8_t, 2> revision = {'1', '2'};
  EXPECT_EQ(RevisionCaption(revision), u"R0.1.2");
  EXPECT_EQ(RevisionEditText(revision), u"12");
  EXPECT_EQ(RevisionFromEditText(u"12", revision), revision);
  EXPECT_EQ(RevisionFromEditText(u"34", revision), (std::array<std::uint8_t, 2>{'3', '4'}));
  const std::array<std::uint8_t, 2> odd = {0, 7};
  // Revision bytes that are not digits, such as {0, 7}, still come back unchanged through the edit
  // text.
  EXPECT_EQ(RevisionFromEditText(RevisionEditText(odd), odd), odd);
}

}  // namespace
}  // namespace k7
