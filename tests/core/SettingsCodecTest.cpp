// Block 2's settings: bit layouts, index tables, clamps, the passwords, the profile masks and
// counts, and a randomised decode/encode round trip of the whole range.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <initializer_list>
#include <random>
#include <string>
#include <vector>

#include "codeplug/AddressMap.h"
#include "codeplug/Codeplug.h"
#include "codeplug/FieldTypes.h"
#include "codeplug/Identity.h"
#include "codeplug/SettingsCodec.h"
#include "common/ErrorCodes.h"
#include "common/PageRules.h"
#include "fixtures/CodeplugFixtures.h"

namespace k7 {
namespace {

using F = SettingsFields;
using Member = std::uint16_t F::*;
using test::FixtureKind;

// Each test edits bytes of the loaded image, calls the codec, and checks either the decoded fields
// or the bytes written back.
class SettingsCodecTest : public ::testing::Test {
 protected:
  // Every test starts from the Basic fixture; the tests that need another kind call Load again.
  void SetUp() override { Load(FixtureKind::Basic); }

  // The address map is loaded from the model byte at offset 1 before the block directory, because
  // LoadBlockDirectory reads cp_.map. An ASSERT that fails returns from Load, so the test stops at
  // its next fatal check.
  void Load(FixtureKind kind) {
    cp_.image.bytes = test::MakeFixture(kind);
    ASSERT_EQ(LoadAddressMap(cp_.image.bytes[1], cp_.map), kOk);
    ASSERT_EQ(LoadBlockDirectory(cp_.image.bytes, cp_.map, cp_.fields.blocks), kOk);
    // ProductionType is set from the model byte, so a test that reloads with another fixture kind
    // also changes the fields that depend on the model.
    cp_.fields.ProductionType = DecodeModelByte(cp_.image.bytes[1]).ProductionType;
  }

  std::uint8_t& At(std::size_t offset) { return cp_.image.bytes[offset]; }
  // Writes the listed bytes in order from offset upward; Put(0x0FC8, {0xCD, 0xAB}) stores the word
  // 0xABCD little-endian.
  void Put(std::size_t offset, std::initializer_list<std::uint8_t> bytes) {
    for (std::uint8_t b : bytes) cp_.image.bytes[offset++] = b;
  }
  void PutText(std::size_t offset, const std::string& text) {
    for (char c : text) cp_.image.bytes[offset++] = static_cast<std::uint8_t>(c);
  }
  // Returns n raw bytes with zero bytes kept, so an expected value must be built with an explicit
  // length, as in std::string("Hi\0", 3).
  std::string TextAt(std::size_t offset, std::size_t n) {
    return std::string(cp_.image.bytes.begin() + offset, cp_.image.bytes.begin() + offset + n);
  }
  // A decode followed by an encode, both on the same image, so the bytes it writes can be compared
  // with the bytes that were decoded.
  void RoundTrip() {
    DecodeBlock2Settings(cp_);
    EncodeBlock2Settings(cp_);
  }
  F& Fields() { return cp_.fields; }

  Codeplug cp_;
};

// The first key is in the highest pair of the 24 bits; the byte at 0x0FCD plays no part.
TEST_F(SettingsCodecTest, AdminPasswordKeys) {
  struct Case {
    std::array<std::uint8_t, 4> bytes;
    std::uint32_t value;
    const char* keys;
  };
  const std::vector<Case> cases = {
      {{0x01, 0x00, 0xC0, 0xFF}, 0xFFC00001, "DLLLLLLLLLLR"},
      {{0x01, 0x00, 0xC0, 0x00}, 0x00C00001, "DLLLLLLLLLLR"},
      {{0xE4, 0x1B, 0x6C, 0x5A}, 0x5A6C1BE4, "RUDLLRUDDURL"},
      {{0x00, 0x00, 0x00, 0x00}, 0, "LLLLLLLLLLLL"},
  };
  // The value is the four bytes read little-endian. The keys come from its low 24 bits, two bits
  // each, highest pair first, with 00 as L, 01 as R, 10 as U and 11 as D. For 0x6C1BE4 the pairs
  // are 01 10 11 00 …, giving R U D L …
  for (const auto& c : cases) {
    Put(0x0FCA, {c.bytes[0], c.bytes[1], c.bytes[2], c.bytes[3]});
    DecodeBlock2Settings(cp_);
    EXPECT_EQ(Fields().cpbPfc_Rd_Msg_Super_Pswd, c.value);
    EXPECT_EQ(Fields().AdminKeyText, c.keys);
  }
}

TEST_F(SettingsCodecTest, AdminPasswordLeavesItsFourthByteToTheDuplicateFlags) {
  At(0x0FCD) = 0;
  DecodeBlock2Settings(cp_);
  Fields().cpbPfc_Rd_Msg_Super_Pswd = 0xFFC00001;
  Fields().cpfPfc_Multi_Profile_Active = 1;
  Fields().cpf_Feature_Item0 = 1;
  EncodeBlock2Settings(cp_);
  EXPECT_EQ(At(0x0FCA), 0x01);
  EXPECT_EQ(At(0x0FCB), 0x00);
  EXPECT_EQ(At(0x0FCC), 0xC0);
  // The encoder writes only the low three password bytes. The fourth byte is rebuilt from the two
  // flags set to 1, so it holds 0x81, not the 0xFF of the password value.
  EXPECT_EQ(At(0x0FCD), 0x81);
}

TEST_F(SettingsCodecTest, OwnerPasswordKeys) {
  struct Case {
    std::uint8_t lengthByte;
    std::array<std::uint8_t, 2> word;
    std::uint16_t keys;
    const char* text;
    std::uint16_t flag;
  };
  const std::vector<Case> cases = {
      {0x02, {0x1B, 0xFF}, 4, "LRUD", 0},  // bits 7-0, the first key from bits 7-6
      {0x00, {0xF6, 0x00}, 2, "RU", 0},
      {0x17, {0xFF, 0xFF}, 9, "LDDDDDDDD", 1},  // the ninth key lies above the word
      {0xE8, {0x00, 0x40}, 2, "LL", 0},         // bits 3 and 5-7 are not the count
  };
  // The count is the low three bits of 0x0FC1 plus 2, and the flag is bit 4. The keys are the low
  // 2×count bits of the word, highest pair first. For 0x17: 7+2 gives 9 keys, which need 18 bits,
  // so the first key comes from the empty bits 17-16 and reads L.
  for (const auto& c : cases) {
    At(0x0FC1) = c.lengthByte;
    Put(0x0FC8, {c.word[0], c.word[1]});
    DecodeBlock2Settings(cp_);
    EXPECT_EQ(Fields().cpwPfc_Rd_Msg_Ower_Pswd_Len, c.keys);
    EXPECT_EQ(Fields().OwnerKeyText, c.text);
    EXPECT_EQ(Fields().cpfPfc_Rd_Msg_Ower_Pswd_Flag, c.flag);
    EXPECT_EQ(Fields().cpwPfc_Rd_Msg_Ower_Pswd, c.word[0] | (c.word[1] << 8));
  }
}

TEST_F(SettingsCodecTest, OwnerPasswordEncodeKeepsTheOtherBitsOfItsCountByte) {
  At(0x0FC1) = 0xEA;
  DecodeBlock2Settings(cp_);
  Fields().cpwPfc_Rd_Msg_Ower_Pswd_Len = 8;
  Fields().cpfPfc_Rd_Msg_Ower_Pswd_Flag = 1;
  Fields().cpwPfc_Rd_Msg_Ower_Pswd = 0xABCD;
  EncodeBlock2Settings(cp_);
  // The kept bits 0xE8, plus flag bit 4 (0x10), plus count 8-2=6 in bits 0-2, give 0xFE.
  EXPECT_EQ(At(0x0FC1), 0xFE);
  EXPECT_EQ(At(0x0FC8), 0xCD);
  EXPECT_EQ(At(0x0FC9), 0xAB);
}

// A count outside 2-9 cannot be coded in three bits; it is held to the nearest end.
TEST_F(SettingsCodecTest, OwnerKeyCountOutsideTheFieldIsHeldInRange) {
  struct Case {
    std::uint16_t keys;
    std::uint8_t bits;
  };
  // Counts of 0 to 2 encode as 0, and counts of 9 and above encode as 7.
  for (const Case c : {Case{0, 0}, Case{1, 0}, Case{2, 0}, Case{9, 7}, Case{12, 7}}) {
    At(0x0FC1) = 0;
    DecodeBlock2Settings(cp_);
    Fields().cpwPfc_Rd_Msg_Ower_Pswd_Len = c.keys;
    EncodeBlock2Settings(cp_);
    EXPECT_EQ(At(0x0FC1) & 0x07, c.bits) << c.keys;
  }
}

TEST_F(SettingsCodecTest, OtaPasswordDecode) {
  struct Case {
    std::string stored;  // ten bytes
    const char* text;
  };
  const std::vector<Case> cases = {
      {"          ", "0000000000"},
      {std::string("1 2 3\0\0\0\0\0", 10), "0000000123"},
      {std::string(10, '\0'), "0000000000"},
      {"1234567890", "1234567890"},
      {" 12 34 5  ", "0000012345"},
      {std::string("12\0"
                   "4567890",
                   10),
       "0000000012"},
  };
  // Decoding keeps the digits, skips spaces, stops at the first zero byte and right-aligns the
  // result in ten characters with leading 0s. For example, " 12 34 5  " becomes 0000012345.
  for (const auto& c : cases) {
    PutText(0x0FA1, c.stored);
    DecodeBlock2Settings(cp_);
    EXPECT_EQ(TextOf(Fields().cpbZel_Ota_Password), c.text) << c.stored;
  }
}

TEST_F(SettingsCodecTest, OtaPasswordEncodeWritesTenCharactersAfterSixForeignBytes) {
  // Bytes 0x0F9B-0x0FA0 sit just before the password but belong to other codecs, as IsForeign also
  // lists. Filling them with 0xA5 shows that the encoder writes from 0x0FA1 only.
  for (std::size_t i = 0x0F9B; i < 0x0FA1; ++i) At(i) = 0xA5;
  DecodeBlock2Settings(cp_);
  SetText(Fields().cpbZel_Ota_Password, "0012345678");
  EncodeBlock2Settings(cp_);
  for (std::size_t i = 0x0F9B; i < 0x0FA1; ++i) EXPECT_EQ(At(i), 0xA5) << i;
  EXPECT_EQ(TextAt(0x0FA1, 10), "0012345678");
}

TEST_F(SettingsCodecTest, ProgrammingPasswordIsStoredScrambled) {
  DecodeBlock2Settings(cp_);
  SetText(Fields().cpbDlc_Password, "ABC");
  EncodeBlock2Settings(cp_);
  // The ten stored bytes at 0x0FB7 are the scrambled form of the text. Decoding them again gives
  // the plain text padded with spaces to ten characters.
  EXPECT_EQ(TextAt(0x0FB7, 10), "FR3ALW7HS3");

  DecodeBlock2Settings(cp_);
  EXPECT_EQ(TextOf(Fields().cpbDlc_Password), "ABC       ");
}

TEST_F(SettingsCodecTest, EmptyProgrammingPasswordBecomesTenScrambledSpaces) {
  // Ten zero bytes decode to an empty password. The encoder still writes ten bytes, because it
  // pads the empty text with spaces before scrambling.
  for (std::size_t i = 0x0FB7; i < 0x0FC1; ++i) At(i) = 0;
  DecodeBlock2Settings(cp_);
  EXPECT_EQ(TextOf(Fields().cpbDlc_Password), "");
  EncodeBlock2Settings(cp_);
  EXPECT_EQ(TextAt(0x0FB7, 10), "EP0ALW7HS3");
}

TEST_F(SettingsCodecTest, ConstantsAndTheClearedTail) {
  At(0x0FD1) = 0x00;
  At(0x188B) = 0x12;
  for (std::size_t i = 0x191B; i < 0x19E0; ++i) At(i) = 0x5A;
  // The 24 bytes from 0x19E0 lie just past the cleared tail and must survive the round trip
  // unchanged.
  const auto directory = TextAt(0x19E0, 24);
  RoundTrip();
  EXPECT_EQ(At(0x0FD1), 0x44);
  EXPECT_EQ(At(0x188B), 0xFF);
  // The byte at 0x188B is decoded into cpb_Field_188B but written back as the constant 0xFF, just
  // as 0x0FD1 is written as 0x44.
  EXPECT_EQ(Fields().cpb_Field_188B, 0x12);
  for (std::size_t i = 0x191B; i < 0x19E0; ++i) ASSERT_EQ(At(i), 0) << i;
  EXPECT_EQ(TextAt(0x19E0, 24), directory);
}

TEST_F(SettingsCodecTest, ReminderToneBelow19IsWrittenBackAs19) {
  // 0x0F90 holds the pattern index in bits 3-7 and the alert mode in bits 0-2: (5<<3)|2 is pattern
  // 5, mode 2. The 0xFF at 0x0F91 sets every reminder field read from it to its largest value.
  Put(0x0F90, {(5 << 3) | 2, 0xFF});
  DecodeBlock2Settings(cp_);
  EXPECT_EQ(Fields().cpbPsd_Reminder_Alert_pattern_index, 19);
  EXPECT_EQ(Fields().cpbPsd_Reminder_Alert_alert_mode, 2);
  EXPECT_EQ(Fields().cpfPsd_Reminder_vib_interval, 1);
  EXPECT_EQ(Fields().cpfPsd_Reminder_escalating, 1);
  EXPECT_EQ(Fields().cpfPsd_Reminder_Alert, 1);
  EXPECT_EQ(Fields().cpbPsd_Reminder_Alert_duration, 3);
  EXPECT_EQ(Fields().cpbPsd_Reminder_Alert_interval, 7);
  EncodeBlock2Settings(cp_);
  EXPECT_EQ(At(0x0F90), (19 << 3) | 2);
  EXPECT_EQ(At(0x0F91), 0xFF);
}

// Describes one index-coded byte: decoding maps a raw byte to its position in raws, and encoding
// maps a position back to its raw byte.
struct IndexCase {
  std::size_t offset;
  Member member;
  std::vector<int> raws;  // raw value of index 0, 1, ...
  int decodeDefault;      // index of a raw value not listed
  int encodeDefault;      // raw value of an index outside the list
};

// For the first table, raw 23 decodes to index 3 and raw 5, which is not listed, decodes to 4.
// Index 9 and above, up to 65535, encode as 23.
TEST_F(SettingsCodecTest, IndexTables) {
  std::vector<int> threes;
  for (int i = 1; i <= 10; ++i) threes.push_back(3 * i);
  const std::vector<IndexCase> cases = {
      {0x0F95, &F::cpbPsd_Out_Of_Range_Time, {4, 8, 15, 23, 30, 38, 45, 75, 113}, 4, 23},
      {0x0FD2, &F::cpbFma_Max_Msgs_In_Folder, {25, 50, 75, 99}, 3, 99},
      {0x0FDA, &F::cpbDis_Optimal_Contrast, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 4, 4},
      {0x1893, &F::cpbMpc_Alert_Duration, {2, 8, 15, 30}, 1, 8},
      {0x18E7, &F::cpbMpc_Gac_Alert_Duration, threes, 0, 30},
      {0x18E8, &F::cpbMpc_Mac_Alert_Duration, threes, 0, 30},
      {0x18E9, &F::cpbMpc_Rac_Alert_Duration, threes, 0, 30},
      {0x18EA, &F::cpbMpc_Oor_Alert_Duration, threes, 0, 30},
      {0x18EB, &F::cpbMpc_Low_Batt_Alert_Duration, threes, 0, 30},
  };
  for (const auto& c : cases) {
    for (int raw = 0; raw < 256; ++raw) {
      At(c.offset) = static_cast<std::uint8_t>(raw);
      DecodeBlock2Settings(cp_);
      int expected = c.decodeDefault;
      for (std::size_t i = 0; i < c.raws.size(); ++i) {
        // The raw values in each list are distinct, so at most one index matches.
        if (c.raws[i] == raw) expected = static_cast<int>(i);
      }
      ASSERT_EQ(Fields().*c.member, expected) << std::hex << c.offset << " raw " << raw;
    }
    for (int index : {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 200, 65535}) {
      Fields().*c.member = static_cast<std::uint16_t>(index);
      EncodeBlock2Settings(cp_);
      const int expected =
          index < static_cast<int>(c.raws.size()) ? c.raws[index] : c.encodeDefault;
      ASSERT_EQ(At(c.offset), expected) << std::hex << c.offset << " index " << index;
    }
  }
}

// Bits 0-4 of 0x0FDB: raw 1, 2, 3 seconds are the list's items.
TEST_F(SettingsCodecTest, TurnOnModeTable) {
  struct Case {
    std::uint8_t stored;
    std::uint16_t index;
    std::uint8_t written;
  };
  // Only bits 0-4 are the mode, and bits 5-7 pass through. In 0x24, bit 5 is kept and the unlisted
  // low value 4 becomes index 0, written as 1, which gives 0x21.
  const std::vector<Case> cases = {
      {0x01, 0, 0x01}, {0x02, 1, 0x02}, {0x03, 2, 0x03}, {0x00, 0, 0x01},
      {0x1F, 0, 0x01}, {0xE3, 2, 0xE3}, {0x24, 0, 0x21},
  };
  for (const auto& c : cases) {
    At(0x0FDB) = c.stored;
    RoundTrip();
    EXPECT_EQ(Fields().cpfPfc_Turn_On_Pager, c.index) << int{c.stored};
    EXPECT_EQ(At(0x0FDB), c.written) << int{c.stored};
  }
  // An index past the three items encodes as raw 1, the same as index 0.
  Fields().cpfPfc_Turn_On_Pager = 3;
  EncodeBlock2Settings(cp_);
  EXPECT_EQ(At(0x0FDB) & 0x1F, 1);
}

// Decoding corrects a value; the encoder then writes the corrected variable as it is.
TEST_F(SettingsCodecTest, Clamps) {
  struct Case {
    std::size_t offset;
    std::uint8_t stored;
    Member member;
    std::uint16_t value;
    std::uint8_t written;
  };
  const std::vector<Case> cases = {
      {0x0F93, 0x1C, &F::cpfMpc_Alert_Volume, 4, 0x10},  // volume 7
      {0x0F93, 0x14, &F::cpfMpc_Alert_Volume, 4, 0x10},  // volume 5
      {0x0F93, 0x0C, &F::cpfMpc_Alert_Volume, 3, 0x0C},
      {0x0F94, 0x03, &F::cpfMpc_Vibrator_Alert_Delay, 1, 0x13},
      {0x0F94, 0xF0, &F::cpfMpc_Vibrator_Alert_Delay, 15, 0xF0},
      {0x0FC5, 0x00, &F::cpbUif_Out_Of_Range_Timeout, 3, 0x03},
      {0x0FC5, 0x07, &F::cpbUif_Out_Of_Range_Timeout, 7, 0x07},
      {0x0FD8, 0x03, &F::cpfDis_Display_Format, 0, 0x00},
      {0x0FD8, 0x02, &F::cpfDis_Display_Format, 2, 0x02},
      {0x189E, 18, &F::cpbMpc_gac_tone_index, 19, 19},
      {0x189E, 25, &F::cpbMpc_gac_tone_index, 25, 25},
      {0x189F, 0, &F::cpbMpc_mac_tone_index, 19, 19},
      {0x0F99, 5, &F::cpbUif_Low_Batt_Tone_index, 19, 19},
      {0x0F99, 5, &F::cpb_Field_0F99, 5, 19},
      {0x1898, 7, &F::cpbUif_OOR_Tone_index, 19, 19},
      {0x1898, 7, &F::cpb_Field_1898, 7, 19},
      {0x1898, 200, &F::cpbUif_OOR_Tone_index, 200, 200},
  };
  // Volume sits in bits 2-4 and is held at most 4, so 0x1C (7) writes 0x10. The vibrator delay
  // sits in bits 4-7 and is held at least 1, while the low bits 0x03 come back unchanged. The tone
  // indexes are raised to 19, but 200 is kept. 0x0F99 and 0x1898 are also copied raw into
  // cpb_Field_ fields, yet the written byte is the clamped tone.
  for (const auto& c : cases) {
    At(c.offset) = c.stored;
    RoundTrip();
    EXPECT_EQ(Fields().*c.member, c.value) << std::hex << c.offset << " " << int{c.stored};
    EXPECT_EQ(At(c.offset), c.written) << std::hex << c.offset << " " << int{c.stored};
  }
}

// The tone number is written after the raw copy, so the page's tone wins.
TEST_F(SettingsCodecTest, TwiceDecodedTonesWriteTheToneLast) {
  At(0x0F99) = 5;
  At(0x1898) = 30;
  DecodeBlock2Settings(cp_);
  Fields().cpbUif_Low_Batt_Tone_index = 21;
  Fields().cpbUif_OOR_Tone_index = 22;
  EncodeBlock2Settings(cp_);
  EXPECT_EQ(At(0x0F99), 21);
  EXPECT_EQ(At(0x1898), 22);
}

// The low bits of 0x18A2 hold the timeout and the high bits hold the prompt flags. Timeout 0 is
// written as 1, so 0xF0 becomes 0xF1.
TEST_F(SettingsCodecTest, ToolbarTimeoutZeroIsWrittenAsOne) {
  At(0x18A2) = 0xF0;
  DecodeBlock2Settings(cp_);
  EXPECT_EQ(Fields().cpbUif_Toolbar_Prompt_Timeout, 0);
  EXPECT_EQ(Fields().cpfUif_Show_Standby_Prompt3, 1);
  EncodeBlock2Settings(cp_);
  EXPECT_EQ(At(0x18A2), 0xF1);
}

// Rebuilt bytes start from 0: whatever the image holds at encode time does not survive.
TEST_F(SettingsCodecTest, RebuiltBytesIgnoreTheImage) {
  // Decoding zeros sets every variable behind these bytes to 0. Writing 0xFF into the image
  // afterwards then shows that the encoder builds each byte from its variables alone.
  const std::vector<std::size_t> offsets = {0x0F91, 0x0F93, 0x0FC4, 0x0FCD, 0x0FD4, 0x0FD5,
                                            0x0FD6, 0x0FD7, 0x0FD8, 0x0FD9, 0x0FDC, 0x1888,
                                            0x1889, 0x188A, 0x18A1, 0x18EC};
  for (std::size_t offset : offsets) At(offset) = 0;
  DecodeBlock2Settings(cp_);
  for (std::size_t offset : offsets) At(offset) = 0xFF;
  EncodeBlock2Settings(cp_);
  for (std::size_t offset : offsets) EXPECT_EQ(At(offset), 0) << std::hex << offset;
}

// Bits without a variable are written 0 by the rebuilt bytes (date format 3 also reads as 0).
TEST_F(SettingsCodecTest, UnnamedBitsAreWrittenZero) {
  struct Case {
    std::size_t offset;
    std::uint8_t written;
  };
  // After 0xFF, the written value shows which bits have a variable. At 0x0FD8, the low two bits
  // are the display format, and 3 decodes as 0, so 0xFF writes 0xBC.
  const std::vector<Case> cases = {{0x0FD7, 0x7F}, {0x0FD8, 0xBC}, {0x0FD9, 0x0F}, {0x18A1, 0x07}};
  for (const auto& c : cases) At(c.offset) = 0xFF;
  RoundTrip();
  for (const auto& c : cases) EXPECT_EQ(At(c.offset), c.written) << std::hex << c.offset;
}

// Merged bytes keep the image's bits that no variable names.
TEST_F(SettingsCodecTest, MergedBytesKeepTheImageBits) {
  struct Case {
    std::size_t offset;
    std::uint8_t kept;
  };
  // Each kept mask is the set of bits no variable names. The decode from zeros makes every named
  // bit 0 at encode time, so only the image's 0xFF in the unnamed bits remains.
  const std::vector<Case> cases = {{0x0FC1, 0xE8}, {0x18E6, 0x98}, {0x1906, 0xE0}};
  for (const auto& c : cases) At(c.offset) = 0;
  DecodeBlock2Settings(cp_);
  for (const auto& c : cases) At(c.offset) = 0xFF;
  EncodeBlock2Settings(cp_);
  for (const auto& c : cases) EXPECT_EQ(At(c.offset), c.kept) << std::hex << c.offset;
}

TEST_F(SettingsCodecTest, BacklightModeAndUniversalAlertBits) {
  At(0x18E6) = 0x66;  // control 2, mode 1, flash 1, silent 1
  // 0x1B sets bits 0, 1, 3 and 4. The expectations below read the universal alert option from bit
  // 0 and B1-B4 from bits 1-4.
  At(0x1906) = 0x1B;
  DecodeBlock2Settings(cp_);
  EXPECT_EQ(Fields().cpbUif_Backlight_Op_Control_Flag, 2);
  EXPECT_EQ(Fields().cpbUif_UI_Operation_Mode, 1);
  EXPECT_EQ(Fields().cpbBlc_Backlight_Flash_Enable, 1);
  EXPECT_EQ(Fields().cpfFma_Rf_Silent_Program, 1);
  EXPECT_EQ(Fields().cpfUif_Universal_Alert_Option, 1);
  EXPECT_EQ(Fields().cpf_Field_1906_B1, 1);
  EXPECT_EQ(Fields().cpf_Field_1906_B2, 0);
  EXPECT_EQ(Fields().cpf_Field_1906_B3, 1);
  EXPECT_EQ(Fields().cpf_Field_1906_B4, 1);
}

TEST_F(SettingsCodecTest, StateTimeoutReplacesOnlyTheLowBits) {
  At(0x0FDE) = 0xA5;
  DecodeBlock2Settings(cp_);
  // The whole byte is kept as cpbUif_State_Timeout and its low four bits as the value. Encoding
  // replaces only those four bits: 0xA5 with value 0x0C gives 0xAC.
  EXPECT_EQ(Fields().cpbUif_State_Timeout, 0xA5);
  EXPECT_EQ(Fields().cpbUif_State_Timeout_Value, 5);
  Fields().cpbUif_State_Timeout_Value = 0x0C;
  EncodeBlock2Settings(cp_);
  EXPECT_EQ(At(0x0FDE), 0xAC);
}

TEST_F(SettingsCodecTest, PriorityToneReplacesBits3To7OfTheWord) {
  Put(0x189C, {0xAB, 0xCD});
  DecodeBlock2Settings(cp_);
  // The tone is bits 3-7 of the little-endian word: 0xAB>>3 is 21. Encoding tone 2 keeps the low
  // three bits 0x03, giving (2<<3)|3 = 0x13, and leaves the high byte 0xCD unchanged.
  EXPECT_EQ(Fields().cpwMpc_Priority_Alert_pattern_index, 0xCDAB);
  EXPECT_EQ(Fields().cpbMpc_Priority_Alert_Tone, 21);
  Fields().cpbMpc_Priority_Alert_Tone = 2;
  EncodeBlock2Settings(cp_);
  EXPECT_EQ(At(0x189C), 0x13);
  EXPECT_EQ(At(0x189D), 0xCD);
}

TEST_F(SettingsCodecTest, OptionsAVivudEvivPagerDoesNotHave) {
  struct Case {
    FixtureKind kind;
    std::uint16_t option;
  };
  // Bit 1 of 0x1888 and bit 6 of 0x188A read as 1 on the Basic fixture and are written back. On
  // VivudEviv both options decode as 0 whatever the image holds, and they are written as 0.
  for (const Case c : {Case{FixtureKind::Basic, 1}, Case{FixtureKind::VivudEviv, 0}}) {
    Load(c.kind);
    At(0x1888) = 0x02;
    At(0x188A) = 0x40;
    RoundTrip();
    EXPECT_EQ(Fields().cpfUif_Today_Option, c.option);
    EXPECT_EQ(Fields().cpfUif_Self_Prgm_Option, c.option);
    EXPECT_EQ(cp_.fields.SelfProgOption, c.option);
    EXPECT_EQ(At(0x1888), c.option << 1);
    EXPECT_EQ(At(0x188A), c.option << 6);
  }
}

TEST_F(SettingsCodecTest, EnabledProfileCount) {
  struct Case {
    FixtureKind kind;
    std::uint16_t spSupported, spOption, otaSupported, otaDisabled;
    std::uint32_t mask;
    std::uint16_t count, spEnabled, otaEnabled;
  };
  const std::vector<Case> cases = {
      // SP 17, OTA 16: both special slots reserved.
      {FixtureKind::Basic, 1, 1, 1, 0, 0xFFFFFFFF, 30, 1, 1},
      // SP 16, OTA 17: neither reserved.
      {FixtureKind::Basic, 1, 0, 1, 1, 0xFFFFFFFF, 32, 1, 1},
      // SP 0, OTA 0: slot 31 counts, slot 32 is the OTA profile.
      {FixtureKind::Basic, 0, 0, 0, 0, 0xC0000007, 4, 1, 1},
      // SP 17, OTA 1: slot 31 is the SP profile, slot 32 counts.
      {FixtureKind::Basic, 1, 1, 0, 1, 0x8000000F, 5, 0, 1},
      {FixtureKind::Basic, 1, 1, 0, 1, 0x40000000, 0, 1, 0},
      {FixtureKind::Gsm, 0, 0, 1, 1, 0x0000FFFF, 16, 0, 0},
      // Vivud Eviv: SP state is always 0; slot 3 is the OTA slot.
      {FixtureKind::VivudEviv, 1, 1, 1, 0, 0x00000007, 2, 0, 1},
      {FixtureKind::VivudEviv, 1, 1, 1, 1, 0x00000007, 3, 0, 1},
      {FixtureKind::VivudEviv, 0, 0, 0, 1, 0xFFFFFFF5, 2, 0, 1},
      {FixtureKind::VivudEviv, 0, 0, 1, 0, 0x00000003, 2, 0, 0},
  };
  // The enable mask at 0x17E0 is read little-endian, with slots 31 and 32 as bits 30 and 31. In
  // the third case, 0xC0000007 gives bits 0-2 plus slot 31, a count of 4, while slot 32 counts as
  // the OTA profile instead. On VivudEviv only the low slots take part, so 0xFFFFFFF5 counts 2.
  for (const auto& c : cases) {
    Load(c.kind);
    auto& f = cp_.fields;
    f.SpSupported = c.spSupported;
    f.OtaSupported = c.otaSupported;
    f.OtaProgrammingDisabled = c.otaDisabled;
    // The SP option is bit 6 of 0x188A, the same bit the options test uses.
    At(0x188A) = static_cast<std::uint8_t>(c.spOption << 6);
    Put(0x17E0, {static_cast<std::uint8_t>(c.mask), static_cast<std::uint8_t>(c.mask >> 8),
                 static_cast<std::uint8_t>(c.mask >> 16), static_cast<std::uint8_t>(c.mask >> 24)});
    DecodeBlock2Settings(cp_);
    EXPECT_EQ(f.EnabledProfileCount, c.count) << std::hex << c.mask;
    EXPECT_EQ(f.SpProfileEnabled, c.spEnabled) << std::hex << c.mask;
    EXPECT_EQ(f.OtaProfileEnabled, c.otaEnabled) << std::hex << c.mask;
    for (std::size_t k = 0; k < 4; ++k) {
      EXPECT_EQ(f.cplPsd_Profile_Enable[k], (c.mask >> (8 * k)) & 0xFF);
    }
  }
}

TEST_F(SettingsCodecTest, ProfileMasks) {
  Put(0x17E4, {0x01, 0x80, 0x00, 0x80});
  DecodeBlock2Settings(cp_);
  auto& f = Fields();
  EXPECT_EQ(f.cplPsd_Profile_Active, (std::array<std::uint8_t, 4>{0x01, 0x80, 0x00, 0x80}));
  for (std::size_t p = 0; p < kProfileCount; ++p) {
    EXPECT_EQ(f.ProfileStates[p], (p == 0 || p == 15 || p == 31) ? 2 : 0) << p;
  }

  f.ProfileStates.fill(0);
  f.ProfileStates[1] = 2;
  f.ProfileStates[30] = 2;
  // Only state 2 sets a bit, so profiles 1 and 30 give 0x02 in byte 0 and 0x40 in byte 3. Enable
  // byte 0x1FF is written as its low byte, 0xFF.
  f.ProfileStates[5] = 1;  // only 2 means active
  f.cplPsd_Profile_Enable = {0x1FF, 0x00, 0x00, 0x80};
  EncodeBlock2Settings(cp_);
  EXPECT_EQ(TextAt(0x17E4, 4), std::string("\x02\0\0\x40", 4));
  EXPECT_EQ(TextAt(0x17E0, 4), std::string("\xFF\0\0\x80", 4));
}

TEST_F(SettingsCodecTest, ProfileTablesAndLeadCodes) {
  // Different multipliers give the regions distinct byte patterns. The source map covers 32×64
  // bytes from 0x0FE0 to 0x17DF, the week-cycle set 27 bytes from 0x17ED, and the schedule times
  // and lead codes 64 bytes each from 0x1808 and 0x1848.
  for (std::size_t i = 0x0FE0; i < 0x17E0; ++i) At(i) = static_cast<std::uint8_t>(i * 7 + 3);
  for (std::size_t i = 0x17ED; i < 0x1888; ++i) At(i) = static_cast<std::uint8_t>(i * 5 + 1);
  DecodeBlock2Settings(cp_);
  auto& f = Fields();
  EXPECT_EQ(f.cpbPsd_Profile_Source_Map[0][0], At(0x0FE0));
  EXPECT_EQ(f.cpbPsd_Profile_Source_Map[2][5], At(0x0FE0 + 2 * 64 + 5));
  EXPECT_EQ(f.cpbPsd_Profile_Source_Map[31][63], At(0x17DF));
  EXPECT_EQ(f.cpbPsd_Profile_Week_Cycle_Set[0], At(0x17ED));
  EXPECT_EQ(f.cpbPsd_Profile_Week_Cycle_Set[26], At(0x1807));
  EXPECT_EQ(f.cpwPsd_Profile_Schedule_On_Time[0], At(0x1808));
  EXPECT_EQ(f.cpwPsd_Profile_Schedule_On_Time[63], At(0x1847));
  EXPECT_EQ(f.cpbPsd_Dynamic_Folder_Leadcode[0], At(0x1848));
  EXPECT_EQ(f.cpbPsd_Dynamic_Folder_Leadcode[63], At(0x1887));

  f.cpbPsd_Profile_Source_Map[31][63] = 0x42;
  f.cpbPsd_Profile_Week_Cycle_Set[26] = 0x17F;  // one image byte each
  f.cpwPsd_Profile_Schedule_On_Time[1] = 0x8C;  // hour 12, set by the user
  f.cpbPsd_Dynamic_Folder_Leadcode[63] = 0x80;
  EncodeBlock2Settings(cp_);
  EXPECT_EQ(At(0x17DF), 0x42);
  EXPECT_EQ(At(0x1807), 0x7F);
  EXPECT_EQ(At(0x1808 + 1), 0x8C);
  EXPECT_EQ(At(0x1887), 0x80);
}

TEST_F(SettingsCodecTest, Texts) {
  // The serial field is 21 characters from 0x18ED. The X at 0x1902, just past it, is not read, but
  // the encoder zero-fills all 22 bytes from 0x18ED, X included.
  PutText(0x18ED, "SN-0123456789ABCDEFGH");  // 21 characters
  At(0x1902) = 'X';
  PutText(0x18A3, "Standby prompt line 1.");  // 22 characters, no zero byte
  // The standby lines are 22 bytes apart, at 0x18A3, 0x18B9 and 0x18CF. A line decodes up to its
  // first zero byte or its full length.
  PutText(0x18B9, std::string("short") + std::string(17, '\0'));
  Put(0x0F96, {'A', 'B'});
  DecodeBlock2Settings(cp_);
  auto& f = Fields();
  EXPECT_EQ(TextOf(f.cpbCns_Customer_Serial_Number_Str), "SN-0123456789ABCDEFGH");
  EXPECT_EQ(TextOf(f.cpbUif_Standby_Prompt_Line_1), "Standby prompt line 1.");
  EXPECT_EQ(TextOf(f.cpbUif_Standby_Prompt_Line_2), "short");
  EXPECT_EQ(f.cpbPsd_Dynamic_Priority_Alert_Leadcode, (std::array<std::uint8_t, 2>{'A', 'B'}));

  SetText(f.cpbCns_Customer_Serial_Number_Str, "12");
  SetText(f.cpbUif_Standby_Prompt_Line_3, "Hi");
  EncodeBlock2Settings(cp_);
  EXPECT_EQ(TextAt(0x18ED, 22), std::string("12") + std::string(20, '\0'));
  EXPECT_EQ(TextAt(0x18A3, 22), "Standby prompt line 1.");
  EXPECT_EQ(TextAt(0x18CF, 3), std::string("Hi\0", 3));
}

// Bytes of the range whose fields belong to other codecs.
bool IsForeign(std::size_t offset) {
  const auto in = [offset](std::size_t from, std::size_t to) {
    return offset >= from && offset < to;
  };
  // The range 0x0F90-0x19DF is block 2's settings, less the gaps whose bytes other codecs own.
  return !in(0x0F90, 0x19E0) || in(0x0F9B, 0x0FA1) || in(0x0FC6, 0x0FC8) || in(0x17E8, 0x17ED) ||
         in(0x1904, 0x1906) || in(0x1907, 0x191B);
}

TEST_F(SettingsCodecTest, RandomisedRoundTripIsStableAndLeavesOtherFieldsAlone) {
  for (FixtureKind kind : test::kAllFixtureKinds) {
    for (std::uint32_t seed = 1; seed <= 25; ++seed) {
      Load(kind);
      std::mt19937 random(seed);
      std::uniform_int_distribution<int> byte(0, 255);
      for (std::size_t i = 0x0F90; i < 0x19E0; ++i) At(i) = static_cast<std::uint8_t>(byte(random));
      cp_.fields.SpSupported = static_cast<std::uint16_t>(byte(random) & 1);
      cp_.fields.OtaSupported = static_cast<std::uint16_t>(byte(random) & 1);
      cp_.fields.OtaProgrammingDisabled = static_cast<std::uint16_t>(byte(random) & 1);
      // A copy taken after the random fill and before any codec call, so foreign bytes can be
      // checked against it.
      const ImageBytes original = cp_.image.bytes;

      RoundTrip();
      const ImageBytes first = cp_.image.bytes;
      const std::uint16_t count = Fields().EnabledProfileCount;
      // A second round trip must reproduce the first one's bytes exactly. This means every clamp
      // and default the first pass applied decodes back to itself.
      RoundTrip();
      ASSERT_EQ(cp_.image.bytes, first) << "seed " << seed;
      EXPECT_EQ(Fields().EnabledProfileCount, count);
      // Only foreign bytes are compared with the random original; bytes inside block 2's own
      // fields may be changed by clamps and rebuilding.
      for (std::size_t i = 0; i < kImageSize; ++i) {
        if (IsForeign(i)) {
          ASSERT_EQ(first[i], original[i]) << std::hex << i << " seed " << seed;
        }
      }
    }
  }
}

}  // namespace
}  // namespace k7
