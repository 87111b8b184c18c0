/*
 * Converts between channel frequencies and the PLL divider words held in the image, and reads,
 * formats and range-checks frequency texts. On decode, two configuration bytes select the
 * reference clock, IF, multiplier and register layout, and DecodePair rebuilds the frequency from
 * the N and R words. On encode, SetBandPllConstants fixes the band's reference, IF and multiplier.
 * SolvePll then finds N and R, storing the divider and the rounding mode in PllSettings.
 * WritePllRegisters packs the divider into the words, and EncodePllConfig writes the rounding mode
 * and layout that the last solve left behind. PllLayout must be set before solving, which the
 * Layout0 and Layout1 wrappers do.
 */
#include "codeplug/Frequency.h"

#include <algorithm>

#include "common/ErrorCodes.h"

namespace k7 {
namespace {

// Codes of the configuration bytes: reference clock (0x0374 bits 4-5), IF (0x0373 bits 5-6).
constexpr std::array<std::int64_t, 4> kReferenceHz = {12800000, 20950000, 16800000, 22275000};
// A table's index is the 2-bit code; CodeOf maps a value back to its index, and a value not in the
// table encodes as code 0.
constexpr std::array<std::int64_t, 4> kIntermediateHz = {14575000, 21400000, 45000000, 409612500};

// These are entry 1 of each table, so after SetBandPllConstants the encoder writes code 1 for both
// the reference and the IF.
constexpr std::int64_t kBandReferenceHz = 20950000;
constexpr std::int64_t kBandIntermediateHz = 21400000;

// Bits 0-1 of config2 hold the rounding mode that DecodePair undoes: 2 means exact, 1 means above.
constexpr std::uint8_t kConfig2RoundingMask = 0x03;
constexpr std::uint8_t kConfig2ExactBit = 0x02;
constexpr std::uint8_t kConfig2AboveBit = 0x01;
constexpr std::uint8_t kConfig2IfAboveBit = 0x80;
// Layout 0 ORs kLayout0BLow into the B word; layout 1 adds kLayout1BOffset to it. kWordMask keeps
// each word to 24 bits.
constexpr std::uint32_t kLayout0BLow = 0x11;
constexpr std::uint32_t kLayout1BOffset = 0x10001;
constexpr std::uint32_t kWordMask = 0xFFFFFF;

constexpr std::int64_t kHzPerMhz = 1000000;
// Texts have three digits of megahertz; nothing at or above this is a channel frequency.
constexpr std::int64_t kTextLimitHz = 1000 * kHzPerMhz;
// Reading a text stops growing here, far beyond any band, so long digit runs cannot overflow.
constexpr std::int64_t kSaturatedMhz = 1000000000;

constexpr std::array<FrequencyBand, kBandCount> kBands = {{
    {"VHF A (High)", 137, 148, false, false, {137012500, 142512500, 147987500}},
    {"VHF B (High)", 147, 162, false, false, {148012500, 154512500, 160987500}},
    {"VHF C (High)", 161, 174, true, false, {161012500, 167512500, 173987500}},
    {"UHF A (Low)", 448, 462, false, true, {448012500, 455012500, 461987500}},
    {"UHF B (Low)", 458, 470, false, true, {458012500, 464012500, 469987500}},
    {"UHF C (Low)", 462, 476, true, true, {462012500, 469012500, 475987500}},
}};

// Rounds toward negative infinity: FloorDiv(-7, 2) is -4, where plain division gives -3.
std::int64_t FloorDiv(std::int64_t a, std::int64_t b) {
  std::int64_t q = a / b;
  if (a % b != 0 && a < 0) --q;
  return q;
}

// Rounds up: CeilDiv(7, 2) is 4.
std::int64_t CeilDiv(std::int64_t a, std::int64_t b) { return -FloorDiv(-a, b); }

int CodeOf(const std::array<std::int64_t, 4>& table, std::int64_t value) {
  const auto it = std::find(table.begin(), table.end(), value);
  return it == table.end() ? 0 : static_cast<int>(it - table.begin());
}

struct DecodedPair {
  std::int64_t hz = 0;
  PllDivider divider;
};

// The frequency is kept as the exact fraction p / q throughout, so the roundings below act on
// the true value and not on a binary approximation of it.
DecodedPair DecodePair(const ImageBytes& image, std::size_t offset) {
  const std::uint8_t config1 = image[kPllConfig1Offset];
  const std::uint8_t config2 = image[kPllConfig2Offset];
  // Config2 bits 4-5 pick the reference clock. Config1 bits 5-6 pick the IF, and bits 0-1 hold the
  // multiplier minus one.
  const std::int64_t reference = kReferenceHz[(config2 >> 4) & 3];
  const std::int64_t intermediate = kIntermediateHz[(config1 >> 5) & 3];
  const std::int64_t multiplier = (config1 & 3) + 1;
  const TPllRegisters words = ReadPllRegisters(image, offset);

  DecodedPair result;
  std::int64_t divisor = 0;
  // With config2 bit 6 clear (layout 0), N sits above bit 7 of A, R sits above bit 8 of B, and the
  // divisor is R × 4. With the bit set (layout 1), both are halved out of their words.
  if (((config2 >> 6) & 1) == 0) {
    result.divider = {words.a >> 7, words.b >> 8};
    divisor = result.divider.r * 4;
  } else {
    // A B word below the fixed offset holds no divisor; it reads like a zero one.
    result.divider = {words.a >> 1,
                      words.b >= kLayout1BOffset ? (words.b - kLayout1BOffset) >> 1 : 0};
    divisor = result.divider.r;
  }

  // A zero divisor decodes as the IF offset alone, since p starts at 0 and q is 1.
  const std::int64_t q = divisor > 0 ? divisor : 1;
  std::int64_t p = divisor > 0 ? result.divider.n * multiplier * reference : 0;
  // With the IF-above bit set, the frequency is N·m·reference/divisor minus the IF; otherwise the
  // IF is added.
  p += (config2 & kConfig2IfAboveBit) ? -intermediate * q : intermediate * q;
  if ((config2 & kConfig2ExactBit) == 0) {
    // Example: an integer part of 148012537 Hz gives rem 37. The above bit moves p down to
    // 148012500; a clear bit moves it up to 148012600, and a rem of 0 still adds 100.
    const std::int64_t rem = (p / q) % 100;
    p += ((config2 & kConfig2AboveBit) ? -rem : 100 - rem) * q;
  }
  // Adds 500 Hz and floors to a 2500 Hz grid, so values from k·2500 - 500 up to k·2500 + 1999 land
  // on k·2500. For example, 148012600 becomes 148012500.
  result.hz = FloorDiv(p + 500 * q, 2500 * q) * 2500;
  return result;
}

struct PllSolution {
  PllDivider divider;
  int roundingMode = 0;
};

// Uses the same packing as PllRegistersFor, so an accepted divider is never cut by kWordMask.
bool FitsRegisters(const PllDivider& d, int layout) {
  if (d.n < 1 || d.r < 1) return false;
  if (layout == 0) return (d.n << 7) <= kWordMask && ((d.r << 8) | kLayout0BLow) <= kWordMask;
  return 2 * d.n <= kWordMask && 2 * d.r + kLayout1BOffset <= kWordMask;
}

// One try with reference divisor r. With D the layout's prescale the channel step is
// reference x m / (D x r); all comparisons are made multiplied by D x r.
std::optional<PllSolution> TryDivisor(std::int64_t hz, std::int64_t r, std::int64_t prescale,
                                      const PllSettings& pll) {
  const std::int64_t stepNum = std::int64_t{pll.PllReference} * pll.PllMultiplier;
  const std::int64_t stepDen = prescale * r;
  const std::int64_t offset =
      pll.PllIfAbove ? std::int64_t{pll.PllIntermediate} : -std::int64_t{pll.PllIntermediate};
  const std::int64_t target = (hz + offset) * stepDen;
  // N is x rounded half up.
  const std::int64_t n = FloorDiv(2 * target + stepNum, 2 * stepNum);
  const std::int64_t diff = n * stepNum - target;  // (F' - F) x D x r
  // diff / (D × r) is the synthesised error in hertz; an error of 499 Hz or more either way is
  // refused.
  if (diff >= 499 * stepDen || -diff >= 499 * stepDen) return std::nullopt;
  // Rounding mode 2 for an exact hit, 1 when the synthesised frequency lies above the target, and
  // 0 when it lies below; DecodePair reverses these.
  const PllSolution solution{{n, r}, (diff > 0 ? 1 : 0) + (diff == 0 ? 2 : 0)};
  if (!FitsRegisters(solution.divider, pll.PllLayout)) return std::nullopt;
  return solution;
}

std::optional<PllSolution> SolvePll(std::int64_t hz, int band, PllSettings& pll) {
  const FrequencyBand* b = FindBand(band);
  if (b == nullptr) return std::nullopt;
  SetBandPllConstants(band, pll);
  // SetBandPllConstants has already run, so a refused frequency still leaves the band's constants
  // in pll.
  if (hz <= 0 || hz >= kTextLimitHz || hz % 2500 != 0) return std::nullopt;
  const std::int64_t prescale = pll.PllLayout == 0 ? 4 : 1;
  // Only UHF in layout 0 uses the coarse steps, with a prescale of 4 and a multiplier of 2.
  const bool coarse = b->uhf && pll.PllLayout == 0;
  const std::int64_t c1 = coarse ? 5000 : 2500;
  const std::int64_t c2 = coarse ? 6250 : 3125;
  const std::int64_t scaledRef = std::int64_t{pll.PllReference} * pll.PllMultiplier;
  // These give exact steps. Fine: 20950000/3125 = 6704 and 20950000/2500 = 8380, so 2500 Hz is
  // tried first, then 3125 Hz. Coarse: 41900000/25000 = 1676 and 41900000/20000 = 2095, so 6250 Hz
  // is tried first, then 5000 Hz.
  const std::int64_t ra = FloorDiv(scaledRef, prescale * c2);
  const std::int64_t rb = CeilDiv(scaledRef, prescale * c1);
  const std::int64_t first = coarse ? ra : rb;
  const std::int64_t second = coarse ? rb : ra;
  if (auto s = TryDivisor(hz, first, prescale, pll)) return s;
  return TryDivisor(hz, second, prescale, pll);
}

// Zero-pads to width; a value with more digits keeps only its lowest ones, so 1234 with width 3
// gives "234".
void AppendDigits(WideText& text, std::int64_t value, int width) {
  WideText digits(static_cast<std::size_t>(width), u'0');
  for (int i = width - 1; i >= 0 && value > 0; --i, value /= 10) {
    digits[static_cast<std::size_t>(i)] = static_cast<char16_t>(u'0' + value % 10);
  }
  text += digits;
}

int Bit(int flag, int bit) { return flag != 0 ? 1 << bit : 0; }

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

}  // namespace

// Returns null for an index outside the band table, and every caller here checks for that.
const FrequencyBand* FindBand(int band) {
  return band >= 0 && band < kBandCount ? &kBands[static_cast<std::size_t>(band)] : nullptr;
}

std::optional<BandLimitTexts> BandLimits(int band, char16_t separator) {
  const FrequencyBand* b = FindBand(band);
  if (b == nullptr) return std::nullopt;
  // A text has four places of megahertz: the highest it can accept below the limit.
  constexpr std::int64_t kTextStepHz = 100;
  // Example: VHF A, exclusive at 148, shows 147.9999; VHF C, inclusive at 174, shows 174.0000.
  const std::int64_t highest = b->highestMhz * kHzPerMhz - (b->highestInclusive ? 0 : kTextStepHz);
  return BandLimitTexts{WideFromAscii(b->name), FrequencyText(b->lowestMhz * kHzPerMhz, separator),
                        FrequencyText(highest, separator)};
}

std::optional<FrequencyValue> ReadFrequencyText(std::u16string_view text, char16_t separator) {
  // Leading and trailing spaces are dropped; an all-space or empty text is refused.
  const auto first = text.find_first_not_of(u' ');
  if (first == std::u16string_view::npos) return std::nullopt;
  text = text.substr(first, text.find_last_not_of(u' ') - first + 1);

  std::int64_t mhz = 0;
  std::int64_t fractionHz = 0;
  int fractionDigits = 0;
  bool anyDigit = false;
  bool afterSeparator = false;
  bool belowHertz = false;
  for (const char16_t c : text) {
    // Only the first separator is taken. A second one fails the digit test, so the text is
    // refused.
    if (c == separator && !afterSeparator) {
      afterSeparator = true;
      continue;
    }
    if (!IsDigit(c)) return std::nullopt;
    const int digit = c - u'0';
    anyDigit = true;
    if (!afterSeparator) {
      mhz = std::min(mhz * 10 + digit, kSaturatedMhz);
    } else if (fractionDigits < 6) {
      fractionHz = fractionHz * 10 + digit;
      ++fractionDigits;
    } else if (digit != 0) {
      belowHertz = true;
    }
  }
  if (!anyDigit) return std::nullopt;
  for (; fractionDigits < 6; ++fractionDigits) fractionHz *= 10;
  return FrequencyValue{mhz * kHzPerMhz + fractionHz, belowHertz};
}

WideText FrequencyText(std::int64_t hz, char16_t separator) {
  // Clamps to 0 through 999.9999 MHz. Digits below 100 Hz are dropped, so 148012550 shows as
  // 148.0125.
  hz = std::clamp<std::int64_t>(hz, 0, kTextLimitHz - 1);
  WideText text;
  AppendDigits(text, hz / kHzPerMhz, 3);
  text += separator;
  AppendDigits(text, (hz % kHzPerMhz) / 100, 4);
  return text;
}

std::optional<std::int64_t> FrequencyHz(std::u16string_view text, char16_t separator) {
  // The locale separator becomes a dot before parsing, so the text is read with '.' as the
  // separator.
  const auto value = ReadFrequencyText(FrequencyTextToDot(text, separator), u'.');
  if (!value) return std::nullopt;
  return value->CeilHz();
}

WideText FrequencyTextToDot(std::u16string_view text, char16_t separator) {
  WideText result(text);
  std::replace(result.begin(), result.end(), separator, u'.');
  return result;
}

WideText FrequencyTextToLocale(std::u16string_view text, char16_t separator) {
  WideText result(text);
  for (char16_t& c : result) {
    // Both '.' and ',' become the locale separator.
    if (c == u'.' || c == u',') c = separator;
  }
  return result;
}

TPllRegisters ReadPllRegisters(const ImageBytes& image, std::size_t offset) {
  // An offset too close to the end for six bytes yields zero words.
  if (offset > kImageSize - 6) return {};
  return {Read24BE(&image[offset]), Read24BE(&image[offset + 3])};
}

void DecodePllConfig(const ImageBytes& image, PllSettings& pll) {
  const std::uint8_t config1 = image[kPllConfig1Offset];
  const std::uint8_t config2 = image[kPllConfig2Offset];
  pll.PllMultiplier = (config1 & 3) + 1;
  pll.cpfZel_Channel_Space_Freq1 = (config1 >> 2) & 1;
  pll.cpfZel_Channel_Space_Freq2 = (config1 >> 3) & 1;
  pll.cpfZel_Pll_Config1_Flag4 = (config1 >> 4) & 1;
  pll.PllIntermediate = static_cast<std::uint32_t>(kIntermediateHz[(config1 >> 5) & 3]);
  // The two config bytes are decoded bit by bit, the reverse of EncodePllConfig.
  pll.PllRoundingMode = config2 & kConfig2RoundingMask;
  pll.cpfZel_Pll_Config2_Flag2 = (config2 >> 2) & 1;
  pll.cpfZel_Pll_Config2_Flag3 = (config2 >> 3) & 1;
  pll.PllReference = static_cast<std::uint32_t>(kReferenceHz[(config2 >> 4) & 3]);
  pll.PllLayout = (config2 >> 6) & 1;
  pll.PllIfAbove = (config2 >> 7) & 1;
}

std::int64_t RegistersToFrequency(const ImageBytes& image, int selector) {
  // Selectors 1 through the table size pick a manufacturer offset, kSpFrequencySelector picks the
  // SP pair, and anything else gives 0.
  if (selector >= 1 && selector <= static_cast<int>(kMfgFreqPllOffsets.size())) {
    return DecodePair(image, kMfgFreqPllOffsets[static_cast<std::size_t>(selector - 1)]).hz;
  }
  if (selector == kSpFrequencySelector) return DecodePair(image, kSpFreqPllOffset).hz;
  return 0;
}

std::int64_t DecodeFrequency1(const ImageBytes& image, PllSettings& pll) {
  const DecodedPair pair = DecodePair(image, kFreq1PllOffset);
  // Only frequency 1 fills the configuration fields of pll; DecodeFrequency2 fills only the second
  // divider.
  DecodePllConfig(image, pll);
  pll.frequency1 = pair.divider;
  return pair.hz;
}

std::int64_t DecodeFrequency2(const ImageBytes& image, PllSettings& pll) {
  const DecodedPair pair = DecodePair(image, kFreq2PllOffset);
  pll.frequency2 = pair.divider;
  return pair.hz;
}

SpFrequency DecodeSpFrequency(const ImageBytes& image, char16_t separator) {
  return {FrequencyText(RegistersToFrequency(image, kSpFrequencySelector), separator),
          std::min((image[kDataOptionOffset] >> 4) & 3, 2)};
}

PagerPllBits ReadPagerPllBits(const ImageBytes& compareImage) {
  const std::uint8_t config1 = compareImage[kPllConfig1Offset];
  // Reads the channel-space bits 2-3 from the compare image, not from the codeplug.
  return {(config1 >> 2) & 1, (config1 >> 3) & 1};
}

void SetBandPllConstants(int band, PllSettings& pll) {
  pll.PllReference = static_cast<std::uint32_t>(kBandReferenceHz);
  pll.PllIntermediate = static_cast<std::uint32_t>(kBandIntermediateHz);
  const FrequencyBand* b = FindBand(band);
  if (b == nullptr) return;
  // Uses PllLayout as it already stands, so the layout must be set before this runs.
  pll.PllIfAbove = b->uhf ? 0 : 1;
  pll.PllMultiplier = b->uhf && pll.PllLayout == 0 ? 2 : 1;
}

std::array<WideText, 4> SetBandTestFrequencies(int band, char16_t separator) {
  const FrequencyBand* b = FindBand(band);
  if (b == nullptr) return {};
  const WideText low = FrequencyText(b->testHz[0], separator);
  // The fourth entry repeats the lowest test frequency.
  return {low, FrequencyText(b->testHz[1], separator), FrequencyText(b->testHz[2], separator), low};
}

int CalcPllRegisters(std::int64_t hz, int whichFlag, int band, PllSettings& pll) {
  const auto solution = SolvePll(hz, band, pll);
  if (!solution) return 0;
  pll.PllRoundingMode = solution->roundingMode;
  (whichFlag != 0 ? pll.frequency1 : pll.frequency2) = solution->divider;
  return 1;
}

int CalcPllRegistersLayout0(std::int64_t hz, int whichFlag, int band, PllSettings& pll) {
  pll.PllLayout = 0;
  return CalcPllRegisters(hz, whichFlag, band, pll);
}

int CalcPllRegistersLayout1(std::int64_t hz, int whichFlag, int band, PllSettings& pll) {
  pll.PllLayout = 1;
  return CalcPllRegisters(hz, whichFlag, band, pll);
}

int CalcTestPllRegisters(std::int64_t hz, int band, PllSettings& pll) {
  const auto solution = SolvePll(hz, band, pll);
  if (!solution) return 0;
  // Keeps only the rounding mode; the test divider is not stored.
  pll.PllRoundingMode = solution->roundingMode;
  return 1;
}

TPllRegisters PllRegistersFor(const PllDivider& divider, int layout) {
  const auto n = static_cast<std::uint32_t>(divider.n);
  const auto r = static_cast<std::uint32_t>(divider.r);
  if (layout == 0) return {(n << 7) & kWordMask, ((r << 8) | kLayout0BLow) & kWordMask};
  return {(2 * n) & kWordMask, (2 * r + kLayout1BOffset) & kWordMask};
}

void WritePllRegisters(const PllSettings& pll, int dualFrequency, ImageBytes& image) {
  const auto write = [&](const PllDivider& divider, std::size_t offset) {
    const TPllRegisters words = PllRegistersFor(divider, pll.PllLayout);
    Write24BE(&image[offset], words.a);
    Write24BE(&image[offset + 3], words.b);
  };
  write(pll.frequency1, kFreq1PllOffset);
  // Frequency 2 is written only when dualFrequency is exactly 1.
  if (dualFrequency == 1) write(pll.frequency2, kFreq2PllOffset);
}

void EncodePllConfig(int band, int channelSpace1, int channelSpace2, PllSettings& pll,
                     ImageBytes& image) {
  SetBandPllConstants(band, pll);
  // CodeOf maps the band constants to code 1 and any other value to code 0.
  int config2 = CodeOf(kReferenceHz, pll.PllReference) << 4;
  config2 |= Bit(pll.cpfZel_Pll_Config2_Flag2, 2) | Bit(pll.cpfZel_Pll_Config2_Flag3, 3);
  config2 |= pll.PllRoundingMode & kConfig2RoundingMask;
  config2 |= (pll.PllLayout & 1) << 6;
  if (pll.PllIfAbove == 1) config2 |= kConfig2IfAboveBit;
  image[kPllConfig2Offset] = static_cast<std::uint8_t>(config2);

  int config1 = CodeOf(kIntermediateHz, pll.PllIntermediate) << 5;
  config1 |= (pll.PllMultiplier - 1) & 3;
  config1 |= Bit(pll.cpfZel_Pll_Config1_Flag4, 4);
  // The channel-space arguments fill bits 2-3; the cpfZel_Channel_Space fields in pll are not read
  // here.
  config1 |= Bit(channelSpace1, 2) | Bit(channelSpace2, 3);
  image[kPllConfig1Offset] = static_cast<std::uint8_t>(config1);
}

int CheckOneFrequency(int band, FrequencyValue frequency) {
  const FrequencyBand* b = FindBand(band);
  if (b == nullptr) return kErrFrequency;
  const std::int64_t lowest = b->lowestMhz * kHzPerMhz;
  const std::int64_t highest = b->highestMhz * kHzPerMhz;
  // hz is the value rounded down, so it decides every comparison with a whole number of hertz
  // except equality with an inclusive upper limit.
  if (frequency.hz < lowest) return kErrFrequency;
  // Example: VHF C's inclusive 174 MHz accepts 174.000000 but refuses 174.0000001, because
  // belowHertz is set.
  const bool belowHighest =
      frequency.hz < highest ||
      (b->highestInclusive && frequency.hz == highest && !frequency.belowHertz);
  return belowHighest ? kOk : kErrFrequency;
}

int CheckTwoFrequencies(int band, FrequencyValue frequency1, FrequencyValue frequency2) {
  const int result = CheckOneFrequency(band, frequency1);
  return result == kOk ? CheckOneFrequency(band, frequency2) : result;
}

int CheckFrequencyTexts(int band, std::u16string_view text1, std::u16string_view text2,
                        bool dualFlag, char16_t separator) {
  // A parse failure and an out-of-band value both give kErrFrequencyText; text2 is read only when
  // dualFlag is set.
  const auto frequency1 = ReadFrequencyText(text1, separator);
  if (!frequency1) return kErrFrequencyText;
  int result = kOk;
  if (dualFlag) {
    const auto frequency2 = ReadFrequencyText(text2, separator);
    if (!frequency2) return kErrFrequencyText;
    result = CheckTwoFrequencies(band, *frequency1, *frequency2);
  } else {
    result = CheckOneFrequency(band, *frequency1);
  }
  return result == kOk ? kOk : kErrFrequencyText;
}

}  // namespace k7
