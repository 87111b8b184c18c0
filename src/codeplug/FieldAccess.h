#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>

#include "codeplug/AddressMap.h"
#include "codeplug/ImageBytes.h"

// How the field codec reaches the image: a field's bytes start at its address-map entry and are
// cut at the end of the image, so no offset from a file or the pager can take a copy outside it.
namespace k7 {

inline std::span<std::uint8_t> ImageSpan(ImageBytes& image, std::size_t offset, std::size_t n) {
  if (offset >= image.size()) return {};
  return std::span<std::uint8_t>(image).subspan(offset, std::min(n, image.size() - offset));
}
inline std::span<const std::uint8_t> ImageSpan(const ImageBytes& image, std::size_t offset,
                                               std::size_t n) {
  if (offset >= image.size()) return {};
  return std::span<const std::uint8_t>(image).subspan(offset, std::min(n, image.size() - offset));
}

// n bytes of a variable into the image at the offset, and back.
inline void CopyToImage(ImageBytes& image, std::size_t offset, const std::uint8_t* source,
                        std::size_t n) {
  const auto dest = ImageSpan(image, offset, n);
  std::copy_n(source, dest.size(), dest.begin());
}
inline void CopyFromImage(std::uint8_t* dest, const ImageBytes& image, std::size_t offset,
                          std::size_t n) {
  const auto source = ImageSpan(image, offset, n);
  std::copy(source.begin(), source.end(), dest);
  std::fill(dest + source.size(), dest + n, std::uint8_t{0});
}
inline void FillImageBytes(ImageBytes& image, std::size_t offset, std::size_t n,
                           std::uint8_t value) {
  const auto dest = ImageSpan(image, offset, n);
  std::fill(dest.begin(), dest.end(), value);
}

// Single bytes and little-endian words; a byte outside the image reads as 0 and is not written.
inline std::uint8_t ImageByte(const ImageBytes& image, std::size_t offset) {
  return offset < image.size() ? image[offset] : 0;
}
inline void SetImageByte(ImageBytes& image, std::size_t offset, std::uint8_t value) {
  if (offset < image.size()) image[offset] = value;
}
inline std::uint16_t ImageWord(const ImageBytes& image, std::size_t offset) {
  return static_cast<std::uint16_t>(ImageByte(image, offset) | (ImageByte(image, offset + 1) << 8));
}
inline void SetImageWord(ImageBytes& image, std::size_t offset, std::uint16_t value) {
  SetImageByte(image, offset, static_cast<std::uint8_t>(value));
  SetImageByte(image, offset + 1, static_cast<std::uint8_t>(value >> 8));
}

// Bit fields inside a byte: width bits starting at bit shift.
constexpr std::uint8_t GetBits(std::uint8_t byte, int shift, int width) {
  return static_cast<std::uint8_t>((byte >> shift) & ((1u << width) - 1));
}
constexpr std::uint8_t PutBits(std::uint8_t byte, int shift, int width, unsigned value) {
  const unsigned mask = ((1u << width) - 1) << shift;
  return static_cast<std::uint8_t>((byte & ~mask) | ((value << shift) & mask));
}

}  // namespace k7
