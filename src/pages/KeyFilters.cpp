/*
 * Filters what the user and code put into line edits. KeyFilterTakes judges single characters.
 * KeyFilterValidator is made on first use by the setup functions here and owned by its edit; it
 * compares each proposed text with the current one and filters and length-limits only the run a
 * change inserted. TFilteredEdit runs every event inside UserEvent. A user change the filter must
 * alter is refused by validate, kept in filtered_, and put in by PutFiltered once the event is
 * over, as an undo step of its own.
 */
#include "pages/KeyFilters.h"

#include <QContextMenuEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QTimer>
#include <algorithm>
#include <memory>
#include <utility>

#include "common/ProgramState.h"

namespace k7 {
namespace {

bool IsUpperCasing(TKeyFilter filter) {
  // These filters upper-case a character before KeyFilterTakes judges it, so under Hex a typed "a"
  // is tested, and taken, as "A".
  return filter == TKeyFilter::UpperCase || filter == TKeyFilter::Hex ||
         filter == TKeyFilter::KeyLetters || filter == TKeyFilter::UpperAlnum ||
         filter == TKeyFilter::UpperAlnumSpace || filter == TKeyFilter::UpperPrintable;
}

// The filters of the upper-case edits. Hex digits are upper-cased for their looks only, and key
// letters as typed: the keys are stored as codes.
bool MakesUpperCaseEdit(TKeyFilter filter) {
  return IsUpperCasing(filter) && filter != TKeyFilter::Hex && filter != TKeyFilter::KeyLetters;
}

bool IsAsciiDigit(QChar c) { return c >= u'0' && c <= u'9'; }
bool IsAsciiLetter(QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z'); }

}  // namespace

// Only ASCII ranges are compared, so every filter but UpperCase refuses any character outside
// ASCII.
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
    case TKeyFilter::UpperPrintable:
      return c.unicode() >= 0x21 && c.unicode() <= 0x7E && !(c >= u'a' && c <= u'z');
  }
  return false;
}

// held_ starts with the text the edit holds now, so that text is accepted whole later.
KeyFilterValidator::KeyFilterValidator(QLineEdit* edit)
    : QValidator(edit),
      edit_(edit),
      maxLength_(edit->maxLength()),
      current_(edit->text()),
      held_{current_} {
  connect(edit, &QLineEdit::textChanged, this, &KeyFilterValidator::Hold);
  // A masked edit has removed the selection by the time its mask refuses what replaces it.
  connect(edit, &QLineEdit::inputRejected, this, [this] {
    // This is set only during a user event. validate then refuses every further change of that
    // event, and UserEvent clears the flag once the event is over.
    if (userEvents_ > 0) maskRefused_ = true;
  });
}

void KeyFilterValidator::SetFilter(std::optional<TKeyFilter> filter, TRefusal refusal) {
  filter_ = filter;
  refusal_ = refusal;
  if (filter && MakesUpperCaseEdit(*filter)) upperCase_ = true;
}

void KeyFilterValidator::SetLengthLimit(int maxLength) { maxLength_ = maxLength; }

void KeyFilterValidator::Show(const QString& text) {
  // showing_ makes validate accept the text whole. held_ is then reset to this text alone, and a
  // pending filtered change is forgotten.
  showing_ = true;
  edit_->setText(text);
  showing_ = false;
  current_ = text;
  held_ = {text};
  filtered_.reset();
}

bool KeyFilterValidator::UserEvent(bool typed, const std::function<bool()>& handle) {
  // The outer flag is restored afterwards, so nested calls each see their own typed_, and
  // userEvents_ stays above zero until the outermost call returns.
  const bool outerTyped = typed_;
  typed_ = typed;
  ++userEvents_;
  const bool handled = handle();
  --userEvents_;
  typed_ = outerTyped;
  maskRefused_ = false;
  // In the outermost call the counter is back at zero here. The insert below is therefore
  // validated as a change from code, and the already filtered text meets that check as it is.
  PutFiltered();
  return handled;
}

void KeyFilterValidator::PutFiltered() {
  if (!filtered_) return;
  // The pending change is taken and cleared before inserting. The validation the insert sets off
  // then starts with nothing pending, and the same text is never put in twice.
  const Filtered filtered = *std::exchange(filtered_, std::nullopt);
  edit_->setSelection(static_cast<int>(filtered.start), static_cast<int>(filtered.removed));
  edit_->insert(filtered.text);
}

void KeyFilterValidator::Hold(const QString& text) {
  current_ = text;
  if (!held_.contains(text)) held_.append(text);
}

QValidator::State KeyFilterValidator::validate(QString& input, int& pos) const {
  if (maskRefused_) return Invalid;
  if (showing_ || held_.contains(input)) return Acceptable;
  // What the change put in lies between the start and the end it kept of the current text.
  const qsizetype shorter = std::min(current_.size(), input.size());
  // Example: current "AB", input "AxB". The prefix is 1 ("A") and the suffix 1 ("B"), limited to
  // shorter - prefix so the two never overlap. end is 2, and the inserted run is "x".
  qsizetype prefix = 0;
  while (prefix < shorter && current_[prefix] == input[prefix]) ++prefix;
  qsizetype suffix = 0;
  while (suffix < shorter - prefix &&
         current_[current_.size() - 1 - suffix] == input[input.size() - 1 - suffix]) {
    ++suffix;
  }
  const qsizetype end = input.size() - suffix;
  QString taken;
  // cursor counts the characters before pos that survive: the kept prefix up to pos, plus each
  // taken inserted character left of pos.
  qsizetype cursor = std::min<qsizetype>(pos, prefix);
  for (qsizetype i = prefix; i < end; ++i) {
    QChar c = input[i];
    if (filter_) {
      if (IsUpperCasing(*filter_)) c = c.toUpper();
      if (!KeyFilterTakes(*filter_, c)) {
        if (refusal_ == TRefusal::Refuse && !typed_) {
          // The edit restores its text only after this returns.
          QTimer::singleShot(0, this, [this] { emit Refused(); });
          return Invalid;
        }
        continue;
      }
    }
    taken += c;
    if (i < pos) ++cursor;
  }
  // Only the room beside the kept text counts. With limit 4, kept "AB" and "xyz" pasted at the
  // end, the room is 4-2-0 = 2, so an upper-casing filter keeps "XY". A kept text at or over the
  // limit leaves 0.
  taken.truncate(std::max<qsizetype>(0, maxLength_ - prefix - suffix));
  if (taken == QStringView(input).sliced(prefix, end - prefix)) return Acceptable;
  // A change of the user's that the edit can take back (it went into the edit's undo steps,
  // as no text set from code does) is taken back; what the filter takes of it follows.
  if (userEvents_ > 0 && edit_->isUndoAvailable()) {
    // removed counts the current text's characters that the change replaced. When the filter takes
    // nothing, no step is recorded, and the refused change leaves the edit as it was.
    if (!taken.isEmpty()) filtered_ = Filtered{prefix, current_.size() - prefix - suffix, taken};
    return Invalid;
  }
  cursor = std::min(cursor, prefix + taken.size());
  // A cursor after the inserted run moves back by the characters dropped. Example: current "AB",
  // input "AxyB", pos 3 under Digits. This gives prefix 1, suffix 1, end 3 and taken "", so the
  // cursor is 3 - (3-1-0) = 1 and the text becomes "AB".
  if (pos >= end) cursor = pos - (end - prefix - taken.size());
  input = input.left(prefix) + taken + input.right(suffix);
  pos = static_cast<int>(cursor);
  return Acceptable;
}

namespace {

KeyFilterValidator* FilterOf(const QLineEdit* edit) {
  return qobject_cast<KeyFilterValidator*>(const_cast<QValidator*>(edit->validator()));
}

KeyFilterValidator* ValidatorOf(QLineEdit* edit) {
  if (KeyFilterValidator* validator = FilterOf(edit)) return validator;
  auto* validator = new KeyFilterValidator(edit);
  edit->setValidator(validator);
  return validator;
}

// A key typed into an edit with a letters-digits-space filter, taken or not, and every other
// change the user makes to its text make the password dialog ask for the password stored in
// the pager, until a successful Write Pager.
void NoteTyping(const QLineEdit* edit) {
  const KeyFilterValidator* filter = FilterOf(edit);
  if (filter != nullptr && filter->NotesKeys()) State().AlnumKeyTyped = 1;
}

// Tab and Shift+Tab only move the focus.
bool TypesIntoEdit(const QKeyEvent& key) {
  // A Tab key carries text of its own, so it must be ruled out before the text test.
  if (key.key() == Qt::Key_Tab || key.key() == Qt::Key_Backtab) return false;
  return !key.text().isEmpty() || key.matches(QKeySequence::Paste);
}

}  // namespace

TFilteredEdit::TFilteredEdit(QWidget* parent) : QLineEdit(parent) {
  connect(this, &QLineEdit::textEdited, this, [this] { NoteTyping(this); });
}

bool TFilteredEdit::event(QEvent* event) {
  KeyFilterValidator* filter = FilterOf(this);
  if (filter == nullptr) return QLineEdit::event(event);
  const auto* key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event) : nullptr;
  if (key != nullptr && TypesIntoEdit(*key)) NoteTyping(this);
  // A paste by keys is not typed. Under TRefusal::Refuse, one refused character therefore refuses
  // the whole paste rather than being dropped.
  const bool typed = key != nullptr && !key->matches(QKeySequence::Paste);
  // Every event, not only keys, runs as a user event, so drops and menu pastes are filtered as the
  // user's changes.
  return filter->UserEvent(typed, [this, event] { return QLineEdit::event(event); });
}

void TFilteredEdit::contextMenuEvent(QContextMenuEvent* event) {
  const std::unique_ptr<QMenu> menu(createStandardContextMenu());
  menu->exec(event->globalPos());
}

KeyFilterValidator* SetKeyFilter(QLineEdit* edit, TKeyFilter filter, TRefusal refusal) {
  KeyFilterValidator* validator = ValidatorOf(edit);
  validator->SetFilter(filter, refusal);
  return validator;
}

void SetInputMask(QLineEdit* edit, const QString& mask) {
  edit->setInputMask(mask);
  // A validator is put on even without a filter. Its inputRejected hook can then mark a mask
  // refusal, and validate refuses the rest of that event.
  ValidatorOf(edit);
}

void SetLengthLimit(QLineEdit* edit, int maxLength) {
  ValidatorOf(edit)->SetLengthLimit(maxLength);
}

int LengthLimit(const QLineEdit* edit) {
  const auto* validator = qobject_cast<const KeyFilterValidator*>(edit->validator());
  return validator != nullptr ? validator->LengthLimit() : edit->maxLength();
}

void SetUpperCase(QLineEdit* edit) { ValidatorOf(edit)->SetUpperCase(true); }

bool IsUpperCase(const QLineEdit* edit) {
  const KeyFilterValidator* validator = FilterOf(edit);
  return validator != nullptr && validator->UpperCase();
}

QString CollectText(QLineEdit* edit) {
  QString text = edit->text();
  if (!IsUpperCase(edit)) return text;
  bool changed = false;
  for (QChar& c : text) {
    if (c >= u'a' && c <= u'z') {
      c = QChar(c.unicode() - u'a' + u'A');
      changed = true;
    }
  }
  if (changed) ShowText(edit, text);
  return text;
}

void ShowText(QLineEdit* edit, const QString& text) {
  if (auto* validator =
          qobject_cast<KeyFilterValidator*>(const_cast<QValidator*>(edit->validator()))) {
    validator->Show(text);
  } else {
    edit->setText(text);
  }
}

}  // namespace k7
