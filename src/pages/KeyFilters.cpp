#include "pages/KeyFilters.h"

#include <QLineEdit>
#include <QTimer>

namespace k7 {
namespace {

bool IsUpperCasing(TKeyFilter filter) {
  return filter == TKeyFilter::UpperCase || filter == TKeyFilter::Hex ||
         filter == TKeyFilter::KeyLetters || filter == TKeyFilter::UpperAlnum ||
         filter == TKeyFilter::UpperAlnumSpace;
}

bool IsAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool IsAsciiLetter(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

}  // namespace

bool KeyFilterTakes(TKeyFilter filter, QChar c) {
  switch (filter) {
    case TKeyFilter::UpperCase:
      return true;
    case TKeyFilter::Digits:
      return IsAsciiDigit(c);
    case TKeyFilter::DigitsPlus:
      return IsAsciiDigit(c) || c == u'+';
    case TKeyFilter::Hex:
      return IsAsciiDigit(c) || (c >= u'A' && c <= u'F');
    case TKeyFilter::Alnum:
      return IsAsciiDigit(c) || IsAsciiLetter(c);
    case TKeyFilter::AlnumSpace:
      return IsAsciiDigit(c) || IsAsciiLetter(c) || c == u' ';
    case TKeyFilter::KeyLetters:
      return c == u'L' || c == u'R' || c == u'U' || c == u'D';
    case TKeyFilter::Printable:
      return c.unicode() >= 0x21 && c.unicode() <= 0x7E;
    case TKeyFilter::UpperAlnum:
      return IsAsciiDigit(c) || (c >= u'A' && c <= u'Z');
    case TKeyFilter::UpperAlnumSpace:
      return IsAsciiDigit(c) || (c >= u'A' && c <= u'Z') || c == u' ';
    case TKeyFilter::PrintableSpace:
      return c.unicode() >= 0x20 && c.unicode() <= 0x7E;
  }
  return false;
}

KeyFilterValidator::KeyFilterValidator(TKeyFilter filter, TRefusal refusal, QObject* parent)
    : QValidator(parent), filter_(filter), refusal_(refusal) {}

QValidator::State KeyFilterValidator::validate(QString& input, int& pos) const {
  QString taken;
  int cursor = 0;
  for (qsizetype i = 0; i < input.size(); ++i) {
    const QChar c = IsUpperCasing(filter_) ? input[i].toUpper() : input[i];
    if (!KeyFilterTakes(filter_, c)) {
      if (refusal_ == TRefusal::Refuse) {
        // The edit restores its text only after this returns.
        QTimer::singleShot(0, this, [this] { emit Refused(); });
        return Invalid;
      }
      continue;
    }
    taken += c;
    if (i < pos) ++cursor;
  }
  input = taken;
  pos = cursor;
  return Acceptable;
}

KeyFilterValidator* SetKeyFilter(QLineEdit* edit, TKeyFilter filter, TRefusal refusal) {
  auto* validator = new KeyFilterValidator(filter, refusal, edit);
  edit->setValidator(validator);
  return validator;
}

}  // namespace k7
