#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Message passwords typed with the pager's four arrow keys, and the password time-out.
namespace k7 {

inline constexpr std::size_t kAdminKeyCount = 12;
inline constexpr std::size_t kMinOwnerKeys = 2;
inline constexpr std::size_t kMaxTypedOwnerKeys = 8;         // the owner edit holds no more
inline constexpr std::uint32_t kMaxPasswordTimeout = 43200;  // seconds: 12 hours

// 1 for "L", "R", "U" and "D" in either case, the keys a key password is typed with.
int IsKeyPasswordKey(char16_t key);

// The letters of a value of `keys` keys of 2 bits each (0 L, 1 R, 2 U, 3 D), first key highest.
std::string KeyPasswordText(std::uint32_t value, std::size_t keys);

// The keys packed 2 bits each, the first key in the highest pair; nothing when a character is
// not one of the four keys (upper case) or there are more than 16 keys.
std::optional<std::uint32_t> PackKeyPassword(std::string_view keys);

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

}  // namespace k7
