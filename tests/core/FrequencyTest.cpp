// Synthesizer registers, configuration bytes, band checks and frequency texts. The register
// vectors were worked out by hand from the channel step (reference / R x multiplier) and the IF.

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "codeplug/Frequency.h"
#include "common/ErrorCodes.h"

namespace k7 {
namespace {

using Bytes3 = std::array<std::uint8_t, 3>;

// Copies the three bytes of one 24-bit register so they can be compared with an expected array.
Bytes3 BytesAt(const ImageBytes& image, std::size_t offset) {
  return {image[offset], image[offset + 1], image[offset + 2]};
}

// Stores a register pair as two 24-bit big-endian words back to back: A at offset and B at offset
// + 3. This is the layout the tests expect at each pair offset.
void PutPair(ImageBytes& image, std::size_t offset, std::uint32_t a, std::uint32_t b) {
  Write24BE(&image[offset], a);
  Write24BE(&image[offset + 3], b);
}

// Truncates each UTF-16 unit to char, so it is meaningful only for ASCII texts, which is all the
// tests pass through it.
std::string Narrow(const WideText& text) { return std::string(text.begin(), text.end()); }

// ---------------------------------------------------------------------------------------------
// Encoding: every band in both layouts. Layout 1 (and VHF in layout 0) meets a multiple of
// 2500 Hz with a 2500-Hz step: R = 8380 (20.95 MHz / 2500) in layout 1, R = 2095 (5.2375 MHz /
// 2500) in layout 0; N = (F + 21.4 MHz) / 2500 for VHF, (F - 21.4 MHz) / 2500 for UHF. UHF in
// layout 0 doubles the step: R = 1676 gives 6250 Hz, R = 2095 gives 5000 Hz.
struct EncodeCase {
  // Band 0 to 5, with 0 to 2 the VHF bands A to C and 3 to 5 the UHF bands A to C, as the case
  // comments label them.
  int band;
  int layout;
  std::int64_t hz;
  // The dividers the calculation must produce.
  std::int64_t n;
  std::int64_t r;
  // Expected A and B register bytes. In layout 0, A = N << 7 and B = R << 8 | 0x11; for example, R
  // 2095 gives 0x082F11. In layout 1, A = 2N and B = 2R + 65537.
  Bytes3 a;
  Bytes3 b;
};

const std::vector<EncodeCase> kEncodeCases = {
    // VHF A: N = (137,012,500 + 21,400,000) / 2500 = 63,365; A = N << 7 = 0x7BC280.
    {0, 0, 137012500, 63365, 2095, {0x7B, 0xC2, 0x80}, {0x08, 0x2F, 0x11}},
    {0, 0, 147987500, 67755, 2095, {0x84, 0x55, 0x80}, {0x08, 0x2F, 0x11}},
    {0, 1, 137000000, 63360, 8380, {0x01, 0xEF, 0x00}, {0x01, 0x41, 0x79}},
    {0, 1, 137012500, 63365, 8380, {0x01, 0xEF, 0x0A}, {0x01, 0x41, 0x79}},
    // VHF B: the worked example; A = 2 x 67,765 = 0x02116A, B = 2 x 8380 + 65537 = 0x014179.
    {1, 0, 148012500, 67765, 2095, {0x84, 0x5A, 0x80}, {0x08, 0x2F, 0x11}},
    {1, 1, 148012500, 67765, 8380, {0x02, 0x11, 0x6A}, {0x01, 0x41, 0x79}},
    {1, 1, 160987500, 72955, 8380, {0x02, 0x39, 0xF6}, {0x01, 0x41, 0x79}},
    // VHF C, up to its inclusive 174 MHz.
    {2, 0, 167512500, 75565, 2095, {0x93, 0x96, 0x80}, {0x08, 0x2F, 0x11}},
    {2, 0, 174000000, 78160, 2095, {0x98, 0xA8, 0x00}, {0x08, 0x2F, 0x11}},
    {2, 1, 174000000, 78160, 8380, {0x02, 0x62, 0xA0}, {0x01, 0x41, 0x79}},
    // UHF A, layout 0, first try: N = (455,012,500 - 21,400,000) / 6250 = 69,378 -> 0x878100.
    {3, 0, 448000000, 68256, 1676, {0x85, 0x50, 0x00}, {0x06, 0x8C, 0x11}},
    {3, 0, 455012500, 69378, 1676, {0x87, 0x81, 0x00}, {0x06, 0x8C, 0x11}},
    // ... second try: 455,005,000 misses the 6250-Hz grid by 1250 Hz, meets the 5000-Hz one
    // with N = 433,605,000 / 5000 = 86,721.
    {3, 0, 455005000, 86721, 2095, {0xA9, 0x60, 0x80}, {0x08, 0x2F, 0x11}},
    {3, 1, 455005000, 173442, 8380, {0x05, 0x4B, 0x04}, {0x01, 0x41, 0x79}},
    {3, 1, 461987500, 176235, 8380, {0x05, 0x60, 0xD6}, {0x01, 0x41, 0x79}},
    // UHF B.
    {4, 0, 464012500, 70818, 1676, {0x8A, 0x51, 0x00}, {0x06, 0x8C, 0x11}},
    {4, 1, 458012500, 174645, 8380, {0x05, 0x54, 0x6A}, {0x01, 0x41, 0x79}},
    {4, 1, 469987500, 179435, 8380, {0x05, 0x79, 0xD6}, {0x01, 0x41, 0x79}},
    // UHF C, up to its inclusive 476 MHz.
    {5, 0, 475987500, 72734, 1676, {0x8E, 0x0F, 0x00}, {0x06, 0x8C, 0x11}},
    {5, 0, 476000000, 72736, 1676, {0x8E, 0x10, 0x00}, {0x06, 0x8C, 0x11}},
    {5, 1, 462012500, 176245, 8380, {0x05, 0x60, 0xEA}, {0x01, 0x41, 0x79}},
    {5, 1, 476000000, 181840, 8380, {0x05, 0x8C, 0xA0}, {0x01, 0x41, 0x79}},
};

// Each case makes a full round trip: compute the dividers, write the first pair and the
// configuration bytes, compare the raw bytes, then decode them back to the same hertz, dividers
// and layout.
TEST(FrequencyEncode, RegistersOfEveryBandAndLayoutAreExactAndDecodeBack) {
  for (const auto& c : kEncodeCases) {
    SCOPED_TRACE("band " + std::to_string(c.band) + " layout " + std::to_string(c.layout) + " hz " +
                 std::to_string(c.hz));
    PllSettings pll;
    pll.PllLayout = c.layout;
    ASSERT_EQ(CalcPllRegisters(c.hz, 1, c.band, pll), 1);
    EXPECT_EQ(pll.frequency1.n, c.n);
    EXPECT_EQ(pll.frequency1.r, c.r);
    // The configuration comment calls rounding mode 2 exact, and every successful calculation here
    // must store it.
    EXPECT_EQ(pll.PllRoundingMode, 2);

    ImageBytes image{};
    WritePllRegisters(pll, 0, image);
    // Decoding takes layout, reference, IF and multiplier from the configuration bytes, so without
    // this call the round trip could not recover the frequency.
    EncodePllConfig(c.band, 1, 1, pll, image);
    EXPECT_EQ(BytesAt(image, kFreq1PllOffset), c.a);
    EXPECT_EQ(BytesAt(image, kFreq1PllOffset + 3), c.b);

    PllSettings decoded;
    EXPECT_EQ(DecodeFrequency1(image, decoded), c.hz);
    EXPECT_EQ(decoded.frequency1.n, c.n);
    EXPECT_EQ(decoded.frequency1.r, c.r);
    EXPECT_EQ(decoded.PllLayout, c.layout);
  }
}

// Every test frequency of every band must be encodable in both layouts. CeilHz turns the text into
// whole hertz, rounding up any fraction.
TEST(FrequencyEncode, BandTestFrequenciesAllHaveRegisters) {
  for (int band = 0; band < kBandCount; ++band) {
    for (int layout = 0; layout < 2; ++layout) {
      const auto texts = SetBandTestFrequencies(band, u'.');
      for (const auto& text : texts) {
        PllSettings pll;
        pll.PllLayout = layout;
        const auto value = ReadFrequencyText(text, u'.');
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(CalcTestPllRegisters(value->CeilHz(), band, pll), 1)
            << band << " " << layout << " " << Narrow(text);
        EXPECT_EQ(pll.PllRoundingMode, 2);
      }
    }
  }
}

struct RefusedCase {
  const char* what;
  int band;
  int layout;
  std::int64_t hz;
};

// Each refusal must return 0 from all three calculators, for both which-flag values, and leave the
// settings untouched.
TEST(FrequencyEncode, RefusedFrequenciesStoreNothing) {
  const std::vector<RefusedCase> cases = {
      {"not a multiple of 2500 Hz", 1, 1, 148013000},
      {"not a multiple of 2500 Hz", 1, 0, 148013000},
      // 450,002,500 - 21,400,000 is 2500 off the 5000-Hz grid and 1250 off the 6250-Hz one.
      {"UHF without a layout-0 divider", 3, 0, 450002500},
      {"unknown band", 6, 1, 148012500},
      {"negative band", -1, 1, 148012500},
      {"zero", 1, 1, 0},
      {"negative", 1, 1, -2500},
      {"below the IF of a UHF band", 3, 1, 20000000},
      // N = 421,400,000 / 2500 = 168,560 does not fit 17 bits, so N << 7 would lose bits.
      {"divider too large for layout 0", 0, 0, 400000000},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PllSettings pll;
    pll.PllLayout = c.layout;
    // Sentinel values that differ from anything a calculation would store, so any partial write
    // before a refusal is caught.
    pll.PllRoundingMode = 1;
    pll.frequency1 = {11, 12};
    pll.frequency2 = {13, 14};
    EXPECT_EQ(CalcPllRegisters(c.hz, 1, c.band, pll), 0);
    EXPECT_EQ(CalcPllRegisters(c.hz, 0, c.band, pll), 0);
    EXPECT_EQ(CalcTestPllRegisters(c.hz, c.band, pll), 0);
    EXPECT_EQ(pll.PllRoundingMode, 1);
    EXPECT_EQ(pll.frequency1.n, 11);
    EXPECT_EQ(pll.frequency1.r, 12);
    EXPECT_EQ(pll.frequency2.n, 13);
    EXPECT_EQ(pll.frequency2.r, 14);
  }
}

TEST(FrequencyEncode, SameUhfFrequencyHasASolutionInLayout1) {
  PllSettings pll;
  // At a 2500 Hz step, 450,002,500 has an exact N in layout 1, while neither layout-0 UHF grid
  // meets it.
  EXPECT_EQ(CalcPllRegistersLayout1(450002500, 1, 3, pll), 1);
  EXPECT_EQ(pll.PllLayout, 1);
  EXPECT_EQ(pll.frequency1.n, 171441);  // 428,602,500 / 2500
  // Even when refusing, the layout-0 calculator records layout 0 in the settings, but it keeps the
  // N computed before.
  EXPECT_EQ(CalcPllRegistersLayout0(450002500, 1, 3, pll), 0);
  EXPECT_EQ(pll.PllLayout, 0);
  EXPECT_EQ(pll.frequency1.n, 171441);
}

TEST(FrequencyEncode, WhichFlagChoosesTheFrequencyAndDualWritesTheSecondPair) {
  PllSettings pll;
  pll.PllLayout = 1;
  // Which flag 1 fills frequency1 and 0 fills frequency2. Each call leaves the other pair's
  // dividers as they were.
  ASSERT_EQ(CalcPllRegisters(148012500, 1, 1, pll), 1);
  ASSERT_EQ(CalcPllRegisters(160987500, 0, 1, pll), 1);
  EXPECT_EQ(pll.frequency1.n, 67765);
  EXPECT_EQ(pll.frequency2.n, 72955);

  ImageBytes single{};
  single.fill(0xEE);
  // Dual 0 writes only the first pair, so the second-pair bytes keep the 0xEE fill.
  WritePllRegisters(pll, 0, single);
  EXPECT_EQ(BytesAt(single, kFreq1PllOffset), (Bytes3{0x02, 0x11, 0x6A}));
  EXPECT_EQ(BytesAt(single, kFreq2PllOffset), (Bytes3{0xEE, 0xEE, 0xEE}));

  ImageBytes dual{};
  dual.fill(0xEE);
  // Dual 1 also writes the second pair: A 0x0239F6 is 2 x 72,955 in layout 1, and B is the same as
  // for the first pair.
  WritePllRegisters(pll, 1, dual);
  EXPECT_EQ(BytesAt(dual, kFreq2PllOffset), (Bytes3{0x02, 0x39, 0xF6}));
  EXPECT_EQ(BytesAt(dual, kFreq2PllOffset + 3), (Bytes3{0x01, 0x41, 0x79}));
  // The self-programming pair is never written.
  EXPECT_EQ(BytesAt(dual, kSpFreqPllOffset), (Bytes3{0xEE, 0xEE, 0xEE}));
}

TEST(FrequencyEncode, TestFrequencyKeepsTheDividers) {
  PllSettings pll;
  pll.PllLayout = 1;
  pll.frequency1 = {5, 6};
  pll.frequency2 = {7, 8};
  // 154,512,500 lies in band 1. The test calculation only sets the rounding mode and leaves the
  // stored dividers of both frequencies as they were.
  EXPECT_EQ(CalcTestPllRegisters(154512500, 1, pll), 1);
  EXPECT_EQ(pll.PllRoundingMode, 2);
  EXPECT_EQ(pll.frequency1.n, 5);
  EXPECT_EQ(pll.frequency2.n, 7);
}

TEST(FrequencyEncode, BandConstants) {
  struct Case {
    int band;
    int layout;
    int multiplier;
    int ifAbove;
  };
  // Each case sets a foreign reference and IF first, to show that every band overwrites them with
  // 20.95 MHz and 21.4 MHz. In these cases the UHF bands expect the IF below and bands 3 and 5 in
  // layout 0 a multiplier of 2.
  for (const auto& c : std::vector<Case>{
           {0, 0, 1, 1}, {1, 1, 1, 1}, {2, 0, 1, 1}, {3, 0, 2, 0}, {4, 1, 1, 0}, {5, 0, 2, 0}}) {
    PllSettings pll;
    pll.PllReference = 12800000;
    pll.PllIntermediate = 45000000;
    pll.PllLayout = c.layout;
    SetBandPllConstants(c.band, pll);
    EXPECT_EQ(pll.PllReference, 20950000u) << c.band;
    EXPECT_EQ(pll.PllIntermediate, 21400000u) << c.band;
    EXPECT_EQ(pll.PllMultiplier, c.multiplier) << c.band;
    EXPECT_EQ(pll.PllIfAbove, c.ifAbove) << c.band;
  }
}

// ---------------------------------------------------------------------------------------------
// The configuration bytes.
struct ConfigCase {
  const char* what;
  int band;
  int layout;
  int roundingMode;
  int flag4;
  int flag2;
  int flag3;
  int space1;
  int space2;
  // 0x0373 holds the multiplier code (multiplier minus one) in bits 0 and 1, spacing 1 and 2 in
  // bits 2 and 3, flag 4 in bit 4 and the IF code in bits 5 and 6.
  std::uint8_t config1;  // 0x0373
  // 0x0374 holds the rounding mode in bits 0 and 1, flag 2 in bit 2, flag 3 in bit 3, the
  // reference code in bits 4 and 5, layout 1 in bit 6 and IF above in bit 7.
  std::uint8_t config2;  // 0x0374
};

TEST(FrequencyConfig, BytesFromBandLayoutAndFlags) {
  // For example, UHF A layout 0 gives 0x39 = 0x20 (IF code 1) + 0x10 (flag 4) + 0x08 (spacing 2) +
  // 0x01 (multiplier 2). It gives 0x1E = 0x10 (reference) + 0x08 (flag 3) + 0x04 (flag 2) + 0x02
  // (exact), with bit 7 clear because the IF is below.
  const std::vector<ConfigCase> cases = {
      // 0x0374: reference code 1 << 4, exact (2), layout 1 << 6, IF above 0x80.
      // 0x0373: IF code 1 << 5, multiplier 1 - 1, spacing bits 2 and 3.
      {"VHF B layout 1", 1, 1, 2, 0, 0, 0, 1, 0, 0x24, 0xD2},
      {"VHF A layout 0", 0, 0, 2, 0, 0, 0, 0, 0, 0x20, 0x92},
      // Multiplier 2 in 0x0373 bits 0-1; IF below clears bit 7.
      {"UHF A layout 0 with carried flags", 3, 0, 2, 1, 1, 1, 0, 1, 0x39, 0x1E},
      {"UHF C layout 1", 5, 1, 2, 0, 0, 0, 1, 1, 0x2C, 0x52},
      {"rounding mode 1 kept in bits 0-1", 2, 1, 1, 0, 0, 0, 0, 0, 0x20, 0xD1},
      {"oversized values masked", 4, 1, 7, 3, 2, 5, 9, -1, 0x3C, 0x5F},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PllSettings pll;
    pll.PllLayout = c.layout;
    pll.PllRoundingMode = c.roundingMode;
    pll.cpfZel_Pll_Config1_Flag4 = c.flag4;
    pll.cpfZel_Pll_Config2_Flag2 = c.flag2;
    pll.cpfZel_Pll_Config2_Flag3 = c.flag3;
    ImageBytes image{};
    EncodePllConfig(c.band, c.space1, c.space2, pll, image);
    EXPECT_EQ(image[kPllConfig1Offset], c.config1);
    EXPECT_EQ(image[kPllConfig2Offset], c.config2);
  }
}

TEST(FrequencyConfig, DecodeReadsEveryField) {
  ImageBytes image{};
  // 0x7E: bit 7 0, IF code 3, flag 4, both spacings, multiplier code 2.
  image[kPllConfig1Offset] = 0x7E;
  // 0x69: IF below, layout 1, reference code 2, flag 3 but not flag 2, rounding mode 1.
  image[kPllConfig2Offset] = 0x69;
  PllSettings pll;
  // Decoding replaces every field from the two bytes. IF code 3 gives 409,612,500 Hz, reference
  // code 2 gives 16.8 MHz, and multiplier code 2 gives 3.
  DecodePllConfig(image, pll);
  EXPECT_EQ(pll.PllMultiplier, 3);
  EXPECT_EQ(pll.cpfZel_Channel_Space_Freq1, 1);
  EXPECT_EQ(pll.cpfZel_Channel_Space_Freq2, 1);
  EXPECT_EQ(pll.cpfZel_Pll_Config1_Flag4, 1);
  EXPECT_EQ(pll.PllIntermediate, 409612500u);
  EXPECT_EQ(pll.PllRoundingMode, 1);
  EXPECT_EQ(pll.cpfZel_Pll_Config2_Flag2, 0);
  EXPECT_EQ(pll.cpfZel_Pll_Config2_Flag3, 1);
  EXPECT_EQ(pll.PllReference, 16800000u);
  EXPECT_EQ(pll.PllLayout, 1);
  EXPECT_EQ(pll.PllIfAbove, 0);
}

TEST(FrequencyConfig, PagerChannelSpacingBits) {
  struct Case {
    std::uint8_t config1;
    int space1;
    int space2;
  };
  // Only bits 2 and 3 of 0x0373 count. 0xF3 sets every other bit, yet both spacings read 0.
  for (const auto& c : std::vector<Case>{{0x04, 1, 0}, {0x08, 0, 1}, {0x0C, 1, 1}, {0xF3, 0, 0}}) {
    ImageBytes compare{};
    compare[kPllConfig1Offset] = c.config1;
    const PagerPllBits bits = ReadPagerPllBits(compare);
    EXPECT_EQ(bits.PagerChannelSpace1, c.space1) << int{c.config1};
    EXPECT_EQ(bits.PagerChannelSpace2, c.space2) << int{c.config1};
  }
}

// ---------------------------------------------------------------------------------------------
// Decoding, including the roundings and registers that cannot be a frequency.
struct DecodeCase {
  const char* what;
  std::uint8_t config1;
  std::uint8_t config2;
  std::uint32_t a;
  std::uint32_t b;
  std::int64_t hz;
  const char* text;
  // Marks registers that decode to a value no band accepts; the band-check test uses only these
  // cases.
  bool noFrequency = false;
};

// From the 147,789,430.99 Hz case: mode 2 adds 500 Hz and drops to the 2500 Hz grid, giving
// 147,787,500. Mode 0 rises to the next 100 Hz and then up to the grid, giving 147,790,000. Mode 1
// drops to 100 Hz and then down to the grid, giving 147,787,500.
const std::vector<DecodeCase> kDecodeCases = {
    {"layout 1 VHF worked example", 0x20, 0xD2, 0x02116A, 0x014179, 148012500, "148.0125"},
    {"layout 0 UHF, multiplier 2: 21.4 MHz + 69,378 x 6250", 0x21, 0x12, 0x878100, 0x068C11,
     455012500, "455.0125"},
    // 20.95 MHz / 8383 x 67,700 - 21.4 MHz = 147,789,430.99 Hz.
    {"inexact, exact flag: +500 then down to 2500", 0x20, 0xD2, 0x0210E8, 0x01417F, 147787500,
     "147.7875"},
    {"inexact, below: up to the next 100 Hz first", 0x20, 0xD0, 0x0210E8, 0x01417F, 147790000,
     "147.7900"},
    {"inexact, above: down to the 100 Hz", 0x20, 0xD1, 0x0210E8, 0x01417F, 147787500, "147.7875"},
    // 16.8 MHz / 16,800 = 1000 Hz steps: 169,412 x 1000 - 21.4 MHz = 148,012,000, and
    // 148,012,500 is exactly 59,205 x 2500.
    {"exact tie on the 2500 grid rounds up", 0x20, 0xE2, 0x052B88, 0x018341, 148012500, "148.0125"},
    {"one step lower rounds down", 0x20, 0xE2, 0x052B86, 0x018341, 148010000, "148.0100"},
    // 12.8 MHz / 128,000 = 100 Hz steps: 1,694,119 x 100 - 21.4 MHz = 148,011,900.
    {"below flag adds 100 Hz even on a whole 100", 0x20, 0xC0, 0x33B34E, 0x04E801, 148012500,
     "148.0125"},
    {"exact flag on the same registers", 0x20, 0xC2, 0x33B34E, 0x04E801, 148010000, "148.0100"},
    // 22.275 MHz / 8910 = 2500; IF 45 MHz below: 45 MHz + 164,005 x 2500.
    {"reference 3, IF 2", 0x40, 0x72, 0x05014A, 0x01459D, 455012500, "455.0125"},
    {"IF 3: 409.6125 MHz + 16,000 x 2500", 0x60, 0x52, 0x007D00, 0x014179, 449612500, "449.6125"},
    // Registers that are no frequency: a zero divisor gives a step of 0, leaving only the IF.
    {"all zero", 0x00, 0x00, 0, 0, 14575000, "014.5750", true},
    {"all zero, IF above", 0x00, 0x80, 0, 0, -14575000, "000.0000", true},
    {"layout 1, B below its offset", 0x00, 0xC0, 0, 0x010002, -14575000, "000.0000", true},
    {"layout 1, largest N with R = 1", 0x03, 0xF2, 0xFFFFFF, 0x010003, 747424869125000, "999.9999",
     true},
};

// Each case sets only the two configuration bytes and the first pair. It then checks the decoded
// hertz and their text with a dot separator.
TEST(FrequencyDecode, RegistersToHertzAndText) {
  for (const auto& c : kDecodeCases) {
    SCOPED_TRACE(c.what);
    ImageBytes image{};
    image[kPllConfig1Offset] = c.config1;
    image[kPllConfig2Offset] = c.config2;
    PutPair(image, kFreq1PllOffset, c.a, c.b);
    PllSettings pll;
    const std::int64_t hz = DecodeFrequency1(image, pll);
    EXPECT_EQ(hz, c.hz);
    // Negative results print as 000.0000 and very large ones as 999.9999, so the text alone hides
    // how far out the registers are.
    EXPECT_EQ(Narrow(FrequencyText(hz, u'.')), c.text);
  }
}

TEST(FrequencyDecode, RegistersThatAreNoFrequencyFailEveryBandCheck) {
  for (const auto& c : kDecodeCases) {
    if (!c.noFrequency) continue;
    SCOPED_TRACE(c.what);
    const WideText text = FrequencyText(c.hz, u',');
    // Even a clamped value prints as eight units, three digits, separator and four digits, so the
    // refusal below comes from the band limits, not from a malformed text.
    EXPECT_EQ(text.size(), 8u);
    for (int band = 0; band < kBandCount; ++band) {
      // Dual is false, so each refusal here comes from the first text alone.
      EXPECT_EQ(CheckFrequencyTexts(band, text, text, false, u','), kErrFrequencyText);
    }
  }
}

TEST(FrequencyDecode, DecodeStoresTheConfigurationAndDividers) {
  ImageBytes image{};
  image[kPllConfig1Offset] = 0x21;
  image[kPllConfig2Offset] = 0x12;
  // Both pairs share one set of configuration bytes but decode to different dividers, because
  // layout 0 UHF has two grids.
  PutPair(image, kFreq1PllOffset, 0x878100, 0x068C11);  // N 69,378, R 1676
  PutPair(image, kFreq2PllOffset, 0xA96080, 0x082F11);  // N 86,721, R 2095
  PllSettings pll;
  EXPECT_EQ(DecodeFrequency1(image, pll), 455012500);
  EXPECT_EQ(DecodeFrequency2(image, pll), 455005000);
  EXPECT_EQ(pll.frequency1.n, 69378);
  EXPECT_EQ(pll.frequency1.r, 1676);
  EXPECT_EQ(pll.frequency2.n, 86721);
  EXPECT_EQ(pll.frequency2.r, 2095);
  EXPECT_EQ(pll.PllMultiplier, 2);
  EXPECT_EQ(pll.PllLayout, 0);
  EXPECT_EQ(pll.PllIfAbove, 0);
  EXPECT_EQ(pll.PllRoundingMode, 2);

  // Written back unchanged without a new computation.
  ImageBytes again{};
  // Writing back from the decoded dividers with dual 1 must reproduce both pairs byte for byte,
  // which proves that decoding stores N, R and layout completely.
  WritePllRegisters(pll, 1, again);
  for (std::size_t i = kFreq1PllOffset; i < kFreq2PllOffset + 6; ++i) {
    EXPECT_EQ(again[i], image[i]) << i;
  }
}

TEST(FrequencyDecode, SelectorsReachTheUnsentAndSelfProgrammingPairs) {
  ImageBytes image{};
  image[kPllConfig1Offset] = 0x20;
  image[kPllConfig2Offset] = 0xD2;
  PutPair(image, kMfgFreqPllOffsets[0], 0x01EF0A, 0x014179);  // 137,012,500
  PutPair(image, kMfgFreqPllOffsets[1], 0x02116A, 0x014179);  // 148,012,500
  PutPair(image, kMfgFreqPllOffsets[2], 0x0239F6, 0x014179);  // 160,987,500
  PutPair(image, kSpFreqPllOffset, 0x026296, 0x014179);       // 173,987,500
  // Selectors 1 to 3 read the manufacturing pairs and 4 reads the self-programming pair, all
  // through the shared configuration bytes. Any other selector, 0 and 5 here, gives 0.
  EXPECT_EQ(RegistersToFrequency(image, 1), 137012500);
  EXPECT_EQ(RegistersToFrequency(image, 2), 148012500);
  EXPECT_EQ(RegistersToFrequency(image, 3), 160987500);
  EXPECT_EQ(RegistersToFrequency(image, 4), 173987500);
  EXPECT_EQ(RegistersToFrequency(image, 0), 0);
  EXPECT_EQ(RegistersToFrequency(image, 5), 0);
}

TEST(FrequencyDecode, PairsLeavingTheImageReadAsZero) {
  ImageBytes image{};
  image.fill(0xEE);
  // A pair needs six bytes. At kImageSize - 6 it just fits and reads the fill, while any offset
  // whose six bytes would pass the end gives zero for both words.
  EXPECT_EQ(ReadPllRegisters(image, kImageSize - 6).b, 0xEEEEEEu);
  for (const std::size_t offset : {kImageSize - 5, kImageSize, kImageSize + 100}) {
    const TPllRegisters words = ReadPllRegisters(image, offset);
    EXPECT_EQ(words.a, 0u) << offset;
    EXPECT_EQ(words.b, 0u) << offset;
  }
}

TEST(FrequencyDecode, SelfProgrammingFrequencyAndCodingFormat) {
  struct Case {
    std::uint8_t dataOption;
    int codingFormat;
  };
  // The coding format comes from bits 4 and 5 of the data-option byte, with 3 read as 2. 0xCF
  // clears just those bits and gives 0.
  for (const auto& c : std::vector<Case>{{0x00, 0}, {0x10, 1}, {0x20, 2}, {0x30, 2}, {0xCF, 0}}) {
    ImageBytes image{};
    image[kPllConfig1Offset] = 0x20;
    image[kPllConfig2Offset] = 0xD2;
    PutPair(image, kSpFreqPllOffset, 0x026296, 0x014179);
    image[kDataOptionOffset] = c.dataOption;
    const SpFrequency sp = DecodeSpFrequency(image, u',');
    // The self-programming text uses the separator passed in, here a comma.
    EXPECT_EQ(Narrow(sp.SpFrequencyText), "173,9875");
    EXPECT_EQ(sp.sp_codingFormat, c.codingFormat) << int{c.dataOption};
  }
}

// ---------------------------------------------------------------------------------------------
// Texts.
TEST(FrequencyText, Formats) {
  struct Case {
    std::int64_t hz;
    char16_t separator;
    const char* text;
  };
  // Texts cut below 100 Hz rather than rounding, so 148,012,599 prints as 148.0125. Values below
  // zero print as 000.0000 and values of 1 GHz or more as 999.9999.
  const std::vector<Case> cases = {
      {148012500, u'.', "148.0125"}, {148012500, u',', "148,0125"},  {148012599, u'.', "148.0125"},
      {7000000, u'.', "007.0000"},   {0, u'.', "000.0000"},          {-1, u'.', "000.0000"},
      {999999999, u'.', "999.9999"}, {1000000000, u'.', "999.9999"},
  };
  for (const auto& c : cases) EXPECT_EQ(Narrow(FrequencyText(c.hz, c.separator)), c.text) << c.hz;
  // Any UTF-16 unit can serve as the separator, including the Arabic decimal separator.
  EXPECT_EQ(FrequencyText(148012500, u'\u066B'), u"148\u066B0125");
}

TEST(FrequencyText, Reads) {
  struct Case {
    std::u16string text;
    char16_t separator;
    std::optional<std::int64_t> hz;
    bool belowHertz;
    std::int64_t ceilHz;
  };
  // Spaces are trimmed at the ends but not allowed inside. Either the integer or the fraction part
  // may be missing, but not both. Digits below one hertz set belowHertz and make CeilHz one
  // higher; for example, 148.01250001 MHz is 148,012,500.01 Hz, which gives 148,012,501.
  const std::vector<Case> cases = {
      {u"148.0125", u'.', 148012500, false, 148012500},
      {u"148,0125", u',', 148012500, false, 148012500},
      {u"148", u'.', 148000000, false, 148000000},
      {u"148.", u'.', 148000000, false, 148000000},
      {u".5", u'.', 500000, false, 500000},
      {u" 148.0125 ", u'.', 148012500, false, 148012500},
      {u"148.0125000", u'.', 148012500, false, 148012500},
      {u"148.01250001", u'.', 148012500, true, 148012501},
      {u"148.0125009", u'.', 148012500, true, 148012501},
      {u"148\u066B0125", u'\u066B', 148012500, false, 148012500},
      // Very long digit runs saturate far outside every band.
      {u"99999999999999999999999.0", u'.', 1000000000000000, false, 1000000000000000},
      {u"148,0125", u'.', std::nullopt, false, 0},
      {u"148.0125", u',', std::nullopt, false, 0},
      {u"148.01.25", u'.', std::nullopt, false, 0},
      {u"", u'.', std::nullopt, false, 0},
      {u"   ", u'.', std::nullopt, false, 0},
      {u".", u'.', std::nullopt, false, 0},
      {u"-148.0125", u'.', std::nullopt, false, 0},
      {u"1.48e2", u'.', std::nullopt, false, 0},
      {u"148 .0125", u'.', std::nullopt, false, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(Narrow(c.text));
    const auto value = ReadFrequencyText(c.text, c.separator);
    ASSERT_EQ(value.has_value(), c.hz.has_value());
    if (!value) continue;
    EXPECT_EQ(value->hz, *c.hz);
    EXPECT_EQ(value->belowHertz, c.belowHertz);
    EXPECT_EQ(value->CeilHz(), c.ceilHz);
  }
}

TEST(FrequencyText, SeparatorConversions) {
  EXPECT_EQ(FrequencyTextToDot(u"148,0125", u','), u"148.0125");
  EXPECT_EQ(FrequencyTextToLocale(u"148.0125", u','), u"148,0125");
  EXPECT_EQ(FrequencyTextToLocale(u"148,0125", u'.'), u"148.0125");
  EXPECT_EQ(FrequencyTextToLocale(u"1.4,8", u'\u066B'), u"1\u066B4\u066B8");
  EXPECT_EQ(FrequencyTextToDot(u"148.0125", u','), u"148.0125");
  EXPECT_EQ(FrequencyTextToDot(u"", u','), u"");
}

TEST(FrequencyText, HertzForTheRegistersAreRoundedUp) {
  // FrequencyHz returns the rounded-up whole hertz, the value the register calculation needs, or
  // nullopt for any text ReadFrequencyText refuses.
  EXPECT_EQ(FrequencyHz(u"148,0125", u','), 148012500);
  EXPECT_EQ(FrequencyHz(u"148.01250001", u'.'), 148012501);
  EXPECT_EQ(FrequencyHz(u"148,0125", u'.'), std::nullopt) << "a foreign separator is no number";
  EXPECT_EQ(FrequencyHz(u"", u'.'), std::nullopt);
}

TEST(FrequencyText, BandTestTexts) {
  const std::vector<std::array<const char*, 3>> expected = {
      {"137.0125", "142.5125", "147.9875"}, {"148.0125", "154.5125", "160.9875"},
      {"161.0125", "167.5125", "173.9875"}, {"448.0125", "455.0125", "461.9875"},
      {"458.0125", "464.0125", "469.9875"}, {"462.0125", "469.0125", "475.9875"}};
  // Each band yields four texts: low, middle and high, then the low one repeated at index 3.
  for (int band = 0; band < kBandCount; ++band) {
    const auto texts = SetBandTestFrequencies(band, u'.');
    const auto& e = expected[static_cast<std::size_t>(band)];
    EXPECT_EQ(Narrow(texts[0]), e[0]) << band;
    EXPECT_EQ(Narrow(texts[1]), e[1]) << band;
    EXPECT_EQ(Narrow(texts[2]), e[2]) << band;
    EXPECT_EQ(Narrow(texts[3]), e[0]) << band;
  }
  // An unknown band yields only empty texts.
  for (const auto& text : SetBandTestFrequencies(6, u'.')) EXPECT_TRUE(text.empty());
  EXPECT_EQ(SetBandTestFrequencies(1, u',')[1], u"154,5125");
}

// ---------------------------------------------------------------------------------------------
// Band checks.
struct CheckCase {
  int band;
  const char16_t* text;
  int result;
};

TEST(FrequencyCheck, OneFrequencyAgainstBandLimits) {
  // Lower limits are inclusive. Upper limits are exclusive except for bands 2 and 5, whose tops of
  // 174 and 476 MHz are inclusive. A fraction of a hertz matters: 136.9999999 MHz falls below band
  // 0, and 174.0000001 MHz passes band 2's inclusive top.
  const std::vector<CheckCase> cases = {
      {0, u"137.0000", kOk},
      {0, u"136.9999", kErrFrequency},
      {0, u"136.9999999", kErrFrequency},
      {0, u"147.9999", kOk},
      {0, u"147.9999999", kOk},
      {0, u"148.0000", kErrFrequency},
      {1, u"147.0000", kOk},
      {1, u"146.9999", kErrFrequency},
      {1, u"161.9999", kOk},
      {1, u"162.0000", kErrFrequency},
      {2, u"161.0000", kOk},
      {2, u"160.9999", kErrFrequency},
      {2, u"174.0000", kOk},
      {2, u"174.0001", kErrFrequency},
      {2, u"174.0000001", kErrFrequency},
      {2, u"174.00000000", kOk},
      {3, u"448.0000", kOk},
      {3, u"447.9999", kErrFrequency},
      {3, u"461.9999", kOk},
      {3, u"462.0000", kErrFrequency},
      {4, u"458.0000", kOk},
      {4, u"469.9999", kOk},
      {4, u"470.0000", kErrFrequency},
      {4, u"457.9999", kErrFrequency},
      {5, u"462.0000", kOk},
      {5, u"476.0000", kOk},
      {5, u"476.0001", kErrFrequency},
      {5, u"461.9999", kErrFrequency},
      {6, u"148.0125", kErrFrequency},
      {-1, u"148.0125", kErrFrequency},
      {1, u"0", kErrFrequency},
      {1, u"99999999999999", kErrFrequency},
  };
  for (const auto& c : cases) {
    const auto value = ReadFrequencyText(c.text, u'.');
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(CheckOneFrequency(c.band, *value), c.result)
        << c.band << " " << Narrow(std::u16string(c.text));
  }
}

// The limits a refusal names are the ones the check applies, in the texts' own steps.
TEST(FrequencyCheck, BandLimitsAreTheTextsTheCheckAcceptsLast) {
  for (int band = 0; band < kBandCount; ++band) {
    SCOPED_TRACE(band);
    const auto limits = BandLimits(band, u',');
    ASSERT_TRUE(limits.has_value());
    EXPECT_EQ(limits->name, WideFromAscii(FindBand(band)->name));
    const auto accepted = [band](const WideText& text) {
      // The limit texts use a comma, so they are converted to a dot before ReadFrequencyText is
      // given '.'.
      return CheckOneFrequency(band, *ReadFrequencyText(FrequencyTextToDot(text, u','), u'.'));
    };
    EXPECT_EQ(accepted(limits->lowest), kOk);
    EXPECT_EQ(accepted(limits->highest), kOk);
    const auto lowest = FrequencyHz(limits->lowest, u',');
    const auto highest = FrequencyHz(limits->highest, u',');
    ASSERT_TRUE(lowest && highest);
    // A step of 100 Hz, the smallest one the text shows, beyond either limit must already be
    // refused.
    EXPECT_NE(accepted(FrequencyText(*lowest - 100, u',')), kOk);
    EXPECT_NE(accepted(FrequencyText(*highest + 100, u',')), kOk);
  }
  EXPECT_EQ(BandLimits(0, u'.')->lowest, u"137.0000");
  EXPECT_EQ(BandLimits(0, u'.')->highest, u"147.9999");
  EXPECT_EQ(BandLimits(2, u'.')->highest, u"174.0000");
  EXPECT_FALSE(BandLimits(6, u'.').has_value());
}

TEST(FrequencyCheck, TwoFrequenciesUseTheSameBand) {
  const FrequencyValue inBand{470000000, false};
  const FrequencyValue outside{300000000, false};
  // Both values are checked against the one band passed in; neither chooses a band of its own.
  EXPECT_EQ(CheckTwoFrequencies(5, inBand, inBand), kOk);
  EXPECT_EQ(CheckTwoFrequencies(5, outside, inBand), kErrFrequency);
  EXPECT_EQ(CheckTwoFrequencies(5, inBand, outside), kErrFrequency);
  // 465 MHz belongs to bands 4 and 5; with 460 MHz of band 3 the pair still fails band 3.
  EXPECT_EQ(CheckTwoFrequencies(3, {460000000, false}, {465000000, false}), kErrFrequency);
}

TEST(FrequencyCheck, TextsOfTheGeneralPage) {
  struct Case {
    const char* what;
    int band;
    std::u16string text1;
    std::u16string text2;
    bool dual;
    char16_t separator;
    int result;
  };
  const std::vector<Case> cases = {
      {"single in band", 1, u"148.0125", u"", false, u'.', kOk},
      {"second ignored when single", 1, u"148.0125", u"200.0000", false, u'.', kOk},
      {"second checked when dual", 1, u"148.0125", u"200.0000", true, u'.', kErrFrequencyText},
      {"both in band", 1, u"148.0125", u"160.9875", true, u'.', kOk},
      {"comma locale", 1, u"148,0125", u"160,9875", true, u',', kOk},
      {"dot text under a comma locale", 1, u"148.0125", u"", false, u',', kErrFrequencyText},
      {"out of band is -35 here", 0, u"148.0000", u"", false, u'.', kErrFrequencyText},
      {"empty text", 1, u"", u"", false, u'.', kErrFrequencyText},
      {"letters", 1, u"abc", u"", false, u'.', kErrFrequencyText},
      {"second not a number", 1, u"148.0125", u"1x8.0000", true, u'.', kErrFrequencyText},
      {"unknown band", 7, u"148.0125", u"", false, u'.', kErrFrequencyText},
      {"inclusive top of band 5", 5, u"476.0000", u"462.0000", true, u'.', kOk},
  };
  // Unreadable text, a foreign separator, an out-of-band value and an unknown band all give the
  // same kErrFrequencyText. The second text is read and checked only when dual is set.
  for (const auto& c : cases) {
    EXPECT_EQ(CheckFrequencyTexts(c.band, c.text1, c.text2, c.dual, c.separator), c.result)
        << c.what;
  }
}

}  // namespace
}  // namespace k7
