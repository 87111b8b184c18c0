#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// Message passwords typed with the pager's four arrow keys: their letters and packed values,
// as the codec stores them and the Password page shows them.
namespace k7 {

inline constexpr std::size_t kAdminKeyCount = 12;
inline constexpr std::size_t kMinOwnerKeys = 2;

// 1 for "L", "R", "U" and "D" in either case, the keys a key password is typed with.
int IsKeyPasswordKey(char16_t key);

// The letters of a value of `keys` keys of 2 bits each (0 L, 1 R, 2 U, 3 D), first key highest.
std::string KeyPasswordText(std::uint32_t value, std::size_t keys);

// The keys packed 2 bits each, the first key in the highest pair; nothing when a character is
// not one of the four keys (upper case) or there are more than 16 keys.
std::optional<std::uint32_t> PackKeyPassword(std::string_view keys);

}  // namespace k7
