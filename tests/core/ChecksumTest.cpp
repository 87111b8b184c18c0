#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "codeplug/Checksum.h"

namespace k7 {
namespace {

TEST(ChecksumTest, ImageChecksumVectors) {
  ImageBytes image{};
  for (std::size_t i = 0; i < 2048; ++i) image[i] = 0xFF;
  EXPECT_EQ(ImageChecksum(image, 0, 2048), 0x03FF);

  ImageBytes small{};
  small[0x100] = 0x01;
  small[0x101] = 0x02;
  small[0x102] = 0x03;
  small[0x103] = 0x04;
  // 0x0201 + 0x0403 = 0x0604, complemented.
  EXPECT_EQ(ImageChecksum(small, 0x100, 0x104), 0xF9FB);
  // An odd end still takes the whole word it starts.
  EXPECT_EQ(ImageChecksum(small, 0x100, 0x103), 0xF9FB);
  EXPECT_EQ(ImageChecksum(small, 0x100, 0x102), 0xFDFE);
  // An empty or reversed range still sums its first word.
  EXPECT_EQ(ImageChecksum(small, 0x102, 0x102), 0xFBFC);
  EXPECT_EQ(ImageChecksum(small, 0x102, 0x100), 0xFBFC);

  ImageBytes carry{};
  carry[0] = 0xFF;
  carry[1] = 0xFF;
  carry[2] = 0x02;
  EXPECT_EQ(ImageChecksum(carry, 0, 4), 0xFFFE);  // 0xFFFF + 0x0002 drops its carry
}

TEST(ChecksumTest, ImageChecksumNeverReadsPastTheImage) {
  ImageBytes image;
  image.fill(0x11);
  EXPECT_EQ(ImageChecksum(image, 0xFFFE, 0x10000), static_cast<std::uint16_t>(~0x1111));
  EXPECT_EQ(ImageChecksum(image, 0xFFFF, 0xFFFF), 0xFFFF);
  EXPECT_EQ(ImageChecksum(image, 0xFFFF, 0x20000), 0xFFFF);
  EXPECT_EQ(ImageChecksum(image, 0x20000, 0x30000), 0xFFFF);
}

TEST(ChecksumTest, BlockOneChecksumBytes) {
  ImageBytes image{};
  image[1] = 0x02;
  image[2] = 0x30;
  image[0x07FE] = 0x12;  // the stored word is not part of its own range
  image[0x0800] = 0x77;  // nor is anything after it
  // Words 0x0200 and 0x0030.
  WriteBlock1Checksum(image);
  EXPECT_EQ(image[0x07FE], 0xCF);
  EXPECT_EQ(image[0x07FF], 0xFD);
  EXPECT_TRUE(VerifyBlock1Checksum(image));
  image[0x07FD] ^= 0x01;
  EXPECT_FALSE(VerifyBlock1Checksum(image));
}

TEST(ChecksumTest, BlockTwoChecksumBytes) {
  ImageBytes image{};
  image[0x09FF] = 0x55;  // below the range
  image[0x0A00] = 0x01;
  image[0x19FC] = 0x21;
  image[0x19FD] = 0x55;
  // 0x0001 + 0x5521 = 0x5522.
  WriteBlock2Checksum(image);
  EXPECT_EQ(image[0x19FE], 0xDD);
  EXPECT_EQ(image[0x19FF], 0xAA);
  EXPECT_TRUE(VerifyBlock2Checksum(image));
  image[0x0A00] = 0x00;
  EXPECT_FALSE(VerifyBlock2Checksum(image));
}

TEST(ChecksumTest, GsmBlockChecksumBytes) {
  ImageBytes image{};
  image[0x7CFF] = 0x44;  // below the range
  image[0x7D00] = 0x10;
  image[0x81FD] = 0xFF;
  image[0x8200] = 0x33;  // above it
  // 0x0010 + 0xFF00 = 0xFF10.
  WriteGsmBlockChecksum(image);
  EXPECT_EQ(image[0x81FE], 0xEF);
  EXPECT_EQ(image[0x81FF], 0x00);
  EXPECT_TRUE(VerifyGsmBlockChecksum(image));
  image[0x81FF] = 0x01;
  EXPECT_FALSE(VerifyGsmBlockChecksum(image));
}

TEST(ChecksumTest, VariableBlockKeepsItsSumInItsLastWord) {
  ImageBytes image{};
  image[0x1A00] = 0x40;
  image[0x1A01] = 0x40;
  image[0x1EFD] = 0x01;
  // 0x4040 + 0x0100 = 0x4140.
  ASSERT_TRUE(WriteBlockChecksum(image, 0x1A00, 1280));
  EXPECT_EQ(image[0x1EFE], 0xBF);
  EXPECT_EQ(image[0x1EFF], 0xBE);
  EXPECT_TRUE(VerifyBlockChecksum(image, 0x1A00, 1280));
  // A shorter length from the directory looks for the sum elsewhere.
  EXPECT_FALSE(VerifyBlockChecksum(image, 0x1A00, 1024));
}

TEST(ChecksumTest, BlocksOutsideTheImageAreRefused) {
  struct Case {
    std::size_t start;
    std::size_t length;
    bool fits;
  };
  const std::vector<Case> cases = {
      {0xFB00, 0x500, true},   // ends exactly at the image's end
      {0xFF00, 0x200, false},  // runs past it
      {0xFFFE, 4, false},     {0x10000, 4, false},    {0x1A00, 0, false},
      {0x1A00, 2, false},  // no room for a word and its sum
      {0x1A00, 4, true},      {0x0002, 0xFFFE, true}, {0x0002, 0xFFFF, false},
  };
  for (const Case& c : cases) {
    ImageBytes image{};
    image.fill(0x5A);
    const ImageBytes before = image;
    EXPECT_EQ(WriteBlockChecksum(image, c.start, c.length), c.fits)
        << std::hex << c.start << " " << c.length;
    if (c.fits) {
      EXPECT_TRUE(VerifyBlockChecksum(image, c.start, c.length));
    } else {
      EXPECT_EQ(image, before);
      EXPECT_FALSE(VerifyBlockChecksum(image, c.start, c.length));
    }
  }
}

TEST(ChecksumTest, RangeWhoseSumWouldPassTheEndIsRefused) {
  ImageBytes image{};
  const ImageBytes before = image;
  EXPECT_FALSE(WriteRangeChecksum(image, 0xFF00, 0xFFFF));
  EXPECT_EQ(image, before);
  EXPECT_FALSE(VerifyRangeChecksum(image, 0xFF00, 0xFFFF));
  EXPECT_TRUE(WriteRangeChecksum(image, 0xFF00, 0xFFFE));
  EXPECT_TRUE(VerifyRangeChecksum(image, 0xFF00, 0xFFFE));
}

}  // namespace
}  // namespace k7
