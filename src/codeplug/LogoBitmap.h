#pragma once

#include <filesystem>
#include <string_view>

#include "codeplug/CodeplugImage.h"

namespace k7 {

// Packs an 8-bit bottom-up bitmap into image.LogoBuffer for the next encode: per band of 8 rows
// and per column one byte, bit k from bit 0 of the pixel in row band + k, inverted; a zero byte
// follows. Rows are w bytes without padding, the last one at the end of the file. Result 1 with
// LogoPending set; 0 with LogoPending cleared after showing -79 (file not read) or -82 (not an
// 8-bit bitmap whose pixels lie in the file and whose packed logo fits the logo block).
int LoadLogoBitmap(const std::filesystem::path& file, CodeplugImage& image);
// The same for the file's bytes; refuses them with -82 only.
int LoadLogoBitmapBytes(std::string_view content, CodeplugImage& image);

}  // namespace k7
