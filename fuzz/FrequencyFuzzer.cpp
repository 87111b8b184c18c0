// Feeds arbitrary frequency texts to the text reader, the frequency checks and the synthesizer
// solver. Whatever the solver accepts must decode back from the registers it wrote to within
// half a channel step of the text's frequency.
//
// Input: the band split, the layout and separator choice, then the text (one byte a character).
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "codeplug/Frequency.h"
#include "common/ErrorCodes.h"

namespace {

// The decoder's grid: what it reads is a whole multiple of this.
constexpr std::int64_t kChannelStepHz = 2500;

void Require(bool property) {
  if (!property) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace k7;
  if (size < 2) return 0;
  const int band = data[0] % 8 - 1;  // -1 and 6 are no band
  const int layout = data[1] & 1;
  const bool second = (data[1] & 2) != 0;
  const char16_t separator = (data[1] & 4) ? u',' : u'.';
  const std::u16string text(data + 2, data + size);

  FrequencyTextToLocale(text, separator);
  CheckFrequencyTexts(band, text, text, second, separator);
  const auto value = ReadFrequencyText(FrequencyTextToDot(text, separator), u'.');
  const auto hz = FrequencyHz(text, separator);
  Require(value.has_value() == hz.has_value());
  if (!hz) return 0;
  Require(*hz == value->CeilHz());
  CheckOneFrequency(band, *value);
  // The text the page shows for it reads back as the same frequency to 100 Hz.
  const auto shown = ReadFrequencyText(FrequencyText(*hz, separator), separator);
  Require(shown.has_value());
  if (*hz >= 0 && *hz < 1'000'000'000) Require(shown->hz == *hz / 100 * 100);

  PllSettings pll;
  pll.PllLayout = layout;
  CalcTestPllRegisters(*hz, band, pll);
  pll.PllLayout = layout;
  if (CalcPllRegisters(*hz, second ? 0 : 1, band, pll) != kOk) return 0;
  ImageBytes image{};
  WritePllRegisters(pll, second ? 1 : 0, image);
  EncodePllConfig(band, 0, 0, pll, image);
  PllSettings back;
  const std::int64_t decoded = second
                                   ? (DecodeFrequency1(image, back), DecodeFrequency2(image, back))
                                   : DecodeFrequency1(image, back);
  Require(std::llabs(decoded - *hz) * 2 <= kChannelStepHz);
  Require(back.PllLayout == layout);
  return 0;
}
