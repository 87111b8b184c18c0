#include "common/CodePage.h"

#include <array>

namespace k7 {
namespace {

// 0x80-0x9F of Windows-1252; the five unassigned bytes map to the C1 control of the same value
// so that every byte survives a round trip.
constexpr std::array<char16_t, 32> kHighControls = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021, 0x02C6, 0x2030, 0x0160,
    0x2039, 0x0152, 0x008D, 0x017D, 0x008F, 0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022,
    0x2013, 0x2014, 0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178};

}  // namespace

char16_t WideFromCodePage(std::uint8_t byte) {
  if (byte >= 0x80 && byte <= 0x9F) return kHighControls[byte - 0x80];
  return byte;
}

std::uint8_t CodePageFromWide(char16_t ch) {
  if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF)) return static_cast<std::uint8_t>(ch);
  for (std::size_t i = 0; i < kHighControls.size(); ++i) {
    if (kHighControls[i] == ch) return static_cast<std::uint8_t>(0x80 + i);
  }
  return kCodePageReplacement;
}

WideText WideFromCodePage(std::string_view bytes) {
  WideText out;
  out.reserve(bytes.size());
  for (char c : bytes) out.push_back(WideFromCodePage(static_cast<std::uint8_t>(c)));
  return out;
}

std::string CodePageFromWide(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char16_t c : text) out.push_back(static_cast<char>(CodePageFromWide(c)));
  return out;
}

}  // namespace k7
