/*
 * Turns a typed password into LinkPassword: cuts it to ten characters, upper-cases ASCII letters,
 * pads it with spaces, scrambles it and copies it into the zeroed buffer.
 */
#include "link/LinkPassword.h"

#include <algorithm>
#include <string>

#include "codeplug/TextScrambler.h"
#include "common/ProgramState.h"
#include "link/LinkProtocol.h"

namespace k7 {

void StoreLinkPassword(std::string_view typed) {
  std::string text(typed.substr(0, kPasswordBlockSize));
  for (char& c : text) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  }
  text.resize(kPasswordBlockSize, ' ');
  const std::string scrambled = ShiftTextForward(text);
  auto& password = State().LinkPassword;
  // Zeroing first means that any byte after the ten copied ones stays zero.
  password.fill(0);
  std::copy_n(scrambled.begin(), kPasswordBlockSize, password.begin());
}

}  // namespace k7
