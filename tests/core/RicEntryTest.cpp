// RIC entries (capcode x 8 + flags, three bytes big-endian), the RIC table with the rapid-call
// RICs, type letters and the capcode text checks.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "codeplug/RicEntry.h"
#include "common/ErrorCodes.h"
#include "common/LanguagePack.h"
#include "support/TestSupport.h"

namespace k7 {
namespace {

using Bytes3 = std::array<std::uint8_t, 3>;

// Reads the three bytes of one entry at offset, in stored order; offset + 2 must lie inside the
// image, because no bounds check is made here.
Bytes3 BytesAt(const ImageBytes& image, std::size_t offset) {
  return {image[offset], image[offset + 1], image[offset + 2]};
}

// Writes the three bytes in order, most significant first, matching the big-endian entry layout.
void PutBytes(ImageBytes& image, std::size_t offset, Bytes3 bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) image[offset + i] = bytes[i];
}

// 8 x 8 = 0x40 and 2,097,151 x 8 = 0xFFFFF8; 12,345 x 8 = 0x0181C8.
struct DecodeCase {
  // Raw entry as stored: capcode times 8 in the upper 21 bits, flags in the low three bits.
  Bytes3 bytes;
  const char* text;
  std::uint8_t flags;
};

// A zero flags value reads back as empty text even when capcode bits are set, e.g. 0x000008 is
// capcode 1 with flags 0, giving "". Capcodes below 8 still decode: 0x000009 = 9 gives 9 >> 3 = 1
// and 9 & 7 = 1, so "1" with flags 1.
TEST(RicEntry, Decode) {
  const std::vector<DecodeCase> cases = {
      {{0x00, 0x00, 0x09}, "1", 1},       {{0x00, 0x00, 0x08}, "", 0},
      {{0x00, 0x00, 0x00}, "", 0},        {{0x00, 0x00, 0x40}, "", 0},
      {{0x00, 0x00, 0x41}, "8", 1},       {{0x00, 0x00, 0x42}, "8", 2},
      {{0x00, 0x00, 0x43}, "8", 3},       {{0x00, 0x00, 0x44}, "8", 4},
      {{0xFF, 0xFF, 0xF8}, "", 0},        {{0xFF, 0xFF, 0xF9}, "2097151", 1},
      {{0xFF, 0xFF, 0xFA}, "2097151", 2}, {{0xFF, 0xFF, 0xFB}, "2097151", 3},
      {{0xFF, 0xFF, 0xFF}, "2097151", 7}, {{0x01, 0x81, 0xC9}, "12345", 1},
  };
  for (const auto& c : cases) {
    // Zeroed per case, so only the three written bytes carry data.
    ImageBytes image{};
    PutBytes(image, kRicTableOffset, c.bytes);
    const TRicEntry entry = DecodeRicEntry(image, kRicTableOffset);
    EXPECT_EQ(entry.text, c.text) << c.text;
    EXPECT_EQ(entry.flags, c.flags) << c.text;
  }
}

struct EncodeCase {
  const char* what;
  std::string text;
  std::uint8_t flags;
  int result;
  // Expected bytes after the call; 0xEE throughout means no write happened.
  Bytes3 bytes;  // 0xEE 0xEE 0xEE: left as it was
};

// Flags are masked to the low three bits (0xFB gives 3). Empty text stores zero whatever the
// flags. Only leading digits count: "12a" is 12 * 8 + 1 = 97 = 0x61. The encoder accepts capcodes
// below 8: "5" is 5 * 8 + 1 = 0x29.
TEST(RicEntry, Encode) {
  const std::vector<EncodeCase> cases = {
      {"lowest capcode, frequency 1", "8", 1, kOk, {0x00, 0x00, 0x41}},
      {"lowest capcode, frequency 2", "8", 2, kOk, {0x00, 0x00, 0x42}},
      {"lowest capcode, both", "8", 3, kOk, {0x00, 0x00, 0x43}},
      {"highest capcode, frequency 1", "2097151", 1, kOk, {0xFF, 0xFF, 0xF9}},
      {"highest capcode, frequency 2", "2097151", 2, kOk, {0xFF, 0xFF, 0xFA}},
      {"highest capcode, both", "2097151", 3, kOk, {0xFF, 0xFF, 0xFB}},
      {"self-programming bit", "2097151", 4, kOk, {0xFF, 0xFF, 0xFC}},
      {"flags above bit 2 dropped", "2097151", 0xFB, kOk, {0xFF, 0xFF, 0xFB}},
      {"only high flag bits: flags 0", "8", 0xF8, kOk, {0x00, 0x00, 0x40}},
      {"seven-digit text", "0012345", 1, kOk, {0x01, 0x81, 0xC9}},
      {"empty text clears", "", 3, kOk, {0x00, 0x00, 0x00}},
      {"capcode below 8 still fits", "5", 1, kOk, {0x00, 0x00, 0x29}},
      {"leading digits only", "12a", 1, kOk, {0x00, 0x00, 0x61}},
      {"one past the highest", "2097152", 1, kErrCapcodeRange, {0xEE, 0xEE, 0xEE}},
      {"saturating digits", "99999999999999999999999", 3, kErrCapcodeRange, {0xEE, 0xEE, 0xEE}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ImageBytes image{};
    // The 0xEE fill shows both untouched slots and any write spilling past the three bytes.
    image.fill(0xEE);
    EXPECT_EQ(EncodeRicEntry(c.text, c.flags, kRicTableOffset, image), c.result);
    EXPECT_EQ(BytesAt(image, kRicTableOffset), c.bytes);
    // The neighbours on both sides prove exactly three bytes were written.
    EXPECT_EQ(image[kRicTableOffset - 1], 0xEE);
    EXPECT_EQ(image[kRicTableOffset + 3], 0xEE);
  }
}

// The encoder stores the capcode bits even with flags 0 (12345 * 8 = 0x0181C8), but the decoder
// treats such an entry as unused.
TEST(RicEntry, TextWithoutFlagsReadsBackEmpty) {
  ImageBytes image{};
  ASSERT_EQ(EncodeRicEntry("12345", 0, kRicTableOffset, image), kOk);
  EXPECT_EQ(BytesAt(image, kRicTableOffset), (Bytes3{0x01, 0x81, 0xC8}));
  const TRicEntry entry = DecodeRicEntry(image, kRicTableOffset);
  EXPECT_EQ(entry.text, "");
  EXPECT_EQ(entry.flags, 0);
}

// Any offset where offset + 3 exceeds kImageSize is refused: decode yields flags 0, encode returns
// kErrCapcodeRange and writes nothing. kImageSize - 3 is the last start that fits.
TEST(RicEntry, OffsetsPastTheImageAreRefused) {
  ImageBytes image{};
  image.fill(0xEE);
  for (const std::size_t offset : {kImageSize - 2, kImageSize - 1, kImageSize, kImageSize + 9}) {
    EXPECT_EQ(DecodeRicEntry(image, offset).flags, 0) << offset;
    EXPECT_EQ(EncodeRicEntry("8", 1, offset, image), kErrCapcodeRange) << offset;
  }
  EXPECT_EQ(BytesAt(image, kImageSize - 3), (Bytes3{0xEE, 0xEE, 0xEE}));
  EXPECT_EQ(EncodeRicEntry("8", 1, kImageSize - 3, image), kOk);
  EXPECT_EQ(BytesAt(image, kImageSize - 3), (Bytes3{0x00, 0x00, 0x41}));
}

// A table with entries at both ends, a self-programming RIC, and rapid RICs in and out of use.
ImageBytes TableImage() {
  ImageBytes image{};
  // Entries are three bytes apart, so RIC n lives at kRicTableOffset + 3 * n.
  PutBytes(image, kRicTableOffset, {0x00, 0x00, 0x41});            // RIC 0: 8, frequency 1
  // 0x0181CC = 12345 * 8 + 4; flag value 4 (bit 2) marks a self-programming RIC in the main table.
  PutBytes(image, kRicTableOffset + 3 * 5, {0x01, 0x81, 0xCC});    // RIC 5: 12345, self-prog
  PutBytes(image, kRicTableOffset + 3 * 6, {0x01, 0x81, 0xCE});    // RIC 6: 12345, sp + f2
  PutBytes(image, kRicTableOffset + 3 * 127, {0xFF, 0xFF, 0xFB});  // RIC 127: 2097151, both
  // 0x00010D = 269 = 33 * 8 + 5: bit 2 set (in use) plus bit 0 (frequency 1).
  PutBytes(image, kRapidStartRicOffset, {0x00, 0x01, 0x0D});       // 33, in use, frequency 1
  // 0x001F42 = 8002 = 1000 * 8 + 2: bit 2 clear, so this rapid RIC is not in use.
  PutBytes(image, kRapidAlphaRicOffset, {0x00, 0x1F, 0x42});       // 1000, frequency 2
  return image;
}

// Decoding keeps all three rapid flag bits (5) and derives the enable values from bit 2.
// Re-encoding reproduces every byte from the table start to the end of the alpha rapid RIC.
TEST(RicTable, DecodeAndEncodeBack) {
  const ImageBytes image = TableImage();
  const RicTable table = DecodeRicTable(image);
  EXPECT_EQ(table.cpbPsd_Capcode[0], "8");
  EXPECT_EQ(table.cpbPsd_Capcode_Flags[0], 1);
  EXPECT_EQ(table.cpbPsd_Capcode[1], "");
  EXPECT_EQ(table.cpbPsd_Capcode_Flags[1], 0);
  EXPECT_EQ(table.cpbPsd_Capcode[5], "12345");
  EXPECT_EQ(table.cpbPsd_Capcode_Flags[5], 4);
  EXPECT_EQ(table.cpbPsd_Capcode[127], "2097151");
  EXPECT_EQ(table.cpbPsd_Capcode_Flags[127], 3);
  EXPECT_EQ(table.cpbPsd_Rapid_Del_Capcode, "33");
  EXPECT_EQ(table.cpbPsd_Rapid_Flags[0], 5);
  EXPECT_EQ(table.cpbPsd_Rapid_Del_Enable, 1);
  EXPECT_EQ(table.cpbPsd_Rapid_Alp_Capcode, "1000");
  EXPECT_EQ(table.cpbPsd_Rapid_Flags[1], 2);
  EXPECT_EQ(table.cpbPsd_Rapid_Alp_Enable, 0);

  ImageBytes out{};
  out.fill(0xEE);
  EXPECT_EQ(EncodeRicTable(table, out), kOk);
  // The compared range assumes the rapid RICs lie after the main table; bytes outside it must stay
  // 0xEE.
  for (std::size_t i = kRicTableOffset; i < kRapidAlphaRicOffset + 3; ++i) {
    EXPECT_EQ(out[i], image[i]) << i;
  }
  EXPECT_EQ(out[kRicTableOffset - 1], 0xEE);
  EXPECT_EQ(out[kRapidAlphaRicOffset + 3], 0xEE);
}

// The enable fields are only derived on decode. Encoding writes cpbPsd_Rapid_Flags, so changing an
// enable value leaves the stored bytes as they were.
TEST(RicTable, EncodeUsesRapidFlagBitsNotTheEnableValues) {
  RicTable table = DecodeRicTable(TableImage());
  table.cpbPsd_Rapid_Del_Enable = 0;
  table.cpbPsd_Rapid_Alp_Enable = 1;
  ImageBytes out{};
  EncodeRicTable(table, out);
  EXPECT_EQ(BytesAt(out, kRapidStartRicOffset), (Bytes3{0x00, 0x01, 0x0D}));
  EXPECT_EQ(BytesAt(out, kRapidAlphaRicOffset), (Bytes3{0x00, 0x1F, 0x42}));
}

// 2097152 * 8 = 0x1000000 does not fit in three bytes, so the entry is skipped rather than cut to
// 0x000000. The call still reports kErrCapcodeRange after writing the valid entries.
TEST(RicTable, OutOfRangeTextIsNeverWrittenTruncated) {
  RicTable table = DecodeRicTable(TableImage());
  table.cpbPsd_Capcode[3] = "2097152";  // 2^21: truncated it would read as capcode 0
  table.cpbPsd_Capcode_Flags[3] = 1;
  table.cpbPsd_Rapid_Alp_Capcode = "16777216";
  ImageBytes out{};
  out.fill(0xEE);
  EXPECT_EQ(EncodeRicTable(table, out), kErrCapcodeRange);
  EXPECT_EQ(BytesAt(out, kRicTableOffset + 3 * 3), (Bytes3{0xEE, 0xEE, 0xEE}));
  EXPECT_EQ(BytesAt(out, kRapidAlphaRicOffset), (Bytes3{0xEE, 0xEE, 0xEE}));
  // The others are still written.
  EXPECT_EQ(BytesAt(out, kRicTableOffset + 3 * 127), (Bytes3{0xFF, 0xFF, 0xFB}));
  EXPECT_EQ(BytesAt(out, kRapidStartRicOffset), (Bytes3{0x00, 0x01, 0x0D}));
}

// With option 0, entries whose flags have bit 2 set are emptied: RIC 5 (flags 4) and RIC 6 (flags
// 6). Other entries and both rapid RICs are kept. With option 1 nothing is cleared.
TEST(RicTable, SelfProgRicsClearedOnlyWithTheOptionOff) {
  RicTable off = DecodeRicTable(TableImage());
  ClearSelfProgRics(0, off);
  EXPECT_EQ(off.cpbPsd_Capcode[5], "");
  EXPECT_EQ(off.cpbPsd_Capcode_Flags[5], 0);
  EXPECT_EQ(off.cpbPsd_Capcode[6], "");
  EXPECT_EQ(off.cpbPsd_Capcode_Flags[6], 0);
  EXPECT_EQ(off.cpbPsd_Capcode[0], "8");
  EXPECT_EQ(off.cpbPsd_Capcode[127], "2097151");
  // Bit 2 of a rapid RIC means "in use", not self-programming.
  EXPECT_EQ(off.cpbPsd_Rapid_Del_Capcode, "33");
  EXPECT_EQ(off.cpbPsd_Rapid_Flags[0], 5);

  RicTable on = DecodeRicTable(TableImage());
  ClearSelfProgRics(1, on);
  EXPECT_EQ(on.cpbPsd_Capcode[5], "12345");
  EXPECT_EQ(on.cpbPsd_Capcode_Flags[5], 4);
}

// Codes 1 to 3 map to T, N and A; any other code gives 'X'. The reverse lookup is case-sensitive,
// and unknown letters give 0.
TEST(RicTypes, LettersAndCodes) {
  struct Case {
    int code;
    char letter;
  };
  for (const auto& c :
       std::vector<Case>{{-1, 'X'}, {0, 'X'}, {1, 'T'}, {2, 'N'}, {3, 'A'}, {4, 'X'}}) {
    EXPECT_EQ(RicTypeLetter(c.code), c.letter) << c.code;
  }
  struct LetterCase {
    char letter;
    int code;
  };
  for (const auto& c : std::vector<LetterCase>{
           {'A', 3}, {'N', 2}, {'T', 1}, {'X', 0}, {'a', 0}, {'?', 0}, {'\0', 0}}) {
    EXPECT_EQ(MessageTypeCode(c.letter), c.code) << c.letter;
  }
}

struct CapcodeCase {
  std::string text;
  int result;
  // Expected text after the check; accepted text is rewritten, rejected text is left unchanged.
  std::string after;
};

// Empty text passes unchanged. Otherwise the leading digits must give a value from 8 to 2097151,
// and the text is rewritten as seven zero-padded digits ("00000000000000012345" becomes
// "0012345"). A leading space or sign, no digits, or an overflowing value is rejected.
TEST(CapcodeCheck, TextRangeAndRewrite) {
  const std::vector<CapcodeCase> cases = {
      {"", 0, ""},
      {"12345", 0, "0012345"},
      {"8", 0, "0000008"},
      {"0000008", 0, "0000008"},
      {"2097151", 0, "2097151"},
      {"00000000000000012345", 0, "0012345"},
      {"12a", 0, "0000012"},  // leading digits count
      {"7", kErrCapcodeRange, "7"},
      {"0", kErrCapcodeRange, "0"},
      {"2097152", kErrCapcodeRange, "2097152"},
      {"99999999999999999999999", kErrCapcodeRange, "99999999999999999999999"},
      {"abc", kErrCapcodeRange, "abc"},
      {" 12345", kErrCapcodeRange, " 12345"},
      {"-12", kErrCapcodeRange, "-12"},
  };
  for (const auto& c : cases) {
    std::string text = c.text;
    EXPECT_EQ(CheckCapcodeText(text), c.result) << c.text;
    EXPECT_EQ(text, c.after) << c.text;
  }
}

class CapcodeMessageTest : public ::testing::Test {
 protected:
  // Writes an 80-line message file and selects English, so message lookups give predictable
  // strings.
  void SetUp() override {
    std::string msg;
    for (int line = 0; line < 80; ++line) {
      // Each line is "<n>$text <n>", so message n reads "text n".
      msg += std::to_string(line) + "$text " + std::to_string(line) + "\r\n";
    }
    test::WriteFile(dir.path() / "lang/english/msg.l", msg);
    zelLangPack().SetLanguageId(kEnglishLanguageId);
  }

  // dir must be declared before env, because members initialise in declaration order and env takes
  // dir.path().
  test::TempDir dir;
  test::ProgramEnvironment env{dir.path()};
};

TEST_F(CapcodeMessageTest, OutOfRangeShowsMessage13) {
  std::string text = "2097152";
  EXPECT_EQ(CheckCapcode(text), kErrCapcodeRange);
  ASSERT_EQ(env.sink.boxes.size(), 1u);
  EXPECT_EQ(env.sink.boxes[0].text, u"text 12");
  EXPECT_EQ(env.sink.boxes[0].caption, u"text 63");
  EXPECT_EQ(env.sink.boxes[0].kind, TMessageKind::Error);
}

// Accepted texts return kOk without showing a box. The text is still rewritten as in
// CheckCapcodeText: "42" becomes "0000042".
TEST_F(CapcodeMessageTest, AcceptedTextsShowNothing) {
  for (std::string text : {"", "8", "2097151"}) {
    EXPECT_EQ(CheckCapcode(text), kOk) << text;
  }
  std::string text = "42";
  EXPECT_EQ(CheckCapcode(text), kOk);
  EXPECT_EQ(text, "0000042");
  EXPECT_TRUE(env.sink.boxes.empty());
}

}  // namespace
}  // namespace k7
