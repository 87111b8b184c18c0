/*
 * Tests the pager identity rules. An identity is three bytes (a zero byte, a model byte and a
 * variant byte) read from the start of an image. The tests cover when an identity is accepted, how
 * a pager is matched against a codeplug and the first identity seen, and how the model and variant
 * bytes decode into fields. Most tests walk a table of rows through one function. The model-byte
 * count and the type-list helpers check the edges that the rows alone would miss.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <vector>

#include "codeplug/Identity.h"
#include "common/ErrorCodes.h"
#include "common/PageRules.h"

namespace k7 {
namespace {

// One row of the acceptance table; expected is CheckPagerIdentity's int result, 1 for accepted and
// 0 for refused.
struct IdentityCase {
  std::uint8_t byte0;
  std::uint8_t model;
  std::uint8_t variant;
  int expected;
};

// The model rows sit on both sides of each edge that is tested, so moving any of those bounds by
// one breaks a row.
TEST(IdentityTest, CheckPagerIdentityAcceptsOnlyKnownPagers) {
  const std::vector<IdentityCase> cases = {
      {0x00, 0x20, 0x08, 1},  // Vivud Eviv
      {0x00, 0x20, 0x09, 0},  // country nibble 9
      {0x01, 0x20, 0x08, 0},  // byte 0 not zero
      {0xFF, 0x02, 0x00, 0},
      // Model byte on both sides of each accepted run.
      {0x00, 0x00, 0x00, 0},
      {0x00, 0x01, 0x00, 1},
      {0x00, 0x04, 0x00, 1},
      {0x00, 0x05, 0x00, 0},
      {0x00, 0x08, 0x00, 0},
      {0x00, 0x09, 0x00, 1},
      {0x00, 0x0C, 0x00, 1},
      {0x00, 0x0D, 0x00, 0},
      {0x00, 0x1F, 0x00, 0},
      {0x00, 0x21, 0x00, 0},
      {0x00, 0x28, 0x00, 0},  // Vivud Eviv has one frequency only
      {0x00, 0x40, 0x00, 0},
      {0x00, 0x41, 0x00, 1},
      {0x00, 0x44, 0x00, 1},
      {0x00, 0x45, 0x00, 0},
      {0x00, 0x49, 0x00, 1},
      {0x00, 0x4C, 0x00, 1},
      {0x00, 0x4D, 0x00, 0},
      {0x00, 0x50, 0x00, 0},
      {0x00, 0x51, 0x00, 1},
      {0x00, 0x5C, 0x00, 1},
      {0x00, 0x5D, 0x00, 0},
      {0x00, 0x61, 0x00, 0},
      {0x00, 0x81, 0x00, 0},
      {0x00, 0xFF, 0x00, 0},
      // Variant byte: high nibble 0-5 or 8-13, low nibble 0-8.
      {0x00, 0x02, 0x58, 1},
      {0x00, 0x02, 0x60, 0},
      {0x00, 0x02, 0x70, 0},
      {0x00, 0x02, 0x80, 1},
      {0x00, 0x02, 0xD8, 1},
      {0x00, 0x02, 0xE0, 0},
      {0x00, 0x02, 0xF0, 0},
      {0x00, 0x02, 0x0F, 0},
  };
  // The bytes are streamed in hex so that a failing row names its own identity.
  for (const IdentityCase& c : cases) {
    EXPECT_EQ(CheckPagerIdentity(c.byte0, c.model, c.variant), c.expected)
        << std::hex << int{c.byte0} << " " << int{c.model} << " " << int{c.variant};
  }
}

// Counting over all 256 values also catches accepted bytes between the tested edges, such as
// inside 0x51–0x5C, where the table checks only the two ends.
TEST(IdentityTest, ExactlyTwentyFiveModelBytesAreAccepted) {
  int accepted = 0;
  for (int model = 0; model < 256; ++model) {
    accepted += IsAcceptedModelByte(static_cast<std::uint8_t>(model)) ? 1 : 0;
  }
  EXPECT_EQ(accepted, 25);
}

// Low nibbles 0 and 5–8 pass and 1–4, 9 and F fail. 0xF0 passes here even though
// CheckPagerIdentity refuses it, and 0x54 fails, so the high nibble plays no part.
TEST(IdentityTest, CheckCountryCodeLooksAtTheLowNibbleOnly) {
  for (std::uint8_t variant : {0x00, 0x15, 0x48, 0x06, 0x07, 0xD8, 0xF0}) {
    EXPECT_EQ(CheckCountryCode(variant), kOk) << int{variant};
  }
  for (std::uint8_t variant : {0x01, 0x02, 0x03, 0x04, 0x09, 0x0F, 0x54}) {
    EXPECT_EQ(CheckCountryCode(variant), kErrCountryNotSupported) << int{variant};
  }
}

// Codes 0–8 come back unchanged and leave the argument as it was. Codes out of range return
// kErrCountryCode and also set the argument to -1.
TEST(IdentityTest, CheckCountryCodeRangeResetsCodesAboveEight) {
  for (int code = 0; code <= 8; ++code) {
    int value = code;
    EXPECT_EQ(CheckCountryCodeRange(value), code);
    EXPECT_EQ(value, code);
  }
  for (int code : {9, 15, -1}) {
    int value = code;
    EXPECT_EQ(CheckCountryCodeRange(value), kErrCountryCode);
    EXPECT_EQ(value, -1);
  }
}

// The model comparison ignores the 0x08 bit on both sides and bit 7 on the pager's side. Any other
// difference gives kErrPagerMismatch.
TEST(IdentityTest, CheckPagerMatchesCodeplug) {
  struct Case {
    TPagerIdentity pager;
    TPagerIdentity codeplug;
    // When set, the result is kErrReadRefused even for a mismatched identity; only a failing
    // country check comes before it.
    bool refused;
    int expected;
  };
  const std::vector<Case> cases = {
      {{0, 0x02, 0x30}, {0, 0x02, 0x30}, false, kOk},
      {{0, 0x0A, 0x30}, {0, 0x02, 0x30}, false, kOk},  // pager's dual-frequency bit ignored
      {{0, 0x8A, 0x30}, {0, 0x02, 0x30}, false, kOk},  // and its bit 7
      {{0, 0x02, 0x30}, {0, 0x0A, 0x30}, false, kOk},
      {{0, 0x03, 0x30}, {0, 0x02, 0x30}, false, kErrPagerMismatch},
      {{0, 0x42, 0x30}, {0, 0x02, 0x30}, false, kErrPagerMismatch},
      {{0, 0x02, 0x35}, {0, 0x02, 0x30}, false, kErrPagerMismatch},
      {{0, 0x02, 0x40}, {0, 0x02, 0x30}, false, kErrPagerMismatch},
      {{1, 0x02, 0x30}, {0, 0x02, 0x30}, false, kErrPagerMismatch},
      {{0, 0x02, 0x30}, {0, 0x02, 0x30}, true, kErrReadRefused},
      {{0, 0x02, 0x35}, {0, 0x02, 0x30}, true, kErrReadRefused},
      // The country is checked first, whatever else is wrong.
      {{0, 0x02, 0x31}, {0, 0x02, 0x31}, false, kErrCountryNotSupported},
      {{1, 0x03, 0x34}, {0, 0x02, 0x30}, true, kErrCountryNotSupported},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CheckPagerMatchesCodeplug(c.pager, c.codeplug, c.refused), c.expected)
        << std::hex << int{c.pager.model} << " " << int{c.pager.variant} << " refused "
        << c.refused;
  }
}

// With an empty optional, the first identity is stored with 0x08 cleared and true is returned.
// Later identities are compared with that bit ignored.
TEST(IdentityTest, FirstIdentityIgnoresTheDualFrequencyBit) {
  std::optional<TPagerIdentity> first;
  EXPECT_TRUE(MatchFirstIdentity(first, {0x00, 0x0A, 0x30}));
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(*first, (TPagerIdentity{0x00, 0x02, 0x30}));

  EXPECT_TRUE(MatchFirstIdentity(first, {0x00, 0x02, 0x30}));
  EXPECT_TRUE(MatchFirstIdentity(first, {0x00, 0x0A, 0x30}));
  EXPECT_FALSE(MatchFirstIdentity(first, {0x00, 0x03, 0x30}));
  // This differs only in bit 7 and is refused, unlike in CheckPagerMatchesCodeplug, which ignores
  // the pager's bit 7.
  EXPECT_FALSE(MatchFirstIdentity(first, {0x00, 0x82, 0x30}));
  EXPECT_FALSE(MatchFirstIdentity(first, {0x00, 0x02, 0x36}));
  EXPECT_FALSE(MatchFirstIdentity(first, {0x01, 0x02, 0x30}));
  // A refused identity never replaces the first one.
  EXPECT_EQ(*first, (TPagerIdentity{0x00, 0x02, 0x30}));

  // After a reset the next identity becomes the new first one, and the old model no longer
  // matches.
  first.reset();
  EXPECT_TRUE(MatchFirstIdentity(first, {0x00, 0x44, 0x46}));
  EXPECT_FALSE(MatchFirstIdentity(first, {0x00, 0x02, 0x30}));
}

TEST(IdentityTest, FreshStateHoldsTheNoneValues) {
  const IdentityState state;
  EXPECT_EQ(state.PagerIdentity.model, kNoPagerModel);
  EXPECT_FALSE(state.CodeplugIdentity.has_value());
  EXPECT_FALSE(state.FirstIdentity.has_value());
}

// Byte 3 (0x77) is not part of the identity. Clearing 0x08 turns model 0x4B into 0x43.
TEST(IdentityTest, ReadPagerIdentityTakesTheFirstThreeBytes) {
  ImageBytes image{};
  image[0] = 0x00;
  image[1] = 0x4B;
  image[2] = 0x85;
  image[3] = 0x77;
  EXPECT_EQ(ReadPagerIdentity(image), (TPagerIdentity{0x00, 0x4B, 0x85}));
  EXPECT_EQ(WithoutDualFrequencyBit(ReadPagerIdentity(image)), (TPagerIdentity{0x00, 0x43, 0x85}));
}

// The rows bear out this layout: the production type code is the high nibble, dual frequency is
// bit 3 and the count code is the low three bits. Count codes 1–4 give 32–128 RICs and Vivud
// Eviv's code 0 gives 16. Codes 5 and 7 give kErrInvalidCodeplug.
TEST(IdentityTest, DecodeModelByte) {
  struct Case {
    std::uint8_t model;
    int code, type, dual, countCode, ricCount;
  };
  const std::vector<Case> cases = {
      {0x02, 0, kBasic, 0, 2, 64},
      {0x0B, 0, kBasic, 1, 3, 96},
      {0x20, 2, kVivudEviv, 0, 0, 16},
      {0x41, 4, kGsm, 0, 1, 32},
      {0x5C, 5, kQm, 1, 4, 128},
      {0x07, 0, kBasic, 0, 7, kErrInvalidCodeplug},
      {0x0D, 0, kBasic, 1, 5, kErrInvalidCodeplug},
  };
  for (const Case& c : cases) {
    const TModelFields f = DecodeModelByte(c.model);
    EXPECT_EQ(f.ProductionTypeCode, c.code) << int{c.model};
    EXPECT_EQ(f.ProductionType, c.type) << int{c.model};
    EXPECT_EQ(f.DualFrequency, c.dual) << int{c.model};
    EXPECT_EQ(f.CapcodeCountCode, c.countCode) << int{c.model};
    EXPECT_EQ(f.RicCount, c.ricCount) << int{c.model};
  }
}

// In the rows, bit 7 is the bandwidth option, bits 4–6 are the band split and the low nibble is
// the country; for example, 0xD8 decodes to 1, 5, 8.
TEST(IdentityTest, DecodeVariantByte) {
  struct Case {
    std::uint8_t variant;
    int bandWidth, split, country;
  };
  const std::vector<Case> cases = {
      {0x30, 0, 3, 0}, {0x85, 1, 0, 5}, {0xD8, 1, 5, 8}, {0x17, 0, 1, 7}};
  for (const Case& c : cases) {
    const TVariantFields f = DecodeVariantByte(c.variant);
    EXPECT_EQ(f.BandWidthOption, c.bandWidth) << int{c.variant};
    EXPECT_EQ(f.BandSplit, c.split) << int{c.variant};
    EXPECT_EQ(f.CountryCode, c.country) << int{c.variant};
  }
}

// Out-of-range inputs (-1, and 4 or 5 where the index stops at 3) give 0. When basicLite is set
// the RIC count is always 16 and both codes are 0.
TEST(IdentityTest, PagerTypeListHelpers) {
  struct Case {
    int input;
    bool basicLite;
    int ricCount, typeIndex, countCode;  // from index, from code, from index
  };
  const std::vector<Case> cases = {
      {-1, false, 0, 0, 0},  {0, false, 32, 0, 1}, {1, false, 64, 0, 2}, {2, false, 96, 1, 3},
      {3, false, 128, 2, 4}, {4, false, 0, 3, 0},  {5, false, 0, 0, 0},  {0, true, 16, 0, 0},
      {3, true, 16, 0, 0},   {4, true, 16, 0, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RicCountFromTypeIndex(c.input, c.basicLite), c.ricCount) << c.input;
    EXPECT_EQ(TypeIndexFromCountCode(c.input, c.basicLite), c.typeIndex) << c.input;
    EXPECT_EQ(CountCodeFromTypeIndex(c.input, c.basicLite), c.countCode) << c.input;
  }
}

}  // namespace
}  // namespace k7
