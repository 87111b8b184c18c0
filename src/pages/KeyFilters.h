#pragma once

#include <QLineEdit>
#include <QStringList>
#include <QValidator>
#include <functional>
#include <optional>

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
  Refuse,  // a paste holding one is refused whole and the edit keeps its text (a typed key is
           // dropped all the same)
};

// True when the filter takes the character (after its upper-casing, if any).
bool KeyFilterTakes(TKeyFilter filter, QChar c);

// An edit's key filter and length limit. Both judge only what a change puts in (typed, pasted,
// dropped or set by a caller): the text a change keeps is never filtered or cut, so a stored
// text the filter or the limit would refuse stays as shown until the user edits it. Stored
// texts are shown through Show (or ShowText), which puts them in as they are.
//
// In an edit the user works in (TFilteredEdit), a change the filter must alter (a key
// upper-cased, a paste cut down) is taken back and its filtered text put in as an edit step of
// its own, so that undo takes it back and the edit counts as modified; a change of which the
// filter takes nothing (a refused key, a key past the limit) leaves the edit as it was, its
// selection included. A change made from code is filtered where it stands.
class KeyFilterValidator : public QValidator {
  Q_OBJECT

 public:
  explicit KeyFilterValidator(QLineEdit* edit);

  void SetFilter(std::optional<TKeyFilter> filter, TRefusal refusal);
  void SetLengthLimit(int maxLength);
  int LengthLimit() const { return maxLength_; }
  // An upper-case edit: a page collects its letters a-z as capitals (CollectText).
  void SetUpperCase(bool upperCase) { upperCase_ = upperCase; }
  bool UpperCase() const { return upperCase_; }
  // The letters-digits-space filters note every key typed into their edits, taken or not, and
  // every other change the user makes to their texts (a paste, a drop), in the program state
  // (AlnumKeyTyped).
  bool NotesKeys() const {
    return filter_ == TKeyFilter::AlnumSpace || filter_ == TKeyFilter::UpperAlnumSpace;
  }
  // Shows text whole and unfiltered.
  void Show(const QString& text);
  // Runs one event of the edit (handle) as the user's: what the filter alters goes in once the
  // event is over. typed: the event is a typed key, which the filter drops when it refuses it.
  bool UserEvent(bool typed, const std::function<bool()>& handle);

  State validate(QString& input, int& pos) const override;

 signals:
  // A refused paste (TRefusal::Refuse only); emitted once the edit is back in its old state.
  void Refused() const;

 private:
  // What a user's change puts in once the edit has taken the change back: the text that
  // replaces removed characters from start.
  struct Filtered {
    qsizetype start = 0;
    qsizetype removed = 0;
    QString text;
  };

  void Hold(const QString& text);
  void PutFiltered();

  QLineEdit* edit_;
  std::optional<TKeyFilter> filter_;
  TRefusal refusal_ = TRefusal::Drop;
  int maxLength_;
  bool upperCase_ = false;
  bool showing_ = false;
  int userEvents_ = 0;
  bool typed_ = false;
  bool maskRefused_ = false;
  mutable std::optional<Filtered> filtered_;
  QString current_;
  // What the edit held since its last Show: undo and redo bring these back whole.
  QStringList held_;
};

// The edit the page kit makes: the user's typing, pasting (keys or menu) and dropping go
// through its key filter as edit steps of their own (see KeyFilterValidator), and its
// letters-digits-space filter notes typed keys and the user's other changes.
class TFilteredEdit : public QLineEdit {
 public:
  explicit TFilteredEdit(QWidget* parent = nullptr);

 protected:
  bool event(QEvent* event) override;
  // The menu is shown modally, so that a paste from it is part of this event.
  void contextMenuEvent(QContextMenuEvent* event) override;
};

// Puts the filter on the edit (keeping its length limit); returns it so that a page can react
// to a refused change.
KeyFilterValidator* SetKeyFilter(QLineEdit* edit, TKeyFilter filter,
                                 TRefusal refusal = TRefusal::Drop);
// Gives the edit an input mask (Qt's syntax). A change of the user's of which the mask takes
// nothing leaves the edit as it was, its selection included, as a key the filter refuses does.
void SetInputMask(QLineEdit* edit, const QString& mask);
// Limits what the user can put into the edit to maxLength characters in all.
void SetLengthLimit(QLineEdit* edit, int maxLength);
// The edit's length limit (QLineEdit's own when the edit has none of ours).
int LengthLimit(const QLineEdit* edit);
// Shows a stored text as it is, past the edit's filter and length limit.
void ShowText(QLineEdit* edit, const QString& text);
// Makes an edit whose filter lets no letters in an upper-case edit all the same (a filter that
// upper-cases what is typed makes one by itself).
void SetUpperCase(QLineEdit* edit);
// Whether the edit is upper case: its letters a-z are held and collected as capitals.
bool IsUpperCase(const QLineEdit* edit);
// The text a page collects from an edit. An upper-case edit gives its letters a-z as capitals,
// as the pager expects them, also where a stored text held small ones, and then shows what it
// gave; other characters stay as they are.
QString CollectText(QLineEdit* edit);

}  // namespace k7
