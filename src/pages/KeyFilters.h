#pragma once

#include <QStringList>
#include <QValidator>
#include <optional>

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
  UpperPrintable,   // printable ASCII 0x21-0x7E (a-z upper-cased)
};

// What happens to characters the filter does not take.
enum class TRefusal {
  Drop,    // they are left out, as their keys would be; the rest goes in
  Refuse,  // the whole change is refused and the edit keeps its text
};

// True when the filter takes the character (after its upper-casing, if any).
bool KeyFilterTakes(TKeyFilter filter, QChar c);

// An edit's key filter and length limit. Both judge only what a change puts in (typed, pasted,
// dropped or set by a caller): the text a change keeps is never filtered or cut, so a stored
// text the filter or the limit would refuse stays as shown until the user edits it. Stored
// texts are shown through Show (or ShowText), which puts them in as they are.
class KeyFilterValidator : public QValidator {
  Q_OBJECT

 public:
  explicit KeyFilterValidator(QLineEdit* edit);

  void SetFilter(std::optional<TKeyFilter> filter, TRefusal refusal);
  void SetLengthLimit(int maxLength);
  int LengthLimit() const { return maxLength_; }
  // Shows text whole and unfiltered.
  void Show(const QString& text);

  State validate(QString& input, int& pos) const override;

 signals:
  // A refused change (TRefusal::Refuse only); emitted once the edit is back in its old state.
  void Refused() const;

 private:
  void Hold(const QString& text);

  QLineEdit* edit_;
  std::optional<TKeyFilter> filter_;
  TRefusal refusal_ = TRefusal::Drop;
  int maxLength_;
  bool showing_ = false;
  QString current_;
  // What the edit held since its last Show: undo and redo bring these back whole.
  QStringList held_;
};

// Puts the filter on the edit (keeping its length limit); returns it so that a page can react
// to a refused change.
KeyFilterValidator* SetKeyFilter(QLineEdit* edit, TKeyFilter filter,
                                 TRefusal refusal = TRefusal::Drop);
// Limits what the user can put into the edit to maxLength characters in all.
void SetLengthLimit(QLineEdit* edit, int maxLength);
// The edit's length limit (QLineEdit's own when the edit has none of ours).
int LengthLimit(const QLineEdit* edit);
// Shows a stored text as it is, past the edit's filter and length limit.
void ShowText(QLineEdit* edit, const QString& text);

// The letters-digits-space filters note every key typed into their edits, taken or not (the
// program state's AlnumKeyTyped): the password dialog then asks for the password stored in the
// pager rather than for the programming password. A successful Write Pager clears the note.
void NoteLettersDigitsKeys(QLineEdit* edit);

}  // namespace k7
