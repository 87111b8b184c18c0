#pragma once

#include <string>
#include <string_view>

#include "codeplug/Codeplug.h"

namespace k7 {

// Where the codeplug's field variables keep a text that an edit shows. No load: the codeplug
// keeps none.
struct TStoredText {
  std::string (*load)(const CodeplugFields&) = nullptr;
  void (*store)(CodeplugFields&, std::string_view) = nullptr;
};

// The zero-terminated text field Field (a member of the field variables or of one of their
// groups).
template <auto Field>
constexpr TStoredText StoredTextField() {
  return {[](const CodeplugFields& f) { return TextOf(f.*Field); },
          [](CodeplugFields& f, std::string_view text) { SetText(f.*Field, text); }};
}

}  // namespace k7
