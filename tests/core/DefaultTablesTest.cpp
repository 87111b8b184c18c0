// The built-in tables written on file save: chosen by the prompt character set, copied whole to
// the charset menu table and the upper area, and carrying the upper directory.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "codeplug/DefaultTables.h"
#include "common/ErrorCodes.h"
#include "fixtures/CodeplugFixtures.h"

namespace k7 {
namespace {

// The menu table starts at 0x0912, and the upper area starts at 0x8200, where pager block 2 ends.
constexpr std::uint32_t kMenu = 0x0912;
constexpr std::uint32_t kUpper = 0x8200;

// Each case calls SetUp() again to rebuild the Basic fixture, so no case sees the tables an
// earlier case wrote.
class DefaultTablesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    cp.image.bytes = test::MakeFixture(test::FixtureKind::Basic);
    ASSERT_EQ(LoadAddressMap(cp.image.bytes[1], cp.map), kOk);
  }

  // Copies n bytes from offset, with no bounds check; offset + n must stay within the image.
  std::vector<std::uint8_t> Bytes(std::uint32_t offset, std::size_t n) const {
    return {cp.image.bytes.begin() + offset, cp.image.bytes.begin() + offset + n};
  }

  Codeplug cp;
};

TEST_F(DefaultTablesTest, CharacterSetChoosesThePair) {
  struct Case {
    std::uint16_t characterSet;
    std::uint8_t bracket;  // pager code of "[" at 0x0915
    std::uint16_t checkWord;
    std::uint16_t upperChecksum;
  };
  // Only character set 1 selects the second pair. The values 0, 2 and 0xFFFF all give the same
  // bytes as 0, so any other value falls back to the standard pair. 0x09FE is index 236 of the
  // menu table, where its check word lies, and 0xFFFE holds the upper area's checksum.
  const std::vector<Case> cases = {{0, 0x5B, 0xEB10, 0x5906},
                                   {1, 0x7F, 0x518B, 0x3406},
                                   {2, 0x5B, 0xEB10, 0x5906},
                                   {0xFFFF, 0x5B, 0xEB10, 0x5906}};
  for (const Case& c : cases) {
    SetUp();
    cp.fields.cpbDis_Character_set = c.characterSet;
    WriteDefaultTables(cp);
    EXPECT_EQ(cp.image.bytes[0x0915], c.bracket) << c.characterSet;
    EXPECT_EQ(ReadWordLE(&cp.image.bytes[0x09FE]), c.checkWord) << c.characterSet;
    EXPECT_EQ(ReadWordLE(&cp.image.bytes[0xFFFE]), c.upperChecksum) << c.characterSet;
  }
}

TEST_F(DefaultTablesTest, MenuTableBytes) {
  // These 18 bytes sit at menu indices 218..235, just before the check word, and are the same in
  // both pairs.
  const std::vector<std::uint8_t> directory = {0x00, 0x9A, 0x00, 0x2B, 0x00, 0xC5,
                                               0x00, 0x3A, 0x00, 0x9A, 0x00, 0x00,
                                               0x00, 0xFF, 0x00, 0x01, 0x01, 0x00};
  struct Case {
    std::uint16_t characterSet;
    std::vector<std::uint8_t> head;  // national codes, the space, the flag byte
  };
  // Indices 0..14 hold the 13 national codes, a space (0x20) and the flag byte, which is 0x00 for
  // the standard pair and 0x10 for the other.
  const std::vector<Case> cases = {
      {0,
       {0x23, 0x24, 0x40, 0x5B, 0x5C, 0x5D, 0x5E, 0x5F, 0x60, 0x7B, 0x7C, 0x7D, 0x7E, 0x20, 0x00}},
      {1,
       {0x23, 0x24, 0x40, 0x7F, 0x8E, 0x92, 0x5E, 0x5F, 0x60, 0x99, 0x9D, 0x9F, 0xA0, 0x20, 0x10}},
  };
  for (const Case& c : cases) {
    SetUp();
    cp.fields.cpbDis_Character_set = c.characterSet;
    WriteDefaultTables(cp);
    EXPECT_EQ(Bytes(kMenu, 15), c.head) << c.characterSet;
    EXPECT_EQ(Bytes(0x09EC, 18), directory) << c.characterSet;
  }
}

TEST_F(DefaultTablesTest, UpperAreaBytes) {
  struct Case {
    std::uint16_t characterSet;
    std::vector<std::uint8_t> national;  // 0xFF3E: 13 characters and a space, big-endian
  };
  // The two sets differ only in the 4th to 6th and the 10th to 13th characters. The rest, and the
  // fixed bytes at 0x9980 and 0xFFF8, are the same for both.
  const std::vector<Case> cases = {
      {0, {0x00, 0x23, 0x00, 0x24, 0x00, 0x40, 0x00, 0x5B, 0x00, 0x5C, 0x00, 0x5D, 0x00, 0x5E,
           0x00, 0x5F, 0x00, 0x60, 0x00, 0x7B, 0x00, 0x7C, 0x00, 0x7D, 0x00, 0x7E, 0x00, 0x20}},
      {1, {0x00, 0x23, 0x00, 0x24, 0x00, 0x40, 0x00, 0xC4, 0x00, 0xD6, 0x00, 0xDC, 0x00, 0x5E,
           0x00, 0x5F, 0x00, 0x60, 0x00, 0xE4, 0x00, 0xF6, 0x00, 0xFC, 0x00, 0xDF, 0x00, 0x20}},
  };
  for (const Case& c : cases) {
    SetUp();
    cp.fields.cpbDis_Character_set = c.characterSet;
    WriteDefaultTables(cp);
    EXPECT_EQ(Bytes(0xFF3E, 28), c.national) << c.characterSet;
    EXPECT_EQ(Bytes(0x9980, 7), (std::vector<std::uint8_t>{'5', '1', '5', '1', '5', '1', 0}));
    EXPECT_EQ(Bytes(0xFFF8, 6), (std::vector<std::uint8_t>{0x41, 0x32, 0x41, 0x40, 0x41, 0x40}));
    // Everything from 0x8200 up to 0x997F must be zero in both pairs.
    const auto low = Bytes(kUpper, 0x9980 - kUpper);
    EXPECT_TRUE(std::all_of(low.begin(), low.end(), [](std::uint8_t b) { return b == 0; }));
  }
}

// The pairs differ only in the national characters, the flag byte, the check words and
// whatever lies from 0x9A09 on.
TEST_F(DefaultTablesTest, PairsDifferOnlyWhereTheyMay) {
  const DefaultTablePair& standard = DefaultTablesFor(0);
  const DefaultTablePair& german = DefaultTablesFor(kGermanCharacterSet);
  for (std::size_t i = 0; i < kCharsetMenuTableSize; ++i) {
    // Indices 0..14 (the head) and 236 onward (the check word) may differ. Every index in between
    // must match.
    const bool may = i <= 14 || i >= 236;
    if (!may) {
      EXPECT_EQ(standard.charsetMenu[i], german.charsetMenu[i]) << i;
    }
  }
  for (std::size_t i = 0; i < kUpperAreaTableSize; ++i) {
    if (kUpper + i < 0x9A09) {
      EXPECT_EQ(standard.upperArea[i], german.upperArea[i]) << i;
    }
  }
  // The pairs must still differ somewhere, so the same table cannot be served for both.
  EXPECT_NE(standard.charsetMenu, german.charsetMenu);
  EXPECT_NE(standard.upperArea, german.upperArea);
}

TEST_F(DefaultTablesTest, CopiesBothTablesWholeAndNothingElse) {
  for (std::size_t i = 0; i < kImageSize; ++i) {
    // A pattern that is not constant shows any stray write, including a zero written where the
    // pattern has none.
    cp.image.bytes[i] = static_cast<std::uint8_t>(i * 13 + 5);
  }
  const ImageBytes before = cp.image.bytes;
  cp.fields.cpbDis_Character_set = kGermanCharacterSet;
  WriteDefaultTables(cp);

  const DefaultTablePair& german = DefaultTablesFor(kGermanCharacterSet);
  EXPECT_EQ(Bytes(kMenu, kCharsetMenuTableSize),
            std::vector<std::uint8_t>(german.charsetMenu.begin(), german.charsetMenu.end()));
  EXPECT_EQ(Bytes(kUpper, kUpperAreaTableSize),
            std::vector<std::uint8_t>(german.upperArea.begin(), german.upperArea.end()));
  // Bytes before the menu table, and from 0x0A00 up to the upper area, must be left as they were.
  EXPECT_TRUE(std::equal(before.begin(), before.begin() + kMenu, cp.image.bytes.begin()));
  EXPECT_TRUE(std::equal(before.begin() + 0x0A00, before.begin() + kUpper,
                         cp.image.bytes.begin() + 0x0A00));
}

TEST_F(DefaultTablesTest, ReloadedMapTakesTheUpperStarts) {
  // The upper starts are read back from the image after the tables are written: blocks A and B
  // share 0x9A00, then C is at 0xC500 and D at 0xFF00.
  WriteDefaultTables(cp);
  AddressMap map;
  BlockVariables blocks;
  ASSERT_EQ(LoadAddressMap(cp.image.bytes[1], map), kOk);
  ASSERT_EQ(LoadBlockDirectory(cp.image.bytes, map, blocks), kOk);
  EXPECT_EQ(map[MapEntry::cpbZel_Upper_Block_A], 0x9A00);
  EXPECT_EQ(map[MapEntry::cpbZel_Upper_Block_B], 0x9A00);
  EXPECT_EQ(map[MapEntry::cpbZel_Upper_Block_C], 0xC500);
  EXPECT_EQ(map[MapEntry::cpbZel_Upper_Block_D], 0xFF00);
}

}  // namespace
}  // namespace k7
