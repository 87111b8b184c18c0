/*
 * Builds test names from descriptions: letters and digits only, each word's first letter
 * upper-cased; a fixture-kind parameter is named by KindName.
 */
#include "support/ParamNames.h"

#include <cctype>

namespace k7::test {

std::string CaseName(std::string_view description) {
  std::string name;
  bool wordStart = true;
  for (const char c : description) {
    const auto byte = static_cast<unsigned char>(c);
    if (c == '\'') continue;  // "window's" stays one word
    if (!std::isalnum(byte)) {
      wordStart = true;
      continue;
    }
    // Later letters stay as typed: "GSM SIM PIN too short" gives "GSMSIMPINTooShort".
    name += wordStart ? static_cast<char>(std::toupper(byte)) : c;
    wordStart = false;
  }
  return name;
}

std::string KindCaseName(const ::testing::TestParamInfo<FixtureKind>& info) {
  return KindName(info.param);
}

}  // namespace k7::test
