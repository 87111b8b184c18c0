#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "common/Text.h"

// Pager texts use 7-bit national variants: a few code points stand for national letters,
// chosen by the prompt character set. Bytes and characters no pair names pass through.
namespace k7 {

struct CharsetPair {
  std::uint8_t pagerByte;
  char16_t wide;
};
using TCharsetVariantTable = std::span<const CharsetPair>;

// The pairs of a variant (1..5); any other value has the single pair for "#".
TCharsetVariantTable SelectCharsetVariant(int variant);

// Pager text up to its first zero byte, as wide text. Bytes above 0x7F take their
// Windows-1252 character, so the reverse conversion gives them back.
WideText PagerTextToWide(std::string_view text, int variant);
WideText PagerCharToWide(std::uint8_t byte, int variant);

// Wide text as pager bytes; a character without a pair becomes its Windows-1252 byte, or "?".
std::string WideToPager(std::u16string_view text, int variant);
// The same into a fixed buffer with a terminating zero, cut to fit. An empty text leaves dest
// unchanged.
void WideToPagerText(std::span<std::uint8_t> dest, std::u16string_view text, int variant);
// One character into a 2-byte buffer (its byte and a zero); an empty text leaves it unchanged.
void WideToPagerChar(std::span<std::uint8_t, 2> dest, std::u16string_view text, int variant);

}  // namespace k7
