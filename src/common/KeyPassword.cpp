#include "common/KeyPassword.h"

#include <array>

namespace k7 {
namespace {

constexpr std::array<char, 4> kKeys = {'L', 'R', 'U', 'D'};
constexpr std::size_t kMaxPackedKeys = 16;

// A field's value; nothing for a character other than a digit. Past the largest time-out the
// exact value no longer matters, so the reading stops growing there.
std::optional<std::uint64_t> FieldValue(std::u16string_view text) {
  std::uint64_t value = 0;
  for (char16_t ch : text) {
    if (ch < u'0' || ch > u'9') return std::nullopt;
    value = value * 10 + static_cast<std::uint64_t>(ch - u'0');
    if (value > kMaxPasswordTimeout) value = kMaxPasswordTimeout + 1;
  }
  return value;
}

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
    value = value << 2 | code;
  }
  return value;
}

PasswordTimeout PasswordTimeoutSeconds(std::u16string_view hours, std::u16string_view minutes,
                                       std::u16string_view seconds) {
  constexpr PasswordTimeout kRefused{static_cast<std::uint16_t>(kMaxPasswordTimeout), false};
  const auto h = FieldValue(hours);
  const auto m = FieldValue(minutes);
  const auto s = FieldValue(seconds);
  if (!h || !m || !s) return kRefused;
  const std::uint64_t total = *h * 3600 + *m * 60 + *s;
  if (total == 0 || total > kMaxPasswordTimeout) return kRefused;
  return {static_cast<std::uint16_t>(total), true};
}

}  // namespace k7
