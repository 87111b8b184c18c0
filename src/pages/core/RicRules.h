#pragma once

#include <span>
#include <string>

// The Code page's rules that need no window.
namespace k7 {

// 1 when any capcode text is filled, otherwise -71.
int CheckAnyFilled(std::span<const std::string> texts);

}  // namespace k7
