// The logo, prompt and canned blocks: decode from the image, encode back, and stay inside the
// blocks whatever lengths, offsets and counts the image holds.

#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "codeplug/BlockCodec.h"
#include "codeplug/Checksum.h"
#include "common/ErrorCodes.h"
#include "fixtures/CodeplugFixtures.h"

namespace k7 {
namespace {

// These are the block offsets that the directory test below lists from 0x19E0. kBlocksEnd is the
// sixth entry, the first byte past the five blocks.
constexpr std::uint32_t kLogo = 0x1A00;
constexpr std::uint32_t kFolder = 0x1F00;
constexpr std::uint32_t kProfile = 0x2200;
constexpr std::uint32_t kSource = 0x2500;
constexpr std::uint32_t kCanned = 0x6A00;
constexpr std::uint32_t kCannedLength = 4864;
constexpr std::uint32_t kBlocksEnd = 0x7D00;

class BlockCodecTest : public ::testing::Test {
 protected:
  // Every test starts from the GSM fixture, and looping tests call SetUp again to get a fresh
  // codeplug for each case.
  void SetUp() override { Load(test::MakeFixture(test::FixtureKind::Gsm)); }

  // Load replaces the whole codeplug, then builds the address map from byte 1 of the image and
  // reads the block directory. Both steps must succeed before any decode.
  void Load(ImageBytes image) {
    cp = Codeplug{};
    cp.image.bytes = image;
    ASSERT_EQ(LoadAddressMap(image[1], cp.map), kOk);
    ASSERT_EQ(LoadBlockDirectory(image, cp.map, cp.fields.blocks), kOk);
  }

  void Put(std::uint32_t offset, std::string_view bytes) {
    std::copy(bytes.begin(), bytes.end(), Bytes().begin() + offset);
  }
  void PutWord(std::uint32_t offset, std::uint16_t value) { WriteWordLE(&Bytes()[offset], value); }
  std::uint16_t Word(std::uint32_t offset) const { return ReadWordLE(&cp.image.bytes[offset]); }
  ImageBytes& Bytes() { return cp.image.bytes; }

  Codeplug cp;
};

TEST_F(BlockCodecTest, LogoBlockIsKeptWithoutANewLogoAndItsChecksumMended) {
  std::mt19937 random(7);
  // Random bytes leave the stored checksum wrong, so the test shows that encode re-sums the block
  // rather than finding it already valid.
  for (std::uint32_t i = 0; i < 1280; ++i) Bytes()[kLogo + i] = static_cast<std::uint8_t>(random());
  const ImageBytes before = Bytes();
  ASSERT_FALSE(VerifyBlockChecksum(before, kLogo, 1280));

  DecodeVariableBlocks(cp);
  EXPECT_TRUE(std::equal(cp.image.LogoBlockCopy.begin(), cp.image.LogoBlockCopy.end(),
                         before.begin() + kLogo));
  EncodeVariableBlocks(cp);

  // With no pending logo, the first 1278 bytes go back unchanged; only the last two, the checksum,
  // are rewritten.
  EXPECT_TRUE(
      std::equal(before.begin() + kLogo, before.begin() + kLogo + 1278, Bytes().begin() + kLogo));
  EXPECT_TRUE(VerifyBlockChecksum(Bytes(), kLogo, 1280));
  EXPECT_FALSE(cp.image.LogoPending);
}

TEST_F(BlockCodecTest, LogoLengthAboveTheBufferCopiesOnlyTheBuffer) {
  // A logo length of 0xFFFF lies far past the 1280-byte copy.
  PutWord(0x19E2, 0xFFFF);
  Bytes()[kLogo + 1279] = 0x77;
  Bytes()[kLogo + 1280] = 0x88;  // first byte of the folder-prompt block
  cp.image.LogoBlockCopy.fill(0x55);
  DecodeVariableBlocks(cp);
  EXPECT_EQ(cp.fields.blocks.cpwZel_Logo_Block_Length, 0xFFFF);
  // The copy stops at its own last byte, byte 1279, and does not take the 0x88 that starts the
  // next block.
  EXPECT_EQ(cp.image.LogoBlockCopy[1279], 0x77);
}

TEST_F(BlockCodecTest, ShortLogoLengthLeavesTheRestOfTheCopyClear) {
  PutWord(0x19E2, 4);
  Put(kLogo, "\x01\x02\x03\x04\x05");
  // The copy is pre-filled with 0x55 so that a cleared tail shows.
  cp.image.LogoBlockCopy.fill(0x55);
  DecodeVariableBlocks(cp);
  // A length of 4 copies four bytes, and the fifth byte, 0x05, and all that follow read as zero.
  EXPECT_EQ(cp.image.LogoBlockCopy[3], 0x04);
  EXPECT_TRUE(std::all_of(cp.image.LogoBlockCopy.begin() + 4, cp.image.LogoBlockCopy.end(),
                          [](std::uint8_t b) { return b == 0; }));
}

TEST_F(BlockCodecTest, PendingLogoIsWrittenAfterTheMarkAndThenCleared) {
  DecodeVariableBlocks(cp);
  for (std::size_t i = 0; i < kLogoBlockSize; ++i) {
    cp.image.LogoBuffer[i] = static_cast<std::uint8_t>(i * 7 + 1);
  }
  cp.image.LogoPending = true;
  EncodeVariableBlocks(cp);

  // A pending logo is written as two 0x40 bytes, the first 1276 bytes of LogoBuffer and then the
  // checksum: 2 + 1276 + 2 fills the 1280-byte block.
  EXPECT_EQ(Bytes()[kLogo], 0x40);
  EXPECT_EQ(Bytes()[kLogo + 1], 0x40);
  EXPECT_TRUE(std::equal(cp.image.LogoBuffer.begin(), cp.image.LogoBuffer.begin() + 1276,
                         Bytes().begin() + kLogo + 2));
  EXPECT_TRUE(VerifyBlockChecksum(Bytes(), kLogo, 1280));
  EXPECT_FALSE(cp.image.LogoPending);
  EXPECT_EQ(Bytes()[kFolder], 0);  // the folder block's first length byte is its own
}

TEST_F(BlockCodecTest, DirectoryIsRewrittenAndEveryBlockSummed) {
  // Every length word from 0x19E2 to 0x19F6, in steps of four, is set to 256 before the reload.
  for (std::uint32_t word = 0x19E2; word < 0x19F8; word += 4) PutWord(word, 0x0100);
  PutWord(0x19E2, 1280);  // a valid stored logo length for the reload
  Put(kCanned + 1000, "stale");
  Load(Bytes());
  DecodeVariableBlocks(cp);
  EncodeVariableBlocks(cp);

  // After encode, each entry holds its fixed offset and length. Only the five blocks before 0x7D00
  // are summed.
  const std::vector<std::pair<std::uint16_t, std::uint16_t>> directory = {
      {0x1A00, 1280},  {0x1F00, 768},  {0x2200, 768},
      {0x2500, 17664}, {0x6A00, 4864}, {0x7D00, 1280}};
  for (std::size_t i = 0; i < directory.size(); ++i) {
    EXPECT_EQ(Word(0x19E0 + 4 * i), directory[i].first) << i;
    EXPECT_EQ(Word(0x19E2 + 4 * i), directory[i].second) << i;
    if (i < 5) {
      EXPECT_TRUE(VerifyBlockChecksum(Bytes(), directory[i].first, directory[i].second));
    }
  }
  EXPECT_TRUE(VerifyBlock2Checksum(Bytes()));
  // The canned block is cleared over its new length, not the 256 bytes stored before.
  EXPECT_EQ(Bytes()[kCanned + 1000], 0);
}

TEST_F(BlockCodecTest, OverlongPromptLengthDecodesAsTheLongestText) {
  // A length of 30 exceeds the folder maximum of 22, so it decodes as 22, and the next prompt
  // starts 22 bytes on, at HELLO. Prompt 1's length of 5 then puts prompt 2 at +27. A source
  // length of 40 is cut to 33 in the same way.
  Bytes()[kFolder] = 30;
  Bytes()[kFolder + 1] = 5;
  Put(kFolder + 32, std::string(30, 'A'));
  Put(kFolder + 32 + 22, "HELLO");
  Bytes()[kSource] = 40;
  Put(kSource + 512, std::string(40, 'S'));
  DecodeVariableBlocks(cp);

  const PromptFields& f = cp.fields;
  EXPECT_EQ(f.cpbZel_Folder_Prompt_Length[0], 22);
  EXPECT_EQ(TextOf(f.cpbZel_Folder_Prompt_Text[0]), std::string(22, 'A'));
  EXPECT_EQ(f.cpbZel_Folder_Prompt_Offset[0], kFolder + 32);
  EXPECT_EQ(f.cpbZel_Folder_Prompt_Offset[1], kFolder + 32 + 22);
  EXPECT_EQ(TextOf(f.cpbZel_Folder_Prompt_Text[1]), "HELLO");
  EXPECT_EQ(f.cpbZel_Folder_Prompt_Offset[2], kFolder + 32 + 27);
  EXPECT_EQ(f.cpbZel_Source_Prompt_Length[0], 33);
  EXPECT_EQ(TextOf(f.cpbZel_Source_Prompt_Text[0]), std::string(33, 'S'));
  EXPECT_EQ(f.cpbZel_Source_Prompt_Offset[1], kSource + 512 + 33);
}

TEST_F(BlockCodecTest, PromptTextStopsAtItsZeroAndAtItsLength) {
  Bytes()[kProfile] = 6;
  Bytes()[kProfile + 1] = 3;
  // Prompt 0 is 6 bytes long, but its text stops at the zero after AB. Prompt 1 still starts at
  // +38 and takes only its 3 bytes of XYZW.
  Put(kProfile + 32, std::string("AB\0CDE", 6));
  Put(kProfile + 38, "XYZW");
  DecodeVariableBlocks(cp);
  EXPECT_EQ(TextOf(cp.fields.cpbZel_Profile_Prompt_Text[0]), "AB");
  EXPECT_EQ(TextOf(cp.fields.cpbZel_Profile_Prompt_Text[1]), "XYZ");
}

TEST_F(BlockCodecTest, PromptsAreReLaidAfterEveryLengthIsSetTo22) {
  std::uint32_t offset = kFolder + 32;
  std::vector<std::string> texts;
  for (std::size_t i = 0; i < 32; ++i) {
    // The texts are one to seven bytes long, and each is stored with a trailing zero and a length
    // one more than the text.
    texts.push_back("F" + std::string(i % 7, static_cast<char>('a' + i % 26)));
    Bytes()[kFolder + i] = static_cast<std::uint8_t>(texts[i].size() + 1);
    Put(offset, texts[i]);
    offset += static_cast<std::uint32_t>(texts[i].size() + 1);
  }
  DecodeVariableBlocks(cp);
  cp.fields.cpbZel_Folder_Prompt_Length.fill(22);
  cp.fields.cpbZel_Folder_Prompt_Offset.fill(0x1234);  // ignored: offsets follow the lengths
  // Encode lays out the prompts by length, ignoring the offsets, so prompt i starts at kFolder +
  // 32 + 22 * i, zero-padded to 22 bytes. The last one ends at 32 + 32 * 22 = 736, inside the
  // 768-byte block.
  EncodeVariableBlocks(cp);

  for (std::size_t i = 0; i < 32; ++i) {
    EXPECT_EQ(Bytes()[kFolder + i], 22) << i;
    const std::uint32_t text = kFolder + 32 + 22 * static_cast<std::uint32_t>(i);
    std::string expected = texts[i];
    expected.resize(22, '\0');
    EXPECT_EQ(std::string(Bytes().begin() + text, Bytes().begin() + text + 22), expected) << i;
  }
  EXPECT_TRUE(VerifyBlockChecksum(Bytes(), kFolder, 768));

  DecodeVariableBlocks(cp);
  for (std::size_t i = 0; i < 32; ++i) {
    EXPECT_EQ(TextOf(cp.fields.cpbZel_Folder_Prompt_Text[i]), texts[i]) << i;
    EXPECT_EQ(cp.fields.cpbZel_Folder_Prompt_Offset[i], kFolder + 32 + 22 * i) << i;
  }
}

TEST_F(BlockCodecTest, PromptLengthsFromTheEditorAreBoundedOnEncode) {
  DecodeVariableBlocks(cp);
  // These editor values exceed the maxima of the one-byte lengths: 300 must be written as 22 and
  // 0xFFFF as 33.
  cp.fields.cpbZel_Profile_Prompt_Length.fill(300);
  cp.fields.cpbZel_Source_Prompt_Length.fill(0xFFFF);
  for (auto& text : cp.fields.cpbZel_Source_Prompt_Text) SetText(text, std::string(40, 'Q'));
  const ImageBytes before = Bytes();
  EncodeVariableBlocks(cp);

  EXPECT_EQ(Bytes()[kProfile + 31], 22);
  EXPECT_EQ(Bytes()[kSource + 511], 33);
  // 512 texts of 33 bytes end before the checksum word.
  EXPECT_EQ(Bytes()[kSource + 512 + 512 * 33 - 1], 'Q');
  // The 512 * 33 = 16896 text bytes after the 512 length bytes end at offset 17408, below the
  // checksum at 17662.
  EXPECT_EQ(Bytes()[kSource + 512 + 512 * 33], 0);
  EXPECT_TRUE(VerifyBlockChecksum(Bytes(), kSource, 17664));
  // Nothing from the end of the canned block onward is touched.
  EXPECT_TRUE(std::equal(before.begin() + kCanned + kCannedLength, before.end(),
                         Bytes().begin() + kCanned + kCannedLength));
}

TEST_F(BlockCodecTest, CannedCountByteZeroDecodesToOneMessage) {
  // A count byte of 0 still means one message, found at the word at +1. ERR has length 4, counting
  // its zero, and message 1 is empty with length 0.
  Bytes()[kCanned] = 0;
  PutWord(kCanned + 1, kCanned + 3);
  Put(kCanned + 3, std::string("ERR\0NEXT", 8));
  DecodeVariableBlocks(cp);

  const PromptFields& f = cp.fields;
  EXPECT_EQ(f.cpbZel_Canned_Count_Byte, 0);
  EXPECT_EQ(f.cpbZel_Canned_Count, 1);
  EXPECT_EQ(f.cpbZel_Canned_Offset[0], kCanned + 3);
  EXPECT_EQ(TextOf(f.cpbZel_Canned_Text[0]), "ERR");
  EXPECT_EQ(f.cpbZel_Canned_Length[0], 4);
  EXPECT_EQ(TextOf(f.cpbZel_Canned_Text[1]), "");
  EXPECT_EQ(f.cpbZel_Canned_Length[1], 0);
}

TEST_F(BlockCodecTest, CannedBlockIsLaidOutFromCountAndLengths) {
  PromptFields& f = cp.fields;
  DecodeVariableBlocks(cp);
  // With count 3, the header is the count byte plus three offset words, 7 bytes, so the texts
  // start at 0x6A07.
  f.cpbZel_Canned_Count_Byte = 2;
  f.cpbZel_Canned_Count = 3;
  SetText(f.cpbZel_Canned_Text[0], "ERR");
  SetText(f.cpbZel_Canned_Text[1], "Hi");
  SetText(f.cpbZel_Canned_Text[2], "Yo!");
  f.cpbZel_Canned_Length[0] = 4;
  f.cpbZel_Canned_Length[1] = 3;
  f.cpbZel_Canned_Length[2] = 4;
  f.cpbZel_Canned_Offset.fill(0xBEEF);  // ignored
  Put(kCanned + 100, "stale");
  EncodeVariableBlocks(cp);

  // The offsets follow the lengths, not the stored offset values: 0x6A07, then +4 = 0x6A0B, then
  // +3 = 0x6A0E, each little-endian and each text ending in a zero.
  const std::vector<std::uint8_t> expected = {0x02, 0x07, 0x6A, 0x0B, 0x6A, 0x0E, 0x6A, 'E', 'R',
                                              'R',  0x00, 'H',  'i',  0x00, 'Y',  'o',  '!', 0x00};
  EXPECT_EQ(std::vector<std::uint8_t>(Bytes().begin() + kCanned,
                                      Bytes().begin() + kCanned + expected.size()),
            expected);
  // Every byte between the last text and the checksum is zero, including the stale bytes at +100.
  EXPECT_TRUE(std::all_of(Bytes().begin() + kCanned + expected.size(),
                          Bytes().begin() + kCanned + kCannedLength - 2,
                          [](std::uint8_t b) { return b == 0; }));
  EXPECT_TRUE(VerifyBlockChecksum(Bytes(), kCanned, kCannedLength));

  DecodeVariableBlocks(cp);
  EXPECT_EQ(TextOf(f.cpbZel_Canned_Text[2]), "Yo!");
  // Message 1 sits at kCanned + 11: 7 header bytes plus ERR and its zero.
  EXPECT_EQ(f.cpbZel_Canned_Offset[1], kCanned + 11);
}

TEST_F(BlockCodecTest, CannedCountByteAbove32DecodesThirtyThreeMessages) {
  // A count byte of 200 is laid out with 201 offset words, so the texts start 1 + 402 bytes in.
  // Only the first offset is set.
  Bytes()[kCanned] = 200;
  std::uint32_t offset = kCanned + 1 + 2 * 201;
  PutWord(kCanned + 1, static_cast<std::uint16_t>(offset));
  for (int i = 0; i < 40; ++i) {
    const std::string text = "M" + std::to_string(i);
    Put(offset, text);
    offset += static_cast<std::uint32_t>(text.size() + 1);
  }
  DecodeVariableBlocks(cp);
  const PromptFields& f = cp.fields;
  // Decode caps the count at 33 messages and the count byte at 32. Encode then writes a 33-word
  // header, so the first text is at kCanned + 67.
  EXPECT_EQ(f.cpbZel_Canned_Count, 33);
  EXPECT_EQ(f.cpbZel_Canned_Count_Byte, 32);
  EXPECT_EQ(TextOf(f.cpbZel_Canned_Text[32]), "M32");

  EncodeVariableBlocks(cp);
  EXPECT_EQ(Bytes()[kCanned], 32);
  EXPECT_EQ(Word(kCanned + 1), kCanned + 1 + 2 * 33);
}

TEST_F(BlockCodecTest, CannedOffsetOutsideTheBlockGivesEmptyMessages) {
  struct Case {
    std::uint16_t offset0;
    std::vector<std::string> texts;
  };
  // Three messages "AA", "BB", "CC" from S + 7.
  const std::vector<Case> cases = {
      {static_cast<std::uint16_t>(kCanned + 7), {"AA", "BB", "CC"}},
      {static_cast<std::uint16_t>(kCanned + 10), {"BB", "CC", ""}},
      {static_cast<std::uint16_t>(kCanned + 1), {"\x01j\x0Aj\x0DjAA", "BB", "CC"}},  // header
      {0x0000, {"", "", ""}},
      {static_cast<std::uint16_t>(kCanned - 1), {"", "", ""}},
      {static_cast<std::uint16_t>(kCanned + kCannedLength - 2), {"", "", ""}},  // checksum
      {0xFFFF, {"", "", ""}},
  };
  for (const Case& c : cases) {
    SetUp();
    // Count byte 2 gives three messages, offset words 1 and 2 point at BB and CC, and the texts
    // sit from S + 7.
    Bytes()[kCanned] = 2;
    PutWord(kCanned + 1, c.offset0);
    PutWord(kCanned + 3, 0x6A0A);
    PutWord(kCanned + 5, 0x6A0D);
    Put(kCanned + 7, std::string("AA\0BB\0CC\0", 9));
    DecodeVariableBlocks(cp);
    const PromptFields& f = cp.fields;
    EXPECT_EQ(f.cpbZel_Canned_Count, 3) << c.offset0;
    EXPECT_EQ(f.cpbZel_Canned_Offset[0], c.offset0);
    for (std::size_t i = 0; i < 3; ++i) {
      // The texts are read one after another from offset 0, not from offsets 1 and 2. From S + 10
      // they are BB, CC and then an empty text, and from S + 1 the header bytes themselves form
      // the first text. Offsets before the block, at its checksum or past it give three empty
      // texts, and each length is the text plus one.
      EXPECT_EQ(TextOf(f.cpbZel_Canned_Text[i]), c.texts[i]) << c.offset0 << " " << i;
      EXPECT_EQ(f.cpbZel_Canned_Length[i], c.texts[i].size() + 1);
    }
  }
}

TEST_F(BlockCodecTest, CannedTextWithoutZeroStopsAtTheChecksumWord) {
  struct Case {
    std::uint16_t blockLength;
    std::size_t firstLength;  // what message 0 keeps
  };
  // Messages start at S + 5. The whole text area is cut to the 139 bytes the buffer holds; a
  // stored length of 16 ends the text area at S + 14.
  const std::vector<Case> cases = {{4864, 139}, {16, 9}, {4, 0}, {0, 0}};
  for (const Case& c : cases) {
    SetUp();
    // Everything from S + 3 to the end of the blocks is x, so no text contains a zero.
    std::fill(Bytes().begin() + kCanned + 3, Bytes().begin() + kBlocksEnd, 'x');
    Bytes()[kCanned] = 1;
    PutWord(kCanned + 1, kCanned + 5);
    PutWord(kCanned + 3, kCanned + 5);
    // 0x19F2 is the length word of the fifth directory entry, which belongs to the canned block.
    PutWord(0x19F2, c.blockLength);
    DecodeVariableBlocks(cp);
    const PromptFields& f = cp.fields;
    // The text starts at S + 5, after the count byte and two offset words. Length 4864 cuts it to
    // the 139-byte buffer. Length 16 ends the text area at the checksum at S + 14, which leaves 14
    // - 5 = 9 bytes, and lengths 4 and 0 leave none.
    EXPECT_EQ(TextOf(f.cpbZel_Canned_Text[0]).size(), c.firstLength) << c.blockLength;
    EXPECT_EQ(TextOf(f.cpbZel_Canned_Text[1]), "") << c.blockLength;
    EXPECT_EQ(f.cpbZel_Canned_Length[0], c.firstLength + 1);
  }
}

TEST_F(BlockCodecTest, CannedValuesFromTheEditorAreBoundedOnEncode) {
  DecodeVariableBlocks(cp);
  PromptFields& f = cp.fields;
  // Count 500 is cut to 33, and each 200-byte text to 139 bytes plus its zero, 140 in all. Offset
  // 32 is then the 67-byte header plus 32 * 140. The last message ends at 4687, below the checksum
  // at 4862.
  f.cpbZel_Canned_Count = 500;
  f.cpbZel_Canned_Count_Byte = 32;
  f.cpbZel_Canned_Length.fill(0xFFFF);
  for (auto& text : f.cpbZel_Canned_Text) SetText(text, std::string(200, 'c'));
  const ImageBytes before = Bytes();
  EncodeVariableBlocks(cp);

  EXPECT_EQ(Word(kCanned + 1 + 2 * 32), kCanned + 1 + 2 * 33 + 32 * 140);
  EXPECT_TRUE(VerifyBlockChecksum(Bytes(), kCanned, kCannedLength));
  EXPECT_TRUE(std::equal(before.begin() + kBlocksEnd, before.end(), Bytes().begin() + kBlocksEnd));

  DecodeVariableBlocks(cp);
  EXPECT_EQ(f.cpbZel_Canned_Count, 33);
  EXPECT_EQ(TextOf(f.cpbZel_Canned_Text[32]), std::string(139, 'c'));
}

// Random bytes everywhere but the directory: the encoder reaches a fixed point after one pass and
// never writes outside the directory, the block-2 checksum and the five blocks.
TEST_F(BlockCodecTest, RandomImagesRoundTripToAFixedPoint) {
  for (std::uint32_t seed : {1u, 2u, 3u, 42u, 2024u}) {
    std::mt19937 random(seed);
    ImageBytes image = test::MakeFixture(test::FixtureKind::Gsm);
    const ImageBytes fixture = image;
    // Everything is random except the directory and byte 1, which selects the address map, so Load
    // still succeeds.
    for (auto& b : image) b = static_cast<std::uint8_t>(random());
    std::copy(fixture.begin() + 0x19E0, fixture.begin() + 0x19F8, image.begin() + 0x19E0);
    image[1] = fixture[1];
    // Sparse zeros so that canned messages and prompts end within their buffers now and then.
    for (std::uint32_t i = kLogo; i < kBlocksEnd; ++i) {
      // About one byte in eight is set to zero.
      if (random() % 8 == 0) image[i] = 0;
    }
    Load(image);

    DecodeVariableBlocks(cp);
    // Decode alone writes nothing to the image.
    ASSERT_EQ(Bytes(), image) << seed;
    EncodeVariableBlocks(cp);
    const ImageBytes first = Bytes();
    DecodeVariableBlocks(cp);
    EncodeVariableBlocks(cp);
    EXPECT_EQ(Bytes(), first) << seed;

    for (std::uint32_t i = 0; i < kImageSize; ++i) {
      // The encoder may write only the directory, the two bytes at 0x19FE and 0x19FF, and the five
      // blocks; every other byte must equal the random input.
      const bool owned = (i >= 0x19E0 && i < 0x19F8) || i == 0x19FE || i == 0x19FF ||
                         (i >= kLogo && i < kBlocksEnd);
      if (!owned) {
        ASSERT_EQ(first[i], image[i]) << seed << " at " << i;
      }
    }
  }
}

}  // namespace
}  // namespace k7
