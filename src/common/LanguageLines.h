#pragma once

#include <string_view>

#include "common/Text.h"

// Single lines of a language file, for readers that need a few of them (a message box needs its
// text and its caption) and must not copy the whole file for each use.
namespace k7 {

// The texts of a language file of the current language as LoadLanguageFile gives them, kept
// loaded until the language changes; nullptr, after the built-in missing-file message, when it
// cannot be read.
const TextList* LoadedLanguageFileLines(std::string_view fileName);

}  // namespace k7
