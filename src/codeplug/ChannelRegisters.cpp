/*
 * Turns the channel frequency texts into synthesizer settings in f.pll: channel 1 first, then
 * channel 2 for a dual-frequency pager, then the band's three test frequencies, stopping at the
 * first failure.
 */
#include "codeplug/ChannelRegisters.h"

#include "codeplug/Frequency.h"
#include "common/ErrorCodes.h"

namespace k7 {

int RecomputePllRegisters(CodeplugFields& f, char16_t separator) {
  const auto calc = [&](std::u16string_view text, int whichFlag) {
    const auto hz = FrequencyHz(text, separator);
    // A text that does not parse gives 0 rather than kOk, which stops every later step.
    return hz ? CalcPllRegisters(*hz, whichFlag, f.BandSplit, f.pll) : 0;
  };
  int result = calc(f.FrequencyTexts[0], 1);
  if (result == kOk && f.DualFrequency == 1) result = calc(f.FrequencyTexts[1], 0);
  if (result != kOk) return result;
  const auto tests = SetBandTestFrequencies(f.BandSplit, separator);
  // Each test frequency is tried only while every earlier step returned kOk.
  for (int i = 0; i < 3 && result == kOk; ++i) {
    const auto hz = FrequencyHz(tests[i], separator);
    result = hz ? CalcTestPllRegisters(*hz, f.BandSplit, f.pll) : 0;
  }
  return result;
}

}  // namespace k7
