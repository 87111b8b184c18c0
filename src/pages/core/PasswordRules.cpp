#include "pages/core/PasswordRules.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace k7 {
namespace {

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

std::string PadPasswordText(std::string_view text, std::size_t length) {
  std::string out;
  std::copy_if(text.begin(), text.end(), std::back_inserter(out), [](char c) { return c != ' '; });
  if (out.empty()) out = text;
  if (out.size() < length) out.insert(0, length - out.size(), '0');
  return out;
}

}  // namespace k7
