#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "common/Text.h"

// Single lines of a language file, for readers that need a few of them (a message box needs its
// text and its caption) and must not copy the whole file for each use.
namespace k7 {

// The lines of a language file of the current language as read, kept loaded until the language
// changes; nullptr, after the built-in missing-file message, when it cannot be read.
const std::vector<WideText>* LoadedLanguageFileLines(std::string_view fileName);

// Line k as LoadLanguageFile gives it: the text after the first "$", empty past the end.
WideText LanguageFileText(const std::vector<WideText>& lines, std::size_t k);

}  // namespace k7
