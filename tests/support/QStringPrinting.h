#pragma once

// The build puts this before every GUI test's own code, so that each of them prints a QString
// the same way: a failed comparison of texts shows the texts, not their bytes.
#include <gtest/gtest.h>

#include <QString>
#include <ostream>

inline void PrintTo(const QString& text, std::ostream* out) {
  *out << ::testing::PrintToString(text.toStdString());
}
