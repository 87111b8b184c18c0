#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "common/Text.h"

// The fixed 8-bit code page of the program's 8-bit texts (Windows-1252). Never the locale's
// encoding: UTF-8 could take several bytes per character and overflow fixed fields.
namespace k7 {

inline constexpr char kCodePageReplacement = '?';

char16_t WideFromCodePage(std::uint8_t byte);
// The code-page byte of a character, or '?' when the code page cannot represent it.
std::uint8_t CodePageFromWide(char16_t ch);

WideText WideFromCodePage(std::string_view bytes);
std::string CodePageFromWide(std::u16string_view text);

}  // namespace k7
