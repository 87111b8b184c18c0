#pragma once

#include <QValidator>

namespace k7 {

// The key filter of the capcode edits, applied to whatever reaches them, typed or pasted: only
// digits, and no more than seven; digits beyond the seventh are dropped as their keys would be.
class CapcodeValidator : public QValidator {
 public:
  using QValidator::QValidator;
  State validate(QString& input, int& pos) const override;
};

}  // namespace k7
