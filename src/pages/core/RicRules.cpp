#include "pages/core/RicRules.h"

#include <algorithm>

#include "common/ErrorCodes.h"

namespace k7 {

int CheckAnyFilled(std::span<const std::string> texts) {
  return std::any_of(texts.begin(), texts.end(), [](const std::string& t) { return !t.empty(); })
             ? kOk
             : kErrNoCapcode;
}

}  // namespace k7
