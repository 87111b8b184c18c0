#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// The Password / OTA page's rules that need no window.
namespace k7 {

inline constexpr std::size_t kMaxTypedOwnerKeys = 8;         // the owner edit holds no more
inline constexpr std::uint32_t kMaxPasswordTimeout = 43200;  // seconds: 12 hours

// The password time-out from the hour, minute and second fields. Each field is read as a wide
// decimal number (empty counts 0), so no 16-bit wrap can make an overlong time look short.
// A field that is not all digits, a total of 0 or one above 12 hours is refused: the time-out
// becomes 12 hours.
struct PasswordTimeout {
  std::uint16_t seconds;
  bool accepted;
};
PasswordTimeout PasswordTimeoutSeconds(std::u16string_view hours, std::u16string_view minutes,
                                       std::u16string_view seconds);

// Drops the spaces (unless nothing else is left) and fills with "0" in front up to length.
std::string PadPasswordText(std::string_view text, std::size_t length);

}  // namespace k7
