#include "codeplug/LogoBitmap.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "common/ErrorCodes.h"
#include "common/Messages.h"
#include "common/ProgramState.h"
#include "platform/AtomicFile.h"

namespace k7 {
namespace {

// A logo fits a block of 1280 bytes; no sound bitmap of one comes near this.
constexpr std::size_t kMaxLogoFileSize = 4 * 1024 * 1024;
constexpr std::size_t kWidthOffset = 18;
constexpr std::size_t kHeightOffset = 22;
constexpr std::size_t kBitsPerPixelOffset = 28;
// File header and information header; the pixel rows must lie after them.
constexpr std::size_t kHeadersSize = 54;
constexpr std::uint16_t kBitsPerPixel = 8;
constexpr std::size_t kRowsPerBand = 8;
// The logo block keeps two mark bytes and its checksum word beside the packed logo.
constexpr std::size_t kLogoRoom = kLogoBlockSize - 4;

std::int32_t ReadInt32LE(const std::vector<std::uint8_t>& bytes, std::size_t offset) {
  const std::uint32_t value = bytes[offset] | (bytes[offset + 1] << 8) | (bytes[offset + 2] << 16) |
                              (std::uint32_t{bytes[offset + 3]} << 24);
  return static_cast<std::int32_t>(value);
}

int Refuse(CodeplugImage& image, int code) {
  image.LogoPending = false;
  ShowCodeMessage(State().LanguageId, code, TMessageKind::Error);
  return 0;
}

}  // namespace

int LoadLogoBitmap(const std::filesystem::path& file, CodeplugImage& image) {
  image.LogoBuffer[0] = 0;
  // Not a stream: a named pipe or a device chosen by mistake must not hang or flood the read.
  const std::optional<std::string> content = ReadWholeFile(file, kMaxLogoFileSize);
  if (!content) return Refuse(image, kErrLogoFile);
  return LoadLogoBitmapBytes(*content, image);
}

int LoadLogoBitmapBytes(std::string_view content, CodeplugImage& image) {
  image.LogoBuffer[0] = 0;
  const std::vector<std::uint8_t> bytes(content.begin(), content.end());

  if (bytes.size() < kBitsPerPixelOffset + 2 ||
      ReadWordLE(&bytes[kBitsPerPixelOffset]) != kBitsPerPixel) {
    return Refuse(image, kErrLogoDepth);
  }
  const std::int64_t width = ReadInt32LE(bytes, kWidthOffset);
  const std::int64_t height = ReadInt32LE(bytes, kHeightOffset);
  if (width <= 0 || height <= 0) return Refuse(image, kErrLogoDepth);
  const auto w = static_cast<std::uint64_t>(width);
  const auto h = static_cast<std::uint64_t>(height);
  const std::uint64_t bands = (h + kRowsPerBand - 1) / kRowsPerBand;
  // Both products stay far below 2^64: width and height are at most 2^31 each.
  if (bytes.size() < kHeadersSize || w * h > bytes.size() - kHeadersSize ||
      w * bands + 1 > kLogoRoom) {
    return Refuse(image, kErrLogoDepth);
  }

  // Row 0 is the last row of the file.
  const auto pixel = [&](std::uint64_t x, std::uint64_t row) {
    return bytes[bytes.size() - (row + 1) * w + x];
  };
  std::size_t out = 0;
  for (std::uint64_t band = 0; band < h; band += kRowsPerBand) {
    for (std::uint64_t x = 0; x < w; ++x) {
      std::uint8_t packed = 0;
      for (std::uint64_t k = 0; k < kRowsPerBand; ++k) {
        // Rows below the picture are background, like a pixel with bit 0 set.
        const bool bit = band + k >= h || (pixel(x, band + k) & 1) != 0;
        packed = static_cast<std::uint8_t>(packed | (bit ? 1u << k : 0u));
      }
      image.LogoBuffer[out++] = static_cast<std::uint8_t>(~packed);
    }
  }
  image.LogoBuffer[out] = 0;
  image.LogoPending = true;
  return kOk;
}

}  // namespace k7
