/*
 * Tests the folder lead-code rules: which characters may appear, how a two-byte directory entry
 * converts to and from displayed text, and how ACK lead codes are read. It also fixes the order in
 * which CheckFolderLeadCodes reports length, space, duplicate and ACK-clash errors. AckCodes holds
 * kAckLeadCodeCount two-byte codes side by side, so code i sits at bytes 2i and 2i+1.
 */
#include <gtest/gtest.h>

#include <vector>

#include "common/ErrorCodes.h"
#include "pages/core/FolderRules.h"

namespace k7 {
namespace {

using AckCodes = std::array<std::uint8_t, 2 * kAckLeadCodeCount>;

// Only '!' through '~' pass. Space, tab, DEL and any unit above 0x7F are refused.
TEST(FolderRules, LeadCodeCharsArePrintableAscii) {
  EXPECT_FALSE(IsLeadCodeChar(u' '));
  EXPECT_TRUE(IsLeadCodeChar(u'!'));
  EXPECT_TRUE(IsLeadCodeChar(u'~'));
  EXPECT_FALSE(IsLeadCodeChar(0x7F));
  // 0xC1 would be stored as 0x41, "A".
  EXPECT_FALSE(IsLeadCodeChar(u'\u00C1'));
  EXPECT_FALSE(IsLeadCodeChar(u'\u20AC'));
  EXPECT_FALSE(IsLeadCodeChar(u'\t'));
}

// An entry shows no lead code when its first byte is zero or has bit 7 set. Otherwise a zero
// second byte ends the text, and bit 7 of the second byte is cleared, so {0x41, 0xC2} shows "AB".
TEST(FolderRules, EntriesConvertBothWays) {
  struct Case {
    std::uint8_t first, second;
    const char* shown;
  };
  const Case cases[] = {
      {0x80, 0x80, ""},   {0x81, 0x41, ""}, {'A', 'b', "Ab"}, {0xC1, 0xE2, ""},
      {0x41, 0xC2, "AB"}, {0x00, 0x00, ""}, {'Z', 0x00, "Z"}, {0x00, 'Z', ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.shown);
    EXPECT_EQ(LeadCodeOfEntry(c.first, c.second), c.shown);
    EXPECT_EQ(EntryHasLeadCode(c.first), (c.first & 0x80) == 0 && c.first != 0);
  }
  // With the box off, the entry is 0x80 0x80 whatever the text is. With it on, only the first two
  // characters are stored.
  EXPECT_EQ(LeadCodeEntry(false, "AB"), (std::array<std::uint8_t, 2>{0x80, 0x80}));
  EXPECT_EQ(LeadCodeEntry(true, "A~"), (std::array<std::uint8_t, 2>{'A', '~'}));
  EXPECT_EQ(LeadCodeEntry(true, "ABC"), (std::array<std::uint8_t, 2>{'A', 'B'}));
  // Bit 7 is cleared, so the entry never reads as "no lead code".
  EXPECT_EQ(LeadCodeEntry(true, "\xC1x"), (std::array<std::uint8_t, 2>{0x41, 'x'}));
}

// A zero first byte ends a code, so code 2 (bytes 4 and 5) is empty. Code 1 ends at its zero
// second byte and shows "N".
TEST(FolderRules, AckLeadCodesEndAtAZero) {
  AckCodes codes{};
  codes[0] = 'O';
  codes[1] = 'K';
  codes[2] = 'N';
  codes[12] = 'Z';
  codes[13] = 'Z';
  EXPECT_EQ(AckLeadCodeText(codes, 0), "OK");
  EXPECT_EQ(AckLeadCodeText(codes, 1), "N");
  EXPECT_EQ(AckLeadCodeText(codes, 2), "");
  EXPECT_EQ(AckLeadCodeText(codes, 6), "ZZ");
  EXPECT_EQ(AckLeadCodeText(codes, 7), "");
}

// Only ACK code 2 is set, at bytes 4 and 5. The cases fix the order: each checked folder is tested
// for length and space in folder order, and all of that comes before duplicates. Duplicates, which
// also count the text of unchecked folders but not empty unchecked ones, come before the GSM-only
// ACK clash. Every comparison is case-sensitive.
TEST(FolderRules, LeadCodeCheckGivesTheFirstCodeFound) {
  AckCodes ack{};
  ack[4] = 'O';
  ack[5] = 'K';
  struct Case {
    const char* name;
    std::vector<FolderLeadRow> rows;
    bool gsm;
    // The result code CheckFolderLeadCodes must report for the case.
    int code;
  };
  const Case cases[] = {
      {"none", {{false, ""}, {false, ""}}, true, kOk},
      {"two folders", {{true, "AB"}, {true, "CD"}}, true, kOk},
      {"empty", {{true, ""}}, false, kErrFolderLeadLength},
      {"one character", {{true, "A"}}, false, kErrFolderLeadLength},
      {"three characters", {{true, "ABC"}}, false, kErrFolderLeadLength},
      {"letter and space", {{true, "A "}}, false, kErrFolderLeadSpace},
      {"space first", {{true, " A"}}, false, kErrFolderLeadSpace},
      {"same code", {{true, "AB"}, {false, ""}, {true, "AB"}}, false, kErrFolderLeadDuplicate},
      {"case differs", {{true, "ab"}, {true, "AB"}}, false, kOk},
      {"an unchecked box's text counts",
       {{false, "AB"}, {true, "AB"}},
       false,
       kErrFolderLeadDuplicate},
      {"length before duplicates",
       {{true, "AB"}, {true, "AB"}, {true, "X"}},
       false,
       kErrFolderLeadLength},
      {"per folder in order", {{true, "A "}, {true, "B"}}, false, kErrFolderLeadSpace},
      {"ACK code on GSM", {{true, "OK"}}, true, kErrFolderLeadAckClash},
      {"ACK code elsewhere", {{true, "OK"}}, false, kOk},
      {"duplicate before ACK", {{true, "OK"}, {true, "OK"}}, true, kErrFolderLeadDuplicate},
      {"ACK case differs", {{true, "ok"}}, true, kOk},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(CheckFolderLeadCodes(c.rows, ack, c.gsm).result, c.code);
  }
}

// The message names two folders: the first whose code another shares, and that other.
TEST(FolderRules, TwoFoldersWithTheSameCodeAreNamed) {
  const AckCodes ack{};
  const std::vector<FolderLeadRow> rows = {
      {true, "AB"}, {true, "CD"}, {false, ""}, {true, "CD"}, {true, "AB"}};
  // Rows 0 and 4 share "AB" and rows 1 and 3 share "CD". Row 0 is the first folder whose code is
  // repeated, so it is reported together with row 4.
  const FolderLeadCheck check = CheckFolderLeadCodes(rows, ack, false);
  EXPECT_EQ(check.result, kErrFolderLeadDuplicate);
  EXPECT_EQ(check.folder, 0);
  EXPECT_EQ(check.sameAs, 4);
  // The reported indexes count from the start of the span passed in. Starting at row 1, the "CD"
  // pair at original rows 1 and 3 is reported as 0 and 2.
  const FolderLeadCheck later = CheckFolderLeadCodes(std::span(rows).subspan(1), ack, false);
  EXPECT_EQ(later.folder, 0);
  EXPECT_EQ(later.sameAs, 2);
}

// An ACK code whose first byte is zero is empty and never clashes, even on GSM.
TEST(FolderRules, EmptyAckCodesNeverClash) {
  const AckCodes ack{};
  const std::vector<FolderLeadRow> rows = {{true, "AB"}};
  EXPECT_EQ(CheckFolderLeadCodes(rows, ack, true).result, kOk);
}

}  // namespace
}  // namespace k7
