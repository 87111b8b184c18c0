/*
 * Checks the codeplug version stamps: two-byte big-endian values whose top nibble is a build type
 * and whose other three nibbles print as decimal version digits, judged against the program's own
 * stamp 0x2155. CheckBlock2Version reads block 2's write stamp, IsCodeplugVersionCompatible
 * compares any stamp with a given own stamp, DecodeVersionText both judges block 1 and fills the
 * writer texts, and the stamp writers put the program stamp into an image for the pager or for a
 * file. ImageBytes{} starts zero-filled, so only the bytes a test sets differ from zero.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "codeplug/Version.h"
#include "common/ErrorCodes.h"

namespace k7 {
namespace {

// The high and low bytes go to 0x19F8 and 0x19F9, block 2's write stamp.
struct StampCase {
  std::uint8_t high;
  std::uint8_t low;
  int expected;
};

TEST(VersionTest, StampBytesAgainstTheProgramsOwnStamp) {
  // Worked: 0x21 0x55 is build type 2 at version 1.5.5, equal to the program's own stamp. Versions
  // from 1.4.0 to 1.5.5 pass for build types 0 to 4, and a type above 4 counts as too new only
  // once the age check has passed.
  const std::vector<StampCase> cases = {
      {0x21, 0x55, kOk},
      {0x21, 0x56, kErrVersionTooNew},  // 1.5.6
      {0x21, 0x60, kErrVersionTooNew},
      {0x21, 0x40, kOk},                // 1.4.0, the oldest accepted
      {0x21, 0x3F, kErrVersionTooOld},  // just below 1.4.0
      {0x21, 0x39, kErrVersionTooOld},
      {0x01, 0x40, kOk},
      {0x41, 0x55, kOk},                // build type 4, the last one known
      {0x51, 0x55, kErrVersionTooNew},  // build type 5
      {0x51, 0x50, kErrVersionTooNew},
      {0x51, 0x30, kErrVersionTooOld},  // age is checked before the build type
      {0x00, 0x00, kErrVersionTooOld},  // never stamped
      {0xFF, 0xFF, kErrVersionTooNew},  // erased
  };
  for (const StampCase& c : cases) {
    ImageBytes image{};
    image[0x19F8] = c.high;
    image[0x19F9] = c.low;
    EXPECT_EQ(CheckBlock2Version(image), c.expected) << std::hex << int{c.high} << int{c.low};
  }
}

TEST(VersionTest, DevelopmentBuildReadsOnlyDevelopmentCodeplugs) {
  // With a development stamp (type 0) as its own, any other build type is too new even at an older
  // version, as 0x2150 shows.
  const TVersionStamp own = 0x0155;
  EXPECT_EQ(IsCodeplugVersionCompatible(0x0155, own), kOk);
  EXPECT_EQ(IsCodeplugVersionCompatible(0x0140, own), kOk);
  EXPECT_EQ(IsCodeplugVersionCompatible(0x0156, own), kErrVersionTooNew);
  EXPECT_EQ(IsCodeplugVersionCompatible(0x2150, own), kErrVersionTooNew);
  EXPECT_EQ(IsCodeplugVersionCompatible(0x0130, own), kErrVersionTooOld);
}

TEST(VersionTest, BlockTwoChecksItsWriteStampOnly) {
  ImageBytes image{};
  // Only the stamp at 0x19F8 decides; the erased 0xFFFF at 0x19FA does not refuse the block.
  WriteVersionStamp(image, 0x19F8, 0x2155);
  WriteVersionStamp(image, 0x19FA, 0xFFFF);
  EXPECT_EQ(CheckBlock2Version(image), kOk);
  WriteVersionStamp(image, 0x19F8, 0x0000);
  WriteVersionStamp(image, 0x19FA, 0x2155);
  EXPECT_EQ(CheckBlock2Version(image), kErrVersionTooOld);
}

TEST(VersionTest, BuildTypeNames) {
  struct Case {
    TBuildType type;
    const char* name;
    const char* letter;
  };
  // Types 0 to 4 have a name and a letter; unknown types give empty strings rather than an error.
  const std::vector<Case> cases = {
      {0, "Develop", "D"},     {1, "Customer", "B"}, {2, "Customer", "R"}, {3, "Manufacture", "B"},
      {4, "Manufacture", "R"}, {5, "", ""},          {15, "", ""}};
  for (const Case& c : cases) {
    EXPECT_EQ(BuildTypeName(c.type).name, c.name) << int{c.type};
    EXPECT_EQ(BuildTypeName(c.type).letter, c.letter) << int{c.type};
  }
}

TEST(VersionTest, OneCompatibleStampIsEnoughForTheTexts) {
  // Block 1 holds stamps at 0x07F8, 0x07FA and 0x07FC; here the first is too old and the second
  // passes, which is enough for the texts to be filled.
  ImageBytes image{};
  image[0x07F8] = 0x00;  // write stamp 0x0000: too old
  image[0x07F9] = 0x00;
  image[0x07FA] = 0x21;
  image[0x07FB] = 0x55;
  image[0x07FC] = 0x21;
  image[0x07FD] = 0x55;
  TWriterVersionTexts texts;
  EXPECT_EQ(DecodeVersionText(image, texts), kOk);
  EXPECT_EQ(texts.WriterBuildName, "Customer");
  EXPECT_EQ(texts.WriterBuildLetter, "R");
  EXPECT_EQ(texts.WriterVersionDigits[0], "1");
  EXPECT_EQ(texts.WriterVersionDigits[1], "5");
  EXPECT_EQ(texts.WriterVersionDigits[2], "5");
  EXPECT_EQ(texts.WriterVersionText, "1.5.5");
}

TEST(VersionTest, WriterDigitsAreDecimalNibbles) {
  ImageBytes image{};
  // The texts come from the stamp at 0x07FC: 0x4A0B is type 4, Manufacture R, and nibbles A, 0 and
  // B print as 10, 0 and 11.
  WriteVersionStamp(image, 0x07F8, 0x2155);
  WriteVersionStamp(image, 0x07FC, 0x4A0B);
  TWriterVersionTexts texts;
  EXPECT_EQ(DecodeVersionText(image, texts), kOk);
  EXPECT_EQ(texts.WriterBuildName, "Manufacture");
  EXPECT_EQ(texts.WriterBuildLetter, "R");
  EXPECT_EQ(texts.WriterVersionText, "10.0.11");
}

TEST(VersionTest, TooNewStampRefusesBlockOneButStillFillsTheTexts) {
  ImageBytes image{};
  // The too-new stamp at 0x07F8 decides the result, yet the texts are still filled from 0x3150 at
  // 0x07FC, whose type 3 gives Manufacture B.
  WriteVersionStamp(image, 0x07F8, 0x2156);
  WriteVersionStamp(image, 0x07FA, 0x2155);
  WriteVersionStamp(image, 0x07FC, 0x3150);
  TWriterVersionTexts texts;
  EXPECT_EQ(DecodeVersionText(image, texts), kErrVersionTooNew);
  EXPECT_EQ(texts.WriterBuildName, "Manufacture");
  EXPECT_EQ(texts.WriterBuildLetter, "B");
  EXPECT_EQ(texts.WriterVersionText, "1.5.0");
}

TEST(VersionTest, WithoutACompatibleStampTheOldTextStays) {
  TWriterVersionTexts texts;
  texts.WriterBuildName = "Customer";
  texts.WriterBuildLetter = "R";
  texts.WriterVersionDigits = {"1", "4", "0"};
  texts.WriterVersionText = "1.4.0";

  // Only the third stamp is set, so both checked stamps read 0x0000.
  ImageBytes tooOld{};
  WriteVersionStamp(tooOld, 0x07FC, 0x2155);
  // Both stamps below 1.4.0 do not refuse the block by themselves.
  EXPECT_EQ(DecodeVersionText(tooOld, texts), kOk);
  // The earlier name and text stay, while the digits are emptied.
  EXPECT_EQ(texts.WriterVersionText, "1.4.0");
  EXPECT_EQ(texts.WriterBuildName, "Customer");
  for (const std::string& digit : texts.WriterVersionDigits) EXPECT_EQ(digit, "");

  ImageBytes tooNew{};
  // Both checked stamps are too new: the call refuses and leaves the text as it was.
  WriteVersionStamp(tooNew, 0x07F8, 0xFFFF);
  WriteVersionStamp(tooNew, 0x07FA, 0x2156);
  EXPECT_EQ(DecodeVersionText(tooNew, texts), kErrVersionTooNew);
  EXPECT_EQ(texts.WriterVersionText, "1.4.0");
}

TEST(VersionTest, StampWritersPlaceTheProgramStampBigEndian) {
  struct Case {
    void (*write)(ImageBytes&, StampTarget);
    std::size_t writeStamp;
  };
  const std::vector<Case> cases = {
      {WriteBlock1Stamps, 0x07F8}, {WriteBlock2Stamps, 0x19F8}, {WriteGsmBlockStamps, 0x81F8}};
  for (const Case& c : cases) {
    for (StampTarget target : {StampTarget::Pager, StampTarget::File}) {
      ImageBytes image;
      // Filling with 0xAA makes every byte the writer touches show.
      image.fill(0xAA);
      c.write(image, target);
      // For the pager the first stamp is written and the second kept, for a file the reverse; the
      // stamp at +4 is written for both.
      const std::size_t written = target == StampTarget::Pager ? c.writeStamp : c.writeStamp + 2;
      const std::size_t untouched = target == StampTarget::Pager ? c.writeStamp + 2 : c.writeStamp;
      EXPECT_EQ(image[written], 0x21) << std::hex << written;
      EXPECT_EQ(image[written + 1], 0x55) << std::hex << written;
      EXPECT_EQ(image[c.writeStamp + 4], 0x21) << std::hex << c.writeStamp;
      EXPECT_EQ(image[c.writeStamp + 5], 0x55) << std::hex << c.writeStamp;
      EXPECT_EQ(image[untouched], 0xAA) << std::hex << untouched;
      EXPECT_EQ(image[untouched + 1], 0xAA) << std::hex << untouched;
      EXPECT_EQ(image[c.writeStamp - 1], 0xAA);
      EXPECT_EQ(image[c.writeStamp + 6], 0xAA);  // the checksum word is not a stamp
    }
  }
}

}  // namespace
}  // namespace k7
