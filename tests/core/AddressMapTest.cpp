// The address map: the built-in offset table, the model bytes it loads for, and the ten entries
// that follow the block starts stored in the image.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "codeplug/AddressMap.h"
#include "common/ErrorCodes.h"

namespace k7 {
namespace {

// The table row that an entry names: the enum values are table indexes.
constexpr std::size_t Index(MapEntry entry) { return static_cast<std::size_t>(entry); }

// Writes the word in little-endian order at a byte offset of the image.
void PutWord(ImageBytes& image, std::uint16_t offset, std::uint16_t value) {
  WriteWordLE(&image[offset], value);
}

// A codeplug whose block directory and upper directory hold the values the program writes.
ImageBytes DefaultLayoutImage() {
  ImageBytes image{};
  // Offset 1 holds the model code (its table row sits at 0x0001), and 0x01 is one of the accepted
  // model bytes.
  image[1] = 0x01;
  // Start and length pairs from 0x19E0. Each start plus its length gives the next start: 0x1A00 +
  // 1280 = 0x1F00, 0x1F00 + 768 = 0x2200, 0x2200 + 768 = 0x2500, 0x2500 + 17664 = 0x6A00, 0x6A00 +
  // 4864 = 0x7D00, and 0x7D00 + 1280 = 0x8200, where the upper area begins.
  const std::uint16_t directory[] = {0x1A00, 1280,  0x1F00, 768,  0x2200, 768,
                                     0x2500, 17664, 0x6A00, 4864, 0x7D00, 1280};
  for (std::size_t i = 0; i < std::size(directory); ++i) {
    PutWord(image, static_cast<std::uint16_t>(0x19E0 + 2 * i), directory[i]);
  }
  // Starts of upper blocks B, C, A and D at 0x09EC, 0x09F0, 0x09F4 and 0x09F8, each followed by a
  // word. Added to its start, B's word reaches C (0x9A00 + 0x2B00 = 0xC500), C's reaches D (0xC500
  // + 0x3A00 = 0xFF00), and D's reaches 0x10000.
  const std::uint16_t upper[] = {0x9A00, 0x2B00, 0xC500, 0x3A00, 0x9A00, 0, 0xFF00, 0x0100};
  for (std::size_t i = 0; i < std::size(upper); ++i) {
    PutWord(image, static_cast<std::uint16_t>(0x09EC + 2 * i), upper[i]);
  }
  return image;
}

// Uses EXPECT rather than ASSERT because a gtest ASSERT cannot return from a function that returns
// a value. A failed load is recorded, and the map is still returned.
AddressMap LoadedMap() {
  AddressMap map;
  EXPECT_EQ(LoadAddressMap(0x01, map), kOk);
  return map;
}

// The enum and the table agree in size, with the first entry at row 0 and the upper checksum at
// row 370.
TEST(AddressMapTable, Holds371EntriesInTableOrder) {
  EXPECT_EQ(kMapEntryCount, 371u);
  EXPECT_EQ(FieldOffsetTable.size(), 371u);
  EXPECT_EQ(Index(MapEntry::cpbZel_Id_Byte0), 0u);
  EXPECT_EQ(Index(MapEntry::cpwZel_Upper_Checksum), 370u);
}

TEST(AddressMapTable, SampleRowsMatchTheirFieldsAndOffsets) {
  struct Row {
    MapEntry entry;
    std::size_t index;
    std::uint16_t offset;
  };
  const std::vector<Row> rows = {
      {MapEntry::cpbZel_Id_Byte0, 0, 0x0000},
      {MapEntry::cpbZel_Model_Code, 1, 0x0001},
      {MapEntry::cpbZel_Sp_Freq_Pll_R, 8, 0x0012},
      {MapEntry::cpbPsd_Source_Type_Folder, 28, 0x002E},
      {MapEntry::cpb_Field_038E, 50, 0x038E},
      {MapEntry::cpb_Field_07A4, 51, 0x07A4},
      {MapEntry::cpwZel_Block1_Checksum, 75, 0x07FE},
      {MapEntry::cpbZel_Charset_Menu_Table, 90, 0x0912},
      {MapEntry::cpb_Field_0920, 91, 0x0920},
      {MapEntry::cpwZel_Upper_Block_B_Start, 122, 0x09EC},
      {MapEntry::cpwZel_Upper_Block_A_Start, 126, 0x09F4},
      {MapEntry::cpbPsd_Capcode, 138, 0x0A06},
      {MapEntry::cpwMpc_Source_Alert_Attr, 142, 0x0B90},
      {MapEntry::GSM_SMS_Spam_Filter_Func_Enable, 184, 0x17E8},
      {MapEntry::_2nd_GSM_ACK_Server_IP_Address, 228, 0x1907},
      {MapEntry::_2nd_GSM_ACK_Server_Port_Number, 229, 0x1916},
      {MapEntry::cpwZel_Logo_Block_Start, 231, 0x19E0},
      {MapEntry::cpwZel_Gsm_Block_Length, 242, 0x19F6},
      {MapEntry::cpwZel_Block2_Checksum, 246, 0x19FE},
      {MapEntry::cpbZel_Logo_Block, 247, 0x1A00},
      {MapEntry::cpbZel_Folder_Prompt_Block, 248, 0x1F00},
      {MapEntry::cpbZel_Profile_Prompt_Block, 249, 0x2200},
      {MapEntry::cpbZel_Source_Prompt_Block, 250, 0x2500},
      {MapEntry::cpbZel_Canned_Block, 251, 0x6A00},
      {MapEntry::cpbZel_Gsm_Block, 252, 0x7D00},
      {MapEntry::GSM_CAN_Message_Content, 282, 0x7F4F},
      {MapEntry::GPRS_Connect_Message, 283, 0x8099},
      {MapEntry::_2rd_GPRS_Received_Server_IP_Address, 288, 0x818F},
      {MapEntry::cpwFma_Customer_ACK_Leading_Code, 294, 0x81C0},
      {MapEntry::cpbFma_Customer_ACK_Mode_Selete, 295, 0x81CE},
      {MapEntry::cpwZel_Gsm_Block_Checksum, 314, 0x81FE},
      {MapEntry::cpbZel_Upper_Area, 315, 0x8200},
      {MapEntry::cpbZel_Upper_Block_A, 322, 0x9A00},
      {MapEntry::cpbZel_Upper_Block_B, 323, 0x9A00},
      {MapEntry::cpbZel_Upper_Block_C, 324, 0xC500},
      {MapEntry::cpbZel_Upper_Block_D, 325, 0xFF00},
      {MapEntry::cpb_Field_FF05, 327, 0xFF05},
      {MapEntry::cpb_Field_FF04, 328, 0xFF04},
      {MapEntry::cpb_Field_FF06, 329, 0xFF06},
      {MapEntry::cpbZel_GPRS_Connect_Flags, 361, 0xFF58},
      {MapEntry::cpb_Field_FF5F, 366, 0xFF5F},
      {MapEntry::cpwZel_Upper_Checksum, 370, 0xFFFE},
  };
  // Checks both that the enum value is the stated row and that the row holds the stated offset.
  for (const Row& row : rows) {
    EXPECT_EQ(Index(row.entry), row.index);
    EXPECT_EQ(FieldOffsetTable[row.index], row.offset) << "entry " << row.index;
  }
}

// The table follows the enum order, not the offset order: FF05 at row 327 comes before FF04 at row
// 328. No lookup may assume the offsets are sorted.
TEST(AddressMapTable, KeepsTheTableOrderWhereOffsetsStepBack) {
  EXPECT_GT(FieldOffsetTable[Index(MapEntry::cpb_Field_FF05)],
            FieldOffsetTable[Index(MapEntry::cpb_Field_FF04)]);
  EXPECT_FALSE(std::is_sorted(FieldOffsetTable.begin(), FieldOffsetTable.end()));
}

// Tries all 256 bytes. Each accepted model yields exactly the built-in offsets, and each other
// byte yields kErrBadIdentity.
TEST(LoadAddressMap, AcceptsExactlyTheKnownModelBytes) {
  const std::set<int> accepted = {0x01, 0x02, 0x03, 0x04, 0x09, 0x0A, 0x0B, 0x0C, 0x20,
                                  0x41, 0x42, 0x43, 0x44, 0x49, 0x4A, 0x4B, 0x4C, 0x51,
                                  0x52, 0x53, 0x54, 0x59, 0x5A, 0x5B, 0x5C};
  for (int model = 0; model < 256; ++model) {
    AddressMap map;
    const int result = LoadAddressMap(static_cast<std::uint8_t>(model), map);
    if (accepted.count(model)) {
      EXPECT_EQ(result, kOk) << "model " << model;
      EXPECT_EQ(map.offsets, FieldOffsetTable) << "model " << model;
    } else {
      EXPECT_EQ(result, kErrBadIdentity) << "model " << model;
    }
  }
}

// Each byte sits just outside a run of accepted ones, for example 0x05 after 0x01 to 0x04, 0x08
// before 0x09, and 0x1F and 0x21 around 0x20.
TEST(LoadAddressMap, RefusesNeighboursOfTheAcceptedRanges) {
  for (const std::uint8_t model : {0x00, 0x05, 0x08, 0x0D, 0x10, 0x1F, 0x21, 0x40, 0x45, 0x48, 0x4D,
                                   0x50, 0x55, 0x58, 0x5D, 0x60, 0xFF}) {
    AddressMap map;
    EXPECT_EQ(LoadAddressMap(model, map), kErrBadIdentity) << int{model};
  }
}

// A failed load must not reset the map. The canned entry is changed first so that an untouched map
// can be told from a fresh one. 0x5D is one past the accepted 0x5C.
TEST(LoadAddressMap, RefusalLeavesAnEarlierMapAlone) {
  AddressMap map = LoadedMap();
  map[MapEntry::cpbZel_Canned_Block] = 0x6B00;
  const AddressMap before = map;
  EXPECT_EQ(LoadAddressMap(0x5D, map), kErrBadIdentity);
  EXPECT_EQ(map, before);
}

// With the default directory, the ten image-held entries equal their built-in offsets, so the
// loaded map matches the table row for row.
TEST(LoadBlockDirectory, DefaultLayoutKeepsEveryBuiltInOffset) {
  AddressMap map = LoadedMap();
  BlockVariables blocks;
  ASSERT_EQ(LoadBlockDirectory(DefaultLayoutImage(), map, blocks), kOk);
  EXPECT_EQ(map.offsets, FieldOffsetTable);
  EXPECT_EQ(blocks.cpwZel_Logo_Block_Start, 0x1A00);
  EXPECT_EQ(blocks.cpwZel_Folder_Prompt_Block_Start, 0x1F00);
  EXPECT_EQ(blocks.cpwZel_Profile_Prompt_Block_Start, 0x2200);
  EXPECT_EQ(blocks.cpwZel_Source_Prompt_Block_Start, 0x2500);
  EXPECT_EQ(blocks.cpwZel_Canned_Block_Start, 0x6A00);
  EXPECT_EQ(blocks.cpwZel_Gsm_Block_Start, 0x7D00);
  EXPECT_EQ(blocks.cpwZel_Upper_Block_A_Start, 0x9A00);
  EXPECT_EQ(blocks.cpwZel_Upper_Block_B_Start, 0x9A00);
  EXPECT_EQ(blocks.cpwZel_Upper_Block_C_Start, 0xC500);
  EXPECT_EQ(blocks.cpwZel_Upper_Block_D_Start, 0xFF00);
  // Lengths are the block-2 decoder's to load.
  EXPECT_EQ(blocks.cpwZel_Logo_Block_Length, 0);
  EXPECT_EQ(blocks.cpwZel_Canned_Block_Length, 0);
}

// The new starts still chain with the default lengths: canned 0x1A00 + 4864 = 0x2D00 (logo), +
// 1280 = 0x3200, + 768 = 0x3500, + 768 = 0x3800, + 17664 = 0x7D00 (GSM). The upper starts are
// arbitrary values and are still taken as given.
TEST(LoadBlockDirectory, TakesTheTenImageHeldEntriesFromTheImage) {
  // Canned block first, the logo and prompt blocks after it; odd upper starts.
  ImageBytes image = DefaultLayoutImage();
  PutWord(image, 0x19F0, 0x1A00);  // canned
  PutWord(image, 0x19E0, 0x2D00);  // logo
  PutWord(image, 0x19E4, 0x3200);  // folder prompts
  PutWord(image, 0x19E8, 0x3500);  // profile prompts
  PutWord(image, 0x19EC, 0x3800);  // source prompts
  PutWord(image, 0x09F4, 0x1111);  // upper A
  PutWord(image, 0x09EC, 0x2222);  // upper B
  PutWord(image, 0x09F0, 0x3333);  // upper C
  PutWord(image, 0x09F8, 0x4444);  // upper D
  AddressMap map = LoadedMap();
  BlockVariables blocks;
  ASSERT_EQ(LoadBlockDirectory(image, map, blocks), kOk);

  struct Held {
    MapEntry entry;
    std::uint16_t value;
    std::uint16_t variable;
  };
  const std::vector<Held> held = {
      {MapEntry::cpbZel_Logo_Block, 0x2D00, blocks.cpwZel_Logo_Block_Start},
      {MapEntry::cpbZel_Folder_Prompt_Block, 0x3200, blocks.cpwZel_Folder_Prompt_Block_Start},
      {MapEntry::cpbZel_Profile_Prompt_Block, 0x3500, blocks.cpwZel_Profile_Prompt_Block_Start},
      {MapEntry::cpbZel_Source_Prompt_Block, 0x3800, blocks.cpwZel_Source_Prompt_Block_Start},
      {MapEntry::cpbZel_Canned_Block, 0x1A00, blocks.cpwZel_Canned_Block_Start},
      {MapEntry::cpbZel_Gsm_Block, 0x7D00, blocks.cpwZel_Gsm_Block_Start},
      {MapEntry::cpbZel_Upper_Block_A, 0x1111, blocks.cpwZel_Upper_Block_A_Start},
      {MapEntry::cpbZel_Upper_Block_B, 0x2222, blocks.cpwZel_Upper_Block_B_Start},
      {MapEntry::cpbZel_Upper_Block_C, 0x3333, blocks.cpwZel_Upper_Block_C_Start},
      {MapEntry::cpbZel_Upper_Block_D, 0x4444, blocks.cpwZel_Upper_Block_D_Start},
  };
  // The ten held rows are collected, so the loop below checks that each of the other 361 entries
  // keeps its table offset.
  std::set<std::size_t> held_indexes;
  for (const Held& h : held) {
    EXPECT_EQ(map[h.entry], h.value) << Index(h.entry);
    EXPECT_EQ(h.variable, h.value) << Index(h.entry);
    held_indexes.insert(Index(h.entry));
  }
  for (std::size_t i = 0; i < kMapEntryCount; ++i) {
    if (!held_indexes.count(i)) {
      EXPECT_EQ(map.offsets[i], FieldOffsetTable[i]) << "entry " << i;
    }
  }
}

TEST(LoadBlockDirectory, GsmStartWordIsOnlyRecorded) {
  // Its fields are reached at fixed offsets, so an odd word neither refuses nor moves them.
  ImageBytes image = DefaultLayoutImage();
  PutWord(image, 0x19F4, 0x0000);
  PutWord(image, 0x19F6, 0x0000);
  AddressMap map = LoadedMap();
  BlockVariables blocks;
  ASSERT_EQ(LoadBlockDirectory(image, map, blocks), kOk);
  // The map records the zero start, yet a GSM field keeps its built-in offset of 0x7D08.
  EXPECT_EQ(map[MapEntry::cpbZel_Gsm_Block], 0x0000);
  EXPECT_EQ(map[MapEntry::cpbZel_In_Range_RX_GPRS], 0x7D08);
}

TEST(LoadBlockDirectory, AcceptsStoredLengthsWithinTheBlock) {
  struct Case {
    std::string what;
    std::uint16_t word;
    std::uint16_t value;
  };
  // Logo lengths 4 and 1024 pass, while 0 and 2 are refused below. The prompt length words at
  // 0x19E6 and 0x19EA are not read, so even 0xFFFF passes.
  const std::vector<Case> cases = {
      {"shorter logo length", 0x19E2, 1024},
      {"smallest logo length", 0x19E2, 4},
      {"smallest canned length", 0x19F2, 4},
      {"odd prompt length words are not read", 0x19E6, 0xFFFF},
  };
  for (const Case& c : cases) {
    ImageBytes image = DefaultLayoutImage();
    PutWord(image, c.word, c.value);
    AddressMap map = LoadedMap();
    BlockVariables blocks;
    EXPECT_EQ(LoadBlockDirectory(image, map, blocks), kOk) << c.what;
  }
}

TEST(LoadBlockDirectory, RefusesBlocksThatLeaveTheirAreaOrOverlap) {
  struct Case {
    std::string what;
    std::uint16_t word;
    std::uint16_t value;
  };
  // Worked cases: logo length 1281 ends at 0x1A00 + 0x501 = 0x1F01, one byte into the folder
  // prompts. Canned length 0x1400 ends at 0x7E00, past the GSM start 0x7D00. Source prompts at
  // 0x2600 end at 0x2600 + 17664 = 0x6B00, past the canned start 0x6A00.
  const std::vector<Case> cases = {
      {"canned start moved onto the GSM block", 0x19F0, 0x6B00},
      {"canned start on the GSM block", 0x19F0, 0x7D00},
      {"logo start in block 1", 0x19E0, 0x0000},
      {"logo start over the block-2 trailer", 0x19E0, 0x19F8},
      {"logo block past the end of the image", 0x19E0, 0xFF00},
      {"folder prompts in the upper area", 0x19E4, 0x8200},
      {"profile prompts on the folder prompts", 0x19E8, 0x1F00},
      {"profile prompts overlapping by one page", 0x19E8, 0x2100},
      {"source prompts running into the canned block", 0x19EC, 0x2600},
      {"logo length 0", 0x19E2, 0},
      {"logo length 2", 0x19E2, 2},
      {"logo length into the folder prompts", 0x19E2, 1281},
      {"logo length past the image", 0x19E2, 0xFFFF},
      {"canned length 0", 0x19F2, 0},
      {"canned length into the GSM block", 0x19F2, 0x1400},
  };
  for (const Case& c : cases) {
    ImageBytes image = DefaultLayoutImage();
    PutWord(image, c.word, c.value);
    AddressMap map = LoadedMap();
    BlockVariables blocks;
    // Preset so that the check can see a refusal leave the caller's block variables unwritten. The
    // logo start is likewise expected to stay 0.
    blocks.cpwZel_Canned_Block_Start = 0x6A00;
    EXPECT_EQ(LoadBlockDirectory(image, map, blocks), kErrInvalidCodeplug) << c.what;
    // A refusal leaves the map at the built-in offsets: no entry taken from the image survives a
    // failed load.
    EXPECT_EQ(map.offsets, FieldOffsetTable) << c.what;
    EXPECT_EQ(blocks.cpwZel_Canned_Block_Start, 0x6A00) << c.what;
    EXPECT_EQ(blocks.cpwZel_Logo_Block_Start, 0) << c.what;
  }
}

TEST(LoadBlockDirectory, RefusesPromptBlocksOutOfTheirChain) {
  // Folder and profile prompts swapped: no overlap, but a save would write the directory back
  // chained from the logo while the blocks stay where they are.
  ImageBytes image = DefaultLayoutImage();
  PutWord(image, 0x19E4, 0x2200);
  PutWord(image, 0x19E8, 0x1F00);
  AddressMap map = LoadedMap();
  BlockVariables blocks;
  EXPECT_EQ(LoadBlockDirectory(image, map, blocks), kErrInvalidCodeplug);
}

// In an all-zero image the logo start is 0, which the refusal cases above also turn down.
TEST(LoadBlockDirectory, RefusesAnEmptyDirectory) {
  AddressMap map = LoadedMap();
  BlockVariables blocks;
  EXPECT_EQ(LoadBlockDirectory(ImageBytes{}, map, blocks), kErrInvalidCodeplug);
}

// The two zeroed words are the unread prompt lengths, so the first load passes. The encoder then
// writes the directory from the block variables, and the reload must give back the default layout.
TEST(LoadBlockDirectory, ReloadAfterEncodingKeepsTheDefaultLayout) {
  ImageBytes image = DefaultLayoutImage();
  PutWord(image, 0x19E6, 0);
  PutWord(image, 0x19EA, 0);
  AddressMap map = LoadedMap();
  BlockVariables blocks;
  ASSERT_EQ(LoadBlockDirectory(image, map, blocks), kOk);
  // Rewrites the directory in the image from the loaded block variables. The reload below reads
  // only what this writes.
  EncodeBlockDirectory(image, blocks);
  AddressMap reloaded = LoadedMap();
  BlockVariables reloaded_blocks;
  ASSERT_EQ(LoadBlockDirectory(image, reloaded, reloaded_blocks), kOk);
  EXPECT_EQ(reloaded.offsets, FieldOffsetTable);
  EXPECT_EQ(reloaded[MapEntry::cpbZel_Upper_Block_B], 0x9A00);
  EXPECT_EQ(reloaded[MapEntry::cpbZel_Upper_Block_C], 0xC500);
  EXPECT_EQ(reloaded[MapEntry::cpbZel_Upper_Block_A], 0x9A00);
  EXPECT_EQ(reloaded[MapEntry::cpbZel_Upper_Block_D], 0xFF00);
}

}  // namespace
}  // namespace k7
