#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string_view>
#include <vector>

#include "common/Text.h"

namespace k7 {

// Decodes a text file's bytes: UTF-16 (either byte order) or UTF-8 when they begin with the
// matching byte-order mark, Windows-1252 otherwise. Lines end at CR LF, LF or CR; a final line
// break does not start another line.
std::vector<WideText> DecodeTextLines(std::string_view bytes);

// Many times the biggest language or help file; a bigger file is refused as if it were
// missing.
inline constexpr std::size_t kMaxTextFileSize = 1024 * 1024;

// The lines of a regular text file, or nothing when it cannot be read or is bigger than
// kMaxTextFileSize.
std::optional<std::vector<WideText>> ReadTextFileLines(const std::filesystem::path& path);

// Whether ReadTextFileLines would read the file.
bool CanReadTextFile(const std::filesystem::path& path);

}  // namespace k7
