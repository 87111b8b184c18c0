/*
 * Checks that every codeplug fixture kind passes the identity, version, checksum and directory
 * checks that the codeplug code applies. The checks run as one parameterised suite over
 * kAllFixtureKinds, with each case named by KindCaseName. AllChecksumsHold combines the three
 * fixed-block checksums with one checksum per directory slot. The checksum test uses it to show
 * that byte flips break those checksums and that RecomputeChecksums mends them all. Two plain
 * tests pin the block-1 checksum of a hand-built image and the model-byte fields that each kind
 * decodes to.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <string>

#include "codeplug/Checksum.h"
#include "codeplug/CodeplugImage.h"
#include "codeplug/Identity.h"
#include "codeplug/Version.h"
#include "common/ErrorCodes.h"
#include "fixtures/CodeplugFixtures.h"
#include "support/ParamNames.h"

namespace k7::test {
namespace {

// Each slot's start and length are read from the image itself as little-endian words, so a fixture
// with a wrong directory entry fails here as well as one with a wrong checksum.
bool AllChecksumsHold(const ImageBytes& image) {
  bool ok =
      VerifyBlock1Checksum(image) && VerifyBlock2Checksum(image) && VerifyGsmBlockChecksum(image);
  for (const DirectorySlot& slot : kDirectorySlots) {
    // The && short-circuits: after the first failing checksum, later slots are not verified, but
    // the result stays false.
    ok = ok && VerifyBlockChecksum(image, ReadWordLE(&image[slot.start_word]),
                                   ReadWordLE(&image[slot.length_word]));
  }
  return ok;
}

class FixtureTest : public ::testing::TestWithParam<FixtureKind> {};

TEST_P(FixtureTest, PassesIdentityChecks) {
  const ImageBytes image = MakeFixture(GetParam());
  const TPagerIdentity id = ReadPagerIdentity(image);
  EXPECT_EQ(id, FixtureIdentity(GetParam()));
  // A matching identity is expected to give 1 here, not kOk as the other identity checks do.
  EXPECT_EQ(CheckPagerIdentity(id.byte0, id.model, id.variant), 1);
  EXPECT_EQ(CheckCountryCode(id.variant), kOk);
  int country = DecodeVariantByte(id.variant).CountryCode;
  // Only a non-negative result is required; the exact value is not pinned.
  EXPECT_GE(CheckCountryCodeRange(country), 0);
  EXPECT_EQ(CheckPagerMatchesCodeplug(id, WithoutDualFrequencyBit(id), false), kOk);
}

TEST_P(FixtureTest, PassesVersionChecks) {
  const ImageBytes image = MakeFixture(GetParam());
  TWriterVersionTexts texts;
  EXPECT_EQ(DecodeVersionText(image, texts), kOk);
  EXPECT_EQ(texts.WriterVersionText, "1.5.5");
  EXPECT_EQ(CheckBlock2Version(image), kOk);
  for (std::size_t offset :
       {0x07F8, 0x07FA, 0x07FC, 0x19F8, 0x19FA, 0x19FC, 0x81F8, 0x81FA, 0x81FC}) {
    EXPECT_EQ(ReadVersionStamp(image, offset), kProgramStamp) << std::hex << offset;
  }
}

TEST_P(FixtureTest, EveryChecksumHoldsAndRecomputingMendsAnEdit) {
  ImageBytes image = MakeFixture(GetParam());
  EXPECT_TRUE(AllChecksumsHold(image));
  // XOR with a nonzero byte always changes the byte. Each flip lands in a different region: block
  // 1, block 2, the slots starting at 0x1A00 and 0x6A00, and the region the GSM check covers.
  image[0x0100] ^= 0x5A;
  image[0x0B00] ^= 0x5A;
  image[0x1A10] ^= 0x5A;
  image[0x6A10] ^= 0x5A;
  image[0x7D10] ^= 0x5A;
  EXPECT_FALSE(VerifyBlock1Checksum(image));
  EXPECT_FALSE(VerifyBlock2Checksum(image));
  EXPECT_FALSE(VerifyBlockChecksum(image, 0x1A00, 1280));
  EXPECT_FALSE(VerifyBlockChecksum(image, 0x6A00, 4864));
  EXPECT_FALSE(VerifyGsmBlockChecksum(image));
  // After five unrelated edits, one recomputation must restore every checksum, including each
  // directory slot that AllChecksumsHold reads.
  RecomputeChecksums(image);
  EXPECT_TRUE(AllChecksumsHold(image));
}

TEST_P(FixtureTest, HoldsTheDefaultDirectoryAndOneRic) {
  const ImageBytes image = MakeFixture(GetParam());
  // Six start and length pairs, read as little-endian words from 0x19E0 upward, so the twelve
  // words fill 0x19E0 to 0x19F7.
  const std::uint16_t expected[] = {0x1A00, 1280,  0x1F00, 768,  0x2200, 768,
                                    0x2500, 17664, 0x6A00, 4864, 0x7D00, 1280};
  for (std::size_t i = 0; i < std::size(expected); ++i) {
    EXPECT_EQ(ReadWordLE(&image[0x19E0 + 2 * i]), expected[i]) << i;
  }
  // The top 21 bits of the 24-bit big-endian value hold the capcode. The low three bits are 3 for
  // the dual-frequency fixture and 1 for every other kind.
  const std::uint32_t ric = Read24BE(&image[0x0A06]);
  EXPECT_EQ(ric >> 3, kFixtureCapcode);
  EXPECT_EQ(ric & 0x07, GetParam() == FixtureKind::DualFrequency ? 3u : 1u);
}

TEST(FixtureKindsTest, BlockOneChecksumOfAMinimalImage) {
  // Words 0x0200 and 0x0030, 42 fill words 0xF3F3 and three stamps 0x5521: sum 0x0771.
  ImageBytes image{};
  // Bytes 0 to 3 form the little-endian words 0x0200 and 0x0030. The fill covers 0x07A4 to 0x07F7,
  // which is 84 bytes or 42 words. The stamps take 0x07F8 to 0x07FD.
  image[1] = 0x02;
  image[2] = 0x30;
  for (std::size_t i = 0x07A4; i < 0x07F8; ++i) image[i] = 0xF3;
  for (StampTarget target : {StampTarget::Pager, StampTarget::File})
    WriteBlock1Stamps(image, target);
  WriteBlock1Checksum(image);
  // The stored word 0xF88E is little-endian and equals 0xFFFF - 0x0771, the ones' complement of
  // the 16-bit word sum.
  EXPECT_EQ(image[0x07FE], 0x8E);
  EXPECT_EQ(image[0x07FF], 0xF8);
}

INSTANTIATE_TEST_SUITE_P(AllKinds, FixtureTest, ::testing::ValuesIn(kAllFixtureKinds),
                         KindCaseName);

TEST(FixtureKindsTest, ModelBytesDescribeTheirKind) {
  struct Case {
    FixtureKind kind;
    int productionTypeCode;
    int dualFrequency;
  };
  const Case cases[] = {{FixtureKind::Basic, 0, 0},
                        {FixtureKind::DualFrequency, 0, 1},
                        {FixtureKind::Gsm, 4, 0},
                        {FixtureKind::VivudEviv, 2, 0}};
  for (const Case& c : cases) {
    const TModelFields fields = DecodeModelByte(MakeFixture(c.kind)[1]);
    EXPECT_EQ(fields.ProductionTypeCode, c.productionTypeCode) << KindName(c.kind);
    EXPECT_EQ(fields.DualFrequency, c.dualFrequency) << KindName(c.kind);
    EXPECT_GT(fields.RicCount, 0) << KindName(c.kind);
  }
  // Only the VivudEviv kind has its RIC count pinned, at 16; the other kinds need just a positive
  // count.
  EXPECT_EQ(DecodeModelByte(MakeFixture(FixtureKind::VivudEviv)[1]).RicCount, 16);
}

}  // namespace
}  // namespace k7::test
