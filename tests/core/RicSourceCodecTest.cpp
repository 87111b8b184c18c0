// Block 2's first part: the carried bytes 0x0A00-0x0A05, the RIC table, the folder enable mask
// and the per-source alert attributes, with a randomised round trip.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "codeplug/Codeplug.h"
#include "codeplug/RicSourceCodec.h"
#include "common/ErrorCodes.h"
#include "fixtures/CodeplugFixtures.h"

namespace k7 {
namespace {

// Attributes take two bytes per source from here. With 512 sources they end at 0x0B90 + 1024 =
// 0x0F90, the end of the region the codec may touch.
constexpr std::size_t kAttrOffset = 0x0B90;
constexpr std::size_t kRegionEnd = 0x0F90;

// Byte 0 holds the alert mode in bits 0-2 and the pattern in bits 3-7, so 0xFB gives mode 3 and
// pattern 31. The decoded values must encode back to the same pair.
TEST(RicSourceCodec, SourcePairWithEveryBitSet) {
  for (const std::size_t source : {std::size_t{0}, std::size_t{77}, std::size_t{511}}) {
    auto cp = test::MakeFixtureCodeplug(test::FixtureKind::Basic);
    ImageBytes& image = cp->image.bytes;
    image[kAttrOffset + 2 * source] = 0xFB;
    image[kAttrOffset + 2 * source + 1] = 0xFF;
    DecodeRicSourceTables(*cp);
    const auto& f = cp->fields;
    EXPECT_EQ(f.alertMode[source], 3);
    EXPECT_EQ(f.alertPattern[source], 31);
    EXPECT_EQ(f.interruptVib[source], 1);
    EXPECT_EQ(f.crescendo[source], 1);
    EXPECT_EQ(f.fixAlert[source], 1);
    EXPECT_EQ(f.cpf_Source_Flag_3[source], 1);
    EXPECT_EQ(f.priority[source], 1);
    EXPECT_EQ(f.cpbMpc_Message_Paging_backlight[source], 7);
    EXPECT_EQ(EncodeRicSourceTables(*cp), kOk);
    EXPECT_EQ(image[kAttrOffset + 2 * source], 0xFB);
    EXPECT_EQ(image[kAttrOffset + 2 * source + 1], 0xFF);
  }
}

// Each group replaces only its own bits of the pair.
TEST(RicSourceCodec, EachAttributeGroupWritesOnlyItsBits) {
  struct Case {
    const char* what;
    std::function<void(RicSourceFields&)> set;
    std::uint8_t byte0, byte1;
  };
  constexpr std::size_t s = 42;
  // Byte 1 holds interrupted vibration in bit 0, crescendo in bit 1, fixed alert in bit 2, flag 3
  // in bit 3, priority in bit 4 and backlight in bits 5-7. Values too wide are cut to their field:
  // mode 9 keeps 1 (0xA1) and pattern 0x21 keeps 1 (0x0D).
  const std::vector<Case> cases = {
      {"alert mode 2", [](RicSourceFields& f) { f.alertMode[s] = 2; }, 0xA2, 0x5A},
      {"alert mode too wide", [](RicSourceFields& f) { f.alertMode[s] = 9; }, 0xA1, 0x5A},
      {"pattern 19", [](RicSourceFields& f) { f.alertPattern[s] = 19; }, 0x9D, 0x5A},
      {"pattern too wide", [](RicSourceFields& f) { f.alertPattern[s] = 0x21; }, 0x0D, 0x5A},
      {"interrupted vibration", [](RicSourceFields& f) { f.interruptVib[s] = 1; }, 0xA5, 0x5B},
      {"crescendo off", [](RicSourceFields& f) { f.crescendo[s] = 0; }, 0xA5, 0x58},
      {"fixed alert", [](RicSourceFields& f) { f.fixAlert[s] = 1; }, 0xA5, 0x5E},
      {"flag 3 off", [](RicSourceFields& f) { f.cpf_Source_Flag_3[s] = 0; }, 0xA5, 0x52},
      {"priority off", [](RicSourceFields& f) { f.priority[s] = 0; }, 0xA5, 0x4A},
      {"backlight 1", [](RicSourceFields& f) { f.cpbMpc_Message_Paging_backlight[s] = 1; }, 0xA5,
       0x3A},
  };
  for (const Case& c : cases) {
    auto cp = test::MakeFixtureCodeplug(test::FixtureKind::Basic);
    ImageBytes& image = cp->image.bytes;
    image[kAttrOffset + 2 * s] = 0xA5;      // mode 5, pattern 20
    image[kAttrOffset + 2 * s + 1] = 0x5A;  // crescendo, flag 3, priority, backlight 2
    DecodeRicSourceTables(*cp);
    EXPECT_EQ(cp->fields.alertPattern[s], 20);
    EXPECT_EQ(cp->fields.cpbMpc_Message_Paging_backlight[s], 2);
    c.set(cp->fields);
    EncodeRicSourceTables(*cp);
    EXPECT_EQ(image[kAttrOffset + 2 * s], c.byte0) << c.what;
    EXPECT_EQ(image[kAttrOffset + 2 * s + 1], c.byte1) << c.what;
  }
}

// Bit 7 of 0x0A04 is carried even though that of 0x0A02 and 0x0A05 is not: the 0x80 in byte 4 of
// the first case survives.
TEST(RicSourceCodec, CarriedBytesLoseOnlyBitSevenOfTheFlagBytes) {
  struct Case {
    std::array<std::uint8_t, 6> stored;
    std::array<std::uint8_t, 6> written;
  };
  const std::vector<Case> cases = {
      {{0x00, 0x00, 0x00, 0x00, 0x80, 0x7F}, {0x00, 0x00, 0x00, 0x00, 0x80, 0x7F}},
      {{0x00, 0x00, 0x00, 0x00, 0x00, 0xFF}, {0x00, 0x00, 0x00, 0x00, 0x00, 0x7F}},
      {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, {0xFF, 0xFF, 0x7F, 0xFF, 0xFF, 0x7F}},
      {{0xA5, 0x7F, 0x80, 0x5A, 0x81, 0x55}, {0xA5, 0x7F, 0x00, 0x5A, 0x81, 0x55}},
  };
  for (const Case& c : cases) {
    auto cp = test::MakeFixtureCodeplug(test::FixtureKind::Basic);
    ImageBytes& image = cp->image.bytes;
    std::copy(c.stored.begin(), c.stored.end(), image.begin() + 0x0A00);
    DecodeRicSourceTables(*cp);
    EXPECT_EQ(EncodeRicSourceTables(*cp), kOk);
    for (std::size_t i = 0; i < 6; ++i) {
      EXPECT_EQ(image[0x0A00 + i], c.written[i]) << i << " of " << int{c.stored[i]};
    }
  }
}

TEST(RicSourceCodec, CarriedBytesDecodeIntoTheirParts) {
  auto cp = test::MakeFixtureCodeplug(test::FixtureKind::Basic);
  ImageBytes& image = cp->image.bytes;
  // 0x85 splits into bit 7 set and a low part of 5, 0x7E into bit 7 clear and 0x7E, and 0x41 sets
  // bits 0 and 6 of byte 2.
  const std::array<std::uint8_t, 6> stored = {0x3C, 0x85, 0x41, 0xC3, 0x7E, 0x82};
  std::copy(stored.begin(), stored.end(), image.begin() + 0x0A00);
  DecodeRicSourceTables(*cp);
  auto& f = cp->fields;
  EXPECT_EQ(f.cpb_Field_0A00, 0x3C);
  EXPECT_EQ(f.cpf_Field_0A01_B7, 1);
  EXPECT_EQ(f.cpb_Field_0A01_Lo, 5);
  EXPECT_EQ(f.cpf_Field_0A02_B0, 1);
  EXPECT_EQ(f.cpf_Field_0A02_B5, 0);
  EXPECT_EQ(f.cpf_Field_0A02_B6, 1);
  EXPECT_EQ(f.cpb_Field_0A03, 0xC3);
  EXPECT_EQ(f.cpf_Field_0A04_B7, 0);
  EXPECT_EQ(f.cpb_Field_0A04_Lo, 0x7E);
  EXPECT_EQ(f.cpf_Field_0A05_B1, 1);
  EXPECT_EQ(f.cpf_Field_0A05_B0, 0);

  // Setting bit 3 of 0x0A05 turns 0x82 into 0x8A. With bit 7 dropped, the byte is written as 0x0A.
  f.cpf_Field_0A01_B7 = 0;
  f.cpb_Field_0A04_Lo = 3;
  f.cpf_Field_0A04_B7 = 1;
  f.cpf_Field_0A05_B3 = 1;
  EncodeRicSourceTables(*cp);
  EXPECT_EQ(image[0x0A01], 0x05);
  EXPECT_EQ(image[0x0A04], 0x83);
  EXPECT_EQ(image[0x0A05], 0x0A);
}

TEST(RicSourceCodec, RicTableAndFolderMask) {
  auto cp = test::MakeFixtureCodeplug(test::FixtureKind::DualFrequency);
  ImageBytes& image = cp->image.bytes;
  const std::array<std::uint8_t, 4> mask = {0x01, 0x80, 0x00, 0xF0};
  std::copy(mask.begin(), mask.end(), image.begin() + 0x0B8C);
  // Each RIC entry is 24 bits big-endian from 0x0A06, holding the capcode times 8 plus three flag
  // bits. 0x0B86 is entry 128, decoded as the rapid capcode: 1000 * 8 + 4 gives capcode 1000 with
  // flags 4.
  Write24BE(&image[0x0B86], 1000 * 8 + 4);  // start RIC in use
  DecodeRicSourceTables(*cp);
  auto& f = cp->fields;
  EXPECT_EQ(f.cpbPsd_Capcode[0], std::to_string(test::kFixtureCapcode));
  EXPECT_EQ(f.cpbPsd_Capcode_Flags[0], 3);
  EXPECT_EQ(f.cpbPsd_Capcode[1], "");
  EXPECT_EQ(f.cpbPsd_Rapid_Del_Capcode, "1000");
  EXPECT_EQ(f.cpbPsd_Rapid_Flags[0], 4);
  EXPECT_EQ(f.cplPsd_Folder_Enable, mask);

  f.cpbPsd_Capcode[127] = "2097151";
  f.cpbPsd_Capcode_Flags[127] = 1;
  f.cplPsd_Folder_Enable = {0xFF, 0x00, 0x12, 0x34};
  EXPECT_EQ(EncodeRicSourceTables(*cp), kOk);
  // The largest capcode, 2097151, times 8 plus flags 1 is 16777209, which still fits in 24 bits.
  EXPECT_EQ(Read24BE(&image[0x0A06 + 3 * 127]), 2097151u * 8 + 1);
  EXPECT_EQ(Read24BE(&image[0x0B86]), 1000u * 8 + 4);
  EXPECT_EQ(image[0x0B8C], 0xFF);
  EXPECT_EQ(image[0x0B8E], 0x12);
  EXPECT_EQ(image[0x0B8F], 0x34);
}

// 2097152 * 8 would need 25 bits, so the encoder reports kErrCapcodeRange and leaves entry 5 as it
// was. It still writes the folder mask and the attributes.
TEST(RicSourceCodec, CapcodeOutOfRangeIsReportedAndNotWrittenCut) {
  auto cp = test::MakeFixtureCodeplug(test::FixtureKind::Basic);
  ImageBytes& image = cp->image.bytes;
  Write24BE(&image[0x0A06 + 3 * 5], 12345 * 8 + 1);
  DecodeRicSourceTables(*cp);
  auto& f = cp->fields;
  f.cpbPsd_Capcode[5] = "2097152";
  f.cplPsd_Folder_Enable = {1, 2, 3, 4};
  f.alertMode[0] = 4;
  EXPECT_EQ(EncodeRicSourceTables(*cp), kErrCapcodeRange);
  EXPECT_EQ(Read24BE(&image[0x0A06 + 3 * 5]), 12345u * 8 + 1);
  // The other fields are still written.
  EXPECT_EQ(image[0x0B8C], 1);
  EXPECT_EQ(image[0x0B8F], 4);
  EXPECT_EQ(image[kAttrOffset] & 0x07, 4);
}

TEST(RicSourceCodec, RandomisedRoundTripIsStableAndTouchesOnlyItsRegion) {
  // The fixed seed repeats the same bytes on every run. Runs cycle through the four fixture kinds,
  // and the first three bytes keep the fixture's values.
  std::mt19937 random(7351);
  std::uniform_int_distribution<int> byte(0, 255);
  for (int run = 0; run < 20; ++run) {
    auto cp = test::MakeFixtureCodeplug(test::kAllFixtureKinds[run % 4]);
    ImageBytes& image = cp->image.bytes;
    for (std::size_t at = 0x0003; at < kImageSize; ++at) {
      image[at] = static_cast<std::uint8_t>(byte(random));
    }
    const ImageBytes original = image;

    DecodeRicSourceTables(*cp);
    EXPECT_EQ(EncodeRicSourceTables(*cp), kOk);
    const ImageBytes once = image;
    for (std::size_t at = 0; at < kImageSize; ++at) {
      // Bytes outside 0x0A00-0x0F8F must be left exactly as they were.
      if (at < 0x0A00 || at >= kRegionEnd) {
        ASSERT_EQ(image[at], original[at]) << "run " << run << " at " << std::hex << at;
      }
    }
    // Folder mask and attributes carry every bit; a RIC entry keeps its bytes unless its flags
    // are 0 (an empty entry, written as zeros).
    for (std::size_t at = 0x0B8C; at < kRegionEnd; ++at) {
      ASSERT_EQ(image[at], original[at]) << std::hex << at;
    }
    // Entries 0-129 fill 0x0A06-0x0B8B. A random 24-bit value holds a capcode of at most 2097151,
    // so no entry trips the range check and the encode returns kOk.
    for (std::size_t entry = 0; entry < 130; ++entry) {
      const std::size_t at = 0x0A06 + 3 * entry;
      const std::uint32_t stored = Read24BE(&original[at]);
      EXPECT_EQ(Read24BE(&image[at]), (stored & 7) == 0 ? 0 : stored) << entry;
    }
    EXPECT_EQ(image[0x0A02], original[0x0A02] & 0x7F);
    EXPECT_EQ(image[0x0A05], original[0x0A05] & 0x7F);

    // A second decode and encode must reproduce the first output, so the codec reaches a fixed
    // point after one pass.
    DecodeRicSourceTables(*cp);
    EXPECT_EQ(EncodeRicSourceTables(*cp), kOk);
    EXPECT_EQ(image, once) << "run " << run;
  }
}

}  // namespace
}  // namespace k7
