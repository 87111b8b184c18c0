#pragma once

#include <QValidator>
#include <functional>

class QLineEdit;

namespace k7 {

// The characters an edit lets in. Typed and pasted text go through the same filter.
enum class TKeyFilter {
  UpperCase,        // anything, upper-cased
  Digits,           // 0-9
  DigitsPlus,       // 0-9 and "+"
  Hex,              // 0-9, A-F (a-f upper-cased)
  Alnum,            // 0-9, A-Z, a-z
  AlnumSpace,       // 0-9, A-Z, a-z and space
  KeyLetters,       // the pager keys L, R, U, D (l, r, u, d upper-cased)
  Printable,        // printable ASCII 0x21-0x7E
  UpperAlnum,       // 0-9, A-Z (a-z upper-cased)
  UpperAlnumSpace,  // 0-9, A-Z and space (a-z upper-cased)
  PrintableSpace,   // printable ASCII and space 0x20-0x7E
};

// What happens to characters the filter does not take.
enum class TRefusal {
  Drop,    // they are left out, as their keys would be; the rest goes in
  Refuse,  // the whole change is refused and the edit keeps its text
};

// True when the filter takes the character (after its upper-casing, if any).
bool KeyFilterTakes(TKeyFilter filter, QChar c);

class KeyFilterValidator : public QValidator {
  Q_OBJECT

 public:
  KeyFilterValidator(TKeyFilter filter, TRefusal refusal, QObject* parent);

  State validate(QString& input, int& pos) const override;

 signals:
  // A refused change (TRefusal::Refuse only); emitted once the edit is back in its old state.
  void Refused() const;

 private:
  TKeyFilter filter_;
  TRefusal refusal_;
};

// Puts the filter on the edit; returns it so that a page can react to a refused change.
KeyFilterValidator* SetKeyFilter(QLineEdit* edit, TKeyFilter filter,
                                 TRefusal refusal = TRefusal::Drop);

}  // namespace k7
