/*
 * Converts between the core's UTF-16 text views and Qt strings, in both directions, keeping the
 * same code units.
 */
#pragma once

#include <QString>
#include <string_view>

#include "common/Text.h"

namespace k7 {

inline QString ToQString(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

inline WideText ToWide(const QString& text) { return text.toStdU16String(); }

}  // namespace k7
