#pragma once

#include <QLocale>
#include <QString>

namespace k7 {

// The locale's decimal separator, which the core takes as a parameter for frequency texts.
inline char16_t LocaleDecimalSeparator() {
  const QString point = QLocale().decimalPoint();
  return point.size() == 1 ? point.at(0).unicode() : u'.';
}

}  // namespace k7
