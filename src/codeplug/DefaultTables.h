#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "codeplug/Codeplug.h"

// The built-in tables that every file save writes over the charset menu table in the unsent area
// and over the whole upper area. The pager reads them; the program only copies them.
namespace k7 {

inline constexpr std::size_t kCharsetMenuTableSize = 238;
inline constexpr std::size_t kUpperAreaTableSize = 32256;
inline constexpr std::uint16_t kGermanCharacterSet = 1;

struct DefaultTablePair {
  std::array<std::uint8_t, kCharsetMenuTableSize> charsetMenu{};
  std::array<std::uint8_t, kUpperAreaTableSize> upperArea{};
};

// The German pair for character set 1, the default pair for any other.
const DefaultTablePair& DefaultTablesFor(std::uint16_t characterSet);

// Copies the pair chosen by cpbDis_Character_set to the charset menu table and the upper area.
void WriteDefaultTables(Codeplug& cp);

}  // namespace k7
