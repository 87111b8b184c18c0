/*
 * Maps the four arrow-key letters to 2-bit codes, by their place in kKeys, and packs or unpacks
 * key sequences as 32-bit values with the first key highest. The key check accepts either case,
 * but packing accepts only upper case.
 */
#include "common/KeyPassword.h"

#include <array>

namespace k7 {
namespace {

constexpr std::array<char, 4> kKeys = {'L', 'R', 'U', 'D'};
constexpr std::size_t kMaxPackedKeys = 16;

}  // namespace

int IsKeyPasswordKey(char16_t key) {
  for (char k : kKeys) {
    if (key == static_cast<char16_t>(k) || key == static_cast<char16_t>(k - 'A' + 'a')) return 1;
  }
  return 0;
}

std::string KeyPasswordText(std::uint32_t value, std::size_t keys) {
  std::string text;
  for (std::size_t i = keys; i-- > 0;) text.push_back(kKeys[(value >> (2 * i)) & 3]);
  return text;
}

std::optional<std::uint32_t> PackKeyPassword(std::string_view keys) {
  if (keys.size() > kMaxPackedKeys) return std::nullopt;
  std::uint32_t value = 0;
  for (char key : keys) {
    std::uint32_t code = 0;
    while (code < kKeys.size() && kKeys[code] != key) ++code;
    if (code == kKeys.size()) return std::nullopt;
    // "RD" gives 1, then 1 << 2 | 3 = 7. Sixteen keys fill the 32 bits exactly, hence the cap.
    value = value << 2 | code;
  }
  return value;
}

}  // namespace k7
