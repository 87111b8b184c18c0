#include "pages/CapcodeValidator.h"

#include <algorithm>

namespace k7 {
namespace {

constexpr qsizetype kCapcodeDigits = 7;

}  // namespace

QValidator::State CapcodeValidator::validate(QString& input, int& pos) const {
  QString digits;
  int cursor = 0;
  for (qsizetype i = 0; i < input.size(); ++i) {
    if (input[i] < u'0' || input[i] > u'9') continue;
    digits += input[i];
    if (i < pos) ++cursor;
  }
  const qsizetype excess = digits.size() - kCapcodeDigits;
  if (excess > 0) {
    // The digits just before the cursor are the ones that arrived last.
    const qsizetype from = std::max<qsizetype>(0, cursor - excess);
    digits.remove(from, excess);
    cursor = static_cast<int>(from);
  }
  input = digits;
  pos = cursor;
  return Acceptable;
}

}  // namespace k7
