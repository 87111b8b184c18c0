#pragma once

#include <QAbstractSpinBox>
#include <QString>
#include <optional>

namespace k7 {

// A number edit with up/down arrows that, unlike QSpinBox, never corrects what it holds: a
// stored value outside its range, an empty text or a pasted negative number stay as they are
// until the page collects them and applies its own rule. The arrows step inside the range.
class TSpinEdit : public QAbstractSpinBox {
  Q_OBJECT
  Q_PROPERTY(qlonglong minValue READ MinValue)
  Q_PROPERTY(qlonglong maxValue READ MaxValue)

 public:
  explicit TSpinEdit(QWidget* parent = nullptr);

  void SetRange(qlonglong minValue, qlonglong maxValue);
  qlonglong MinValue() const { return min_; }
  qlonglong MaxValue() const { return max_; }

  // Shows the number as it is, inside the range or not.
  void SetValue(qlonglong value);
  // Puts a number in by a page's own rule: the collect takes it as if the user had typed it.
  void PutValue(qlonglong value);
  // The text as a number; none when it is empty or not a number.
  std::optional<qlonglong> Number() const;
  // The number clamped into the range; an unreadable text reads as the minimum.
  qlonglong ClampedValue() const;
  // The user changed the text since the program showed it (SetValue) or a collect took it.
  bool IsEdited() const;
  // A collect took the text: from now on the text as it stands is no edit, and an edit is
  // whatever the user makes of it next, a way back to an earlier value included.
  void MarkCollected() { shownText_ = text(); }

  QValidator::State validate(QString& input, int& pos) const override;
  // The user's steps (arrows, keys, wheel): within the range, from the number shown clamped
  // into it.
  void stepBy(int steps) override;

 signals:
  // A step changed the number shown.
  void Stepped();
  // The user changed the text: typed, pasted or deleted, or stepped it by the arrows, the keys
  // or the wheel. A page's change rule runs on it; what the program shows does not emit it.
  void Changed();

 protected:
  StepEnabled stepEnabled() const override;

 private:
  qlonglong min_ = 0;
  qlonglong max_ = 0;
  QString shownText_;
};

// The collect rule most pages follow: a text the user left as shown keeps the held value (so a
// hidden value outside the range survives), an edited one is taken clamped into the range.
template <typename T>
void TakeSpin(TSpinEdit* spin, T& held) {
  if (spin->IsEdited()) held = static_cast<T>(spin->ClampedValue());
  spin->MarkCollected();
}

}  // namespace k7
