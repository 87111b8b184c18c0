#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string_view>

#include "codeplug/ImageBytes.h"
#include "common/Text.h"

// Channel frequencies as the pager's synthesizer stores them: two 24-bit register words per
// frequency plus two configuration bytes, and the megahertz texts the General page edits.
namespace k7 {

// Register pairs (word A at the offset, word B three bytes on).
inline constexpr std::size_t kFreq1PllOffset = 0x0003;
inline constexpr std::size_t kFreq2PllOffset = 0x0009;
inline constexpr std::size_t kSpFreqPllOffset = 0x000F;
inline constexpr std::array<std::size_t, 3> kMfgFreqPllOffsets = {0x0900, 0x0906, 0x090C};
inline constexpr std::size_t kPllConfig1Offset = 0x0373;  // cpbZel_Pll_Config_1
inline constexpr std::size_t kPllConfig2Offset = 0x0374;  // cpbZel_Pll_Config_2
inline constexpr std::size_t kDataOptionOffset = 0x0016;  // cpbPsd_Data_Option

// RegistersToFrequency selectors: 1-3 the unsent-area pairs, 4 the self-programming pair.
inline constexpr int kSpFrequencySelector = 4;

inline constexpr int kBandCount = 6;

// The two 24-bit words of one frequency, A then B, as stored big-endian.
struct TPllRegisters {
  std::uint32_t a = 0;
  std::uint32_t b = 0;
};

// Divider N and reference divisor R as the register words hold them (in layout 0, R is the
// divisor of the reference divided by 4).
struct PllDivider {
  std::int64_t n = 0;
  std::int64_t r = 0;
};

// The synthesizer values of one codeplug.
struct PllSettings {
  std::uint32_t PllReference = 20950000;     // Hz
  std::uint32_t PllIntermediate = 21400000;  // Hz
  int PllMultiplier = 1;                     // 1-4
  int PllRoundingMode = 0;                   // bit 1 exact; else bit 0 above, clear below
  int PllLayout = 0;                         // 0 "Old", 1 "New"
  int PllIfAbove = 0;
  int cpfZel_Channel_Space_Freq1 = 0;  // 0 narrow, 1 wide
  int cpfZel_Channel_Space_Freq2 = 0;
  int cpfZel_Pll_Config1_Flag4 = 0;
  int cpfZel_Pll_Config2_Flag2 = 0;
  int cpfZel_Pll_Config2_Flag3 = 0;
  PllDivider frequency1;
  PllDivider frequency2;
};

// One band of the band split, with the limits of the frequency checks.
struct FrequencyBand {
  const char* name;
  std::int64_t lowestMhz;   // inclusive
  std::int64_t highestMhz;  // exclusive unless highestInclusive
  bool highestInclusive;
  bool uhf;
  std::array<std::int64_t, 3> testHz;  // low, middle, high
};

// The band of a band split 0-5, or nullptr.
const FrequencyBand* FindBand(int band);

// What the frequency check of a band accepts, as the texts show it: the band's name and its
// lowest and highest frequency text (below an exclusive upper limit, the last 100 Hz step).
struct BandLimitTexts {
  WideText name;
  WideText lowest;
  WideText highest;
};
std::optional<BandLimitTexts> BandLimits(int band, char16_t separator);

// A frequency read from a text, exactly: whole hertz (rounded down) and whether the text went
// on below 1 Hz with a non-zero digit.
struct FrequencyValue {
  std::int64_t hz = 0;
  bool belowHertz = false;
  // The frequency rounded up to whole hertz, as the shell encodes it.
  std::int64_t CeilHz() const { return hz + (belowHertz ? 1 : 0); }
};

// Reads a megahertz text ("148.0125" with the separator given): digits with at most one
// separator, spaces around allowed. Anything else is not a number.
std::optional<FrequencyValue> ReadFrequencyText(std::u16string_view text, char16_t separator);

// A frequency text with the locale's separator as whole hertz, rounded up: what Save As and
// Write Pager compute the synthesizer registers from.
std::optional<std::int64_t> FrequencyHz(std::u16string_view text, char16_t separator);

// "%03d", the separator, "%04d": whole megahertz and the rest in 100 Hz. A value that is no
// channel frequency at all (negative, or 1000 MHz and above) shows as "000.0000" or
// "999.9999", which no band accepts.
WideText FrequencyText(std::int64_t hz, char16_t separator);

// Both give a copy; the separator is the locale's, chosen by the GUI.
WideText FrequencyTextToDot(std::u16string_view text, char16_t separator);
WideText FrequencyTextToLocale(std::u16string_view text, char16_t separator);

// The pair at offset; zero words when the pair would leave the image.
TPllRegisters ReadPllRegisters(const ImageBytes& image, std::size_t offset);

// What bytes 0x0373 and 0x0374 say; the dividers are left as they are.
void DecodePllConfig(const ImageBytes& image, PllSettings& pll);

// Registers to hertz. Registers that cannot be a frequency (a zero divisor, for one) give a
// value whose text no band accepts; so does a selector other than 1-4 (0 Hz).
std::int64_t RegistersToFrequency(const ImageBytes& image, int selector);
// Also take the configuration and the frequency's divider into pll.
std::int64_t DecodeFrequency1(const ImageBytes& image, PllSettings& pll);
std::int64_t DecodeFrequency2(const ImageBytes& image, PllSettings& pll);

// The self-programming frequency (shown read-only) and its coding format (bits 4-5 of 0x0016:
// 0, 1, or 2 for 2 and 3).
struct SpFrequency {
  WideText SpFrequencyText;
  int sp_codingFormat = 0;
};
SpFrequency DecodeSpFrequency(const ImageBytes& image, char16_t separator);

// Channel spacing bits of the pager's own block 1, from Write Pager's compare read.
struct PagerPllBits {
  int PagerChannelSpace1 = 0;
  int PagerChannelSpace2 = 0;
};
PagerPllBits ReadPagerPllBits(const ImageBytes& compareImage);

// Encoding. Reference, IF, multiplier and side of the IF for a band split; other bands leave
// all but reference and IF unchanged.
void SetBandPllConstants(int band, PllSettings& pll);

// The band's low, middle and high test frequencies, then the low one again.
std::array<WideText, 4> SetBandTestFrequencies(int band, char16_t separator);

// Applies the band constants and finds N and R for hz in the current layout of pll: 1 with the
// divider of frequency 1 (whichFlag non-zero) or 2 and the rounding mode stored; 0 with neither
// stored when hz is no multiple of 2500 Hz, no divider comes within 499 Hz of it, or the
// divider does not fit the register words.
int CalcPllRegisters(std::int64_t hz, int whichFlag, int band, PllSettings& pll);
int CalcPllRegistersLayout0(std::int64_t hz, int whichFlag, int band, PllSettings& pll);
int CalcPllRegistersLayout1(std::int64_t hz, int whichFlag, int band, PllSettings& pll);
// For a band test frequency: only the rounding mode of a success is kept.
int CalcTestPllRegisters(std::int64_t hz, int band, PllSettings& pll);

TPllRegisters PllRegistersFor(const PllDivider& divider, int layout);
// Frequency 1, and frequency 2 when dualFrequency is 1; other pairs are never written.
void WritePllRegisters(const PllSettings& pll, int dualFrequency, ImageBytes& image);
// 0x0374 (after the band constants), then 0x0373 with the channel spacing bits given: the
// pager's own on Write Pager, the decoded ones on Save As.
void EncodePllConfig(int band, int channelSpace1, int channelSpace2, PllSettings& pll,
                     ImageBytes& image);

// Frequency checks: 1, or kErrFrequency when the band is unknown or a frequency lies outside it.
int CheckOneFrequency(int band, FrequencyValue frequency);
int CheckTwoFrequencies(int band, FrequencyValue frequency1, FrequencyValue frequency2);
// The General page's check of its texts (both of them with dualFlag): 1, or
// kErrFrequencyText for any failure, a text that is not a number included.
int CheckFrequencyTexts(int band, std::u16string_view text1, std::u16string_view text2,
                        bool dualFlag, char16_t separator);

}  // namespace k7
