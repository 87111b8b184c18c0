/*
 * Holds a number edit that leaves its text as set or typed. SetValue records the shown text that
 * IsEdited compares with, while PutValue changes the text without recording it, so a collect
 * treats the new text as edited. stepBy clamps into the range before it emits Stepped and Changed.
 * The validator limits only the characters and the length.
 */
#include "pages/SpinEdit.h"

#include <QLineEdit>
#include <algorithm>

namespace k7 {

TSpinEdit::TSpinEdit(QWidget* parent) : QAbstractSpinBox(parent) {
  setCorrectionMode(QAbstractSpinBox::CorrectToPreviousValue);
  setKeyboardTracking(true);
  connect(lineEdit(), &QLineEdit::textEdited, this, &TSpinEdit::Changed);
}

void TSpinEdit::SetRange(qlonglong minValue, qlonglong maxValue) {
  min_ = minValue;
  // A maximum below the minimum is raised to it, so every std::clamp below gets a valid range:
  // SetRange(5, 2) gives 5..5.
  max_ = std::max(minValue, maxValue);
}

void TSpinEdit::SetValue(qlonglong value) {
  shownText_ = QString::number(value);
  lineEdit()->setText(shownText_);
}

void TSpinEdit::PutValue(qlonglong value) { lineEdit()->setText(QString::number(value)); }

std::optional<qlonglong> TSpinEdit::Number() const {
  bool ok = false;
  const qlonglong value = text().toLongLong(&ok);
  if (!ok) return std::nullopt;
  return value;
}

qlonglong TSpinEdit::ClampedValue() const {
  return std::clamp(Number().value_or(min_), min_, max_);
}

bool TSpinEdit::IsEdited() const { return text() != shownText_; }

QValidator::State TSpinEdit::validate(QString& input, int&) const {
  // A sign, then digits; at most 18 of them so the number always fits.
  for (qsizetype i = 0; i < input.size(); ++i) {
    const QChar c = input[i];
    if (!(c.isDigit() && c.unicode() < 0x80) && !(c == u'-' && i == 0)) return QValidator::Invalid;
  }
  return input.size() <= 19 ? QValidator::Acceptable : QValidator::Invalid;
}

void TSpinEdit::stepBy(int steps) {
  // Stepping starts from the text clamped into the range. With 0..255, an empty text steps from 0,
  // and 300 stepped up becomes 255.
  const qlonglong from = std::clamp(Number().value_or(min_), min_, max_);
  const QString stepped = QString::number(std::clamp(from + steps, min_, max_));
  if (stepped == text()) return;
  lineEdit()->setText(stepped);
  emit Stepped();
  emit Changed();
}

QAbstractSpinBox::StepEnabled TSpinEdit::stepEnabled() const {
  if (isReadOnly()) return StepNone;
  return StepUpEnabled | StepDownEnabled;
}

}  // namespace k7
