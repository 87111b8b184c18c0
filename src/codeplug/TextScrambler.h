#pragma once

#include <string>
#include <string_view>

// The passwords' scrambler: the programming password in the codeplug and the link password sent
// to the pager. A position-dependent substitution over the upper-case letters, the digits and
// the space; every other character passes unchanged, so the two directions are inverse for any
// text.
namespace k7 {

std::string ShiftTextForward(std::string_view text);  // scramble
std::string ShiftTextBack(std::string_view text);     // unscramble

}  // namespace k7
