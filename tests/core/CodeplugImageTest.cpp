// The image layout rules applied at encode: page-rounded block lengths, chained prompt-block
// starts, the fixed fills of block 1 and the clearing of a block.

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "codeplug/CodeplugImage.h"
#include "common/ErrorCodes.h"

namespace k7 {
namespace {

// Reads the little-endian word at offset and at the byte after it, so offset must leave room for
// both bytes in the image.
std::uint16_t WordAt(const ImageBytes& image, std::uint16_t offset) {
  return ReadWordLE(&image[offset]);
}

// Block 2 starts 0x0A00 and is 30720 (0x7800) bytes long, so it ends at 0x8200; block 1 is the
// 2048 bytes from 0.
TEST(CodeplugImageLayout, PagerBlocksCoverTheirRanges) {
  EXPECT_EQ(kPagerBlock1.offset, 0x0000u);
  EXPECT_EQ(kPagerBlock1.size, 2048u);
  EXPECT_EQ(kPagerBlock2.offset, 0x0A00u);
  EXPECT_EQ(kPagerBlock2.end(), 0x8200u);
  EXPECT_EQ(kPagerBlock2.size, 30720u);
}

TEST(CodeplugImageLayout, PageRoundedLengths) {
  struct Case {
    std::uint16_t n;
    std::uint16_t length;
  };
  // Lengths round up to whole 256-byte pages: 0 stays 0, 256 stays 256, 257 becomes 512 and 1058
  // becomes 1280 (five pages). 65280 is the largest multiple of 256 that fits a 16-bit word.
  const std::vector<Case> cases = {{0, 0},       {1, 256},     {256, 256},     {257, 512},
                                   {1058, 1280}, {706, 768},   {17410, 17664}, {4622, 4864},
                                   {1280, 1280}, {1281, 1536}, {65280, 65280}};
  for (const Case& c : cases) EXPECT_EQ(PageRoundedLength(c.n), c.length) << c.n;
}

// The directory at 0x19E0..0x19F7 holds six 4-byte entries, each a little-endian start word and
// then a length word. Filling it with 0x5A first shows that every byte is rewritten. The canned
// and GSM start words come from the image bytes, not from blocks.
TEST(EncodeBlockDirectory, DefaultLayoutKeepsStartsAndWritesTheLengths) {
  ImageBytes image{};
  for (std::size_t offset = 0x19E0; offset < 0x19F8; ++offset) image[offset] = 0x5A;
  image[0x19F0] = 0x00;  // canned start 0x6A00
  image[0x19F1] = 0x6A;
  image[0x19F4] = 0x00;  // GSM start 0x7D00
  image[0x19F5] = 0x7D;
  BlockVariables blocks;
  blocks.cpwZel_Logo_Block_Start = 0x1A00;
  blocks.cpwZel_Folder_Prompt_Block_Start = 0x1F00;
  blocks.cpwZel_Profile_Prompt_Block_Start = 0x2200;
  blocks.cpwZel_Source_Prompt_Block_Start = 0x2500;
  blocks.cpwZel_Canned_Block_Start = 0x6A00;
  blocks.cpwZel_Gsm_Block_Start = 0x7D00;
  // The stale 0x1234 must be replaced by 4864 (0x1300) in both the image and blocks.
  blocks.cpwZel_Canned_Block_Length = 0x1234;  // as decoded; encode replaces it

  EncodeBlockDirectory(image, blocks);

  const std::vector<std::uint8_t> expected = {
      0x00, 0x1A, 0x00, 0x05,  // logo 0x1A00, 1280
      0x00, 0x1F, 0x00, 0x03,  // folder prompts 0x1F00, 768
      0x00, 0x22, 0x00, 0x03,  // profile prompts 0x2200, 768
      0x00, 0x25, 0x00, 0x45,  // source prompts 0x2500, 17664
      0x00, 0x6A, 0x00, 0x13,  // canned 0x6A00, 4864
      0x00, 0x7D, 0x00, 0x05,  // GSM 0x7D00, 1280
  };
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_EQ(image[0x19E0 + i], expected[i]) << "offset 0x" << std::hex << 0x19E0 + i;
  }
  EXPECT_EQ(blocks.cpwZel_Logo_Block_Start, 0x1A00);
  EXPECT_EQ(blocks.cpwZel_Folder_Prompt_Block_Start, 0x1F00);
  EXPECT_EQ(blocks.cpwZel_Profile_Prompt_Block_Start, 0x2200);
  EXPECT_EQ(blocks.cpwZel_Source_Prompt_Block_Start, 0x2500);
  EXPECT_EQ(blocks.cpwZel_Canned_Block_Start, 0x6A00);
  EXPECT_EQ(blocks.cpwZel_Gsm_Block_Start, 0x7D00);
  EXPECT_EQ(blocks.cpwZel_Logo_Block_Length, 1280);
  EXPECT_EQ(blocks.cpwZel_Folder_Prompt_Block_Length, 768);
  EXPECT_EQ(blocks.cpwZel_Profile_Prompt_Block_Length, 768);
  EXPECT_EQ(blocks.cpwZel_Source_Prompt_Block_Length, 17664);
  EXPECT_EQ(blocks.cpwZel_Canned_Block_Length, 4864);
  EXPECT_EQ(blocks.cpwZel_Gsm_Block_Length, 1280);
  // The bytes just before and after the directory stay zero, so the encoder writes exactly 24
  // bytes.
  EXPECT_EQ(image[0x19DF], 0x00);
  EXPECT_EQ(image[0x19F8], 0x00);
}

// The prompt starts already in blocks are overwritten. Each start is the previous start plus the
// previous length: 0x1B00 + 1280 (0x500) = 0x2000, then + 768 gives 0x2300, then + 768 gives
// 0x2600.
TEST(EncodeBlockDirectory, ChainsThePromptStartsFromTheLogoStart) {
  ImageBytes image{};
  image[0x19F0] = 0x34;  // canned start word 0x1234, left as it is
  image[0x19F1] = 0x12;
  BlockVariables blocks;
  blocks.cpwZel_Logo_Block_Start = 0x1B00;
  blocks.cpwZel_Folder_Prompt_Block_Start = 0x4000;
  blocks.cpwZel_Profile_Prompt_Block_Start = 0x4000;
  blocks.cpwZel_Source_Prompt_Block_Start = 0x4000;
  blocks.cpwZel_Canned_Block_Start = 0x5555;
  blocks.cpwZel_Gsm_Block_Start = 0x6666;

  EncodeBlockDirectory(image, blocks);

  EXPECT_EQ(WordAt(image, 0x19E0), 0x1B00);
  EXPECT_EQ(WordAt(image, 0x19E4), 0x2000);
  EXPECT_EQ(WordAt(image, 0x19E8), 0x2300);
  EXPECT_EQ(WordAt(image, 0x19EC), 0x2600);
  // The canned and GSM start words keep what the image held (0x1234 and 0), whatever blocks says;
  // blocks keeps 0x5555 and 0x6666 as well.
  EXPECT_EQ(WordAt(image, 0x19F0), 0x1234);
  EXPECT_EQ(WordAt(image, 0x19F4), 0x0000);
  EXPECT_EQ(blocks.cpwZel_Folder_Prompt_Block_Start, 0x2000);
  EXPECT_EQ(blocks.cpwZel_Profile_Prompt_Block_Start, 0x2300);
  EXPECT_EQ(blocks.cpwZel_Source_Prompt_Block_Start, 0x2600);
  EXPECT_EQ(blocks.cpwZel_Canned_Block_Start, 0x5555);
  EXPECT_EQ(blocks.cpwZel_Gsm_Block_Start, 0x6666);
}

// Only the high bytes are set, because the canned and GSM starts are page-aligned. Given just the
// logo start, the encoder must produce a directory that CheckBlockDirectory accepts.
TEST(EncodeBlockDirectory, EncodedDefaultDirectoryPassesTheCheck) {
  ImageBytes image{};
  image[0x19F1] = 0x6A;  // canned start 0x6A00
  image[0x19F5] = 0x7D;  // GSM start 0x7D00
  BlockVariables blocks;
  blocks.cpwZel_Logo_Block_Start = 0x1A00;
  EncodeBlockDirectory(image, blocks);
  EXPECT_EQ(CheckBlockDirectory(image), kOk);
}

// The 0xAA fill makes any byte the call leaves alone visible. The zeros cover 0x038E..0x07A3 and
// the 0xF3 fill covers 0x07A4..0x07F7, both inclusive. ASSERT stops the loop at the first wrong
// byte rather than reporting hundreds.
TEST(ApplyBlock1FixedFills, WritesZerosThenF3AndNothingElse) {
  ImageBytes image{};
  image.fill(0xAA);
  ApplyBlock1FixedFills(image);
  EXPECT_EQ(image[0x038D], 0xAA);
  for (std::size_t offset = 0x038E; offset <= 0x07A3; ++offset) {
    ASSERT_EQ(image[offset], 0x00) << std::hex << offset;
  }
  for (std::size_t offset = 0x07A4; offset <= 0x07F7; ++offset) {
    ASSERT_EQ(image[offset], 0xF3) << std::hex << offset;
  }
  EXPECT_EQ(image[0x07F8], 0xAA);
  EXPECT_EQ(image[0x02A9], 0xAA);  // cleared by the option-flags encoder, not here
}

// The cleared span is [0x1F00, 0x1F00 + 768) = [0x1F00, 0x2200), so 0x21FF is its last byte and
// 0x2200 is untouched.
TEST(ClearBlock, ZeroesExactlyTheBlock) {
  ImageBytes image{};
  image.fill(0x77);
  ClearBlock(image, 0x1F00, 768);
  EXPECT_EQ(image[0x1EFF], 0x77);
  EXPECT_EQ(image[0x1F00], 0x00);
  EXPECT_EQ(image[0x21FF], 0x00);
  EXPECT_EQ(image[0x2200], 0x77);
}

// 0xFF00 + 0xFFFF runs far past the last index 0xFFFF. The call must clear only up to the end of
// the image and write nothing beyond it.
TEST(ClearBlock, StopsAtTheEndOfTheImage) {
  ImageBytes image{};
  image.fill(0x77);
  ClearBlock(image, 0xFF00, 0xFFFF);
  EXPECT_EQ(image[0xFEFF], 0x77);
  EXPECT_EQ(image[0xFF00], 0x00);
  EXPECT_EQ(image[0xFFFF], 0x00);
}

}  // namespace
}  // namespace k7
