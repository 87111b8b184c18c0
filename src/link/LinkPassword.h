#pragma once

#include <string_view>

namespace k7 {

// Forms LinkPassword from the typed password: upper case, at most 10 characters, padded with
// spaces to 10, scrambled, followed by a zero byte.
void StoreLinkPassword(std::string_view typed);

}  // namespace k7
