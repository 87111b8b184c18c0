#pragma once

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Value types of the editor field variables.
namespace k7 {

// A zero-terminated text field of up to N - 1 pager bytes, as the codec copies it.
template <std::size_t N>
using TextBytes = std::array<std::uint8_t, N>;

// The text up to its first zero byte.
template <std::size_t N>
std::string TextOf(const TextBytes<N>& field) {
  const auto end = std::find(field.begin(), field.end(), std::uint8_t{0});
  return std::string(field.begin(), end);
}

// Stores a text, cut to fit with its terminating zero; the rest of the field is cleared.
template <std::size_t N>
void SetText(TextBytes<N>& field, std::string_view text) {
  static_assert(N > 0);
  field.fill(0);
  const std::size_t n = std::min(text.size(), N - 1);
  std::copy_n(reinterpret_cast<const std::uint8_t*>(text.data()), n, field.begin());
}

}  // namespace k7
