#pragma once

#include <QGroupBox>
#include <QList>
#include <QStringList>

class QButtonGroup;
class QRadioButton;

namespace k7 {

// A titled group of radio buttons, one per item, laid out in columns. Unlike a plain exclusive
// button group it can show no item at all, which is how a stored value outside its items is
// shown (and kept: collecting it changes nothing).
class TRadioGroup : public QGroupBox {
  Q_OBJECT

 public:
  TRadioGroup(const QString& title, const QStringList& items, int columns,
              QWidget* parent = nullptr);

  int Count() const { return static_cast<int>(buttons_.size()); }
  QRadioButton* Button(int item) const;
  // The checked item, -1 when none.
  int ItemIndex() const;
  // Checks the item; an index outside the items checks none.
  void SetItemIndex(int item);

 signals:
  // The user chose an item (not emitted by SetItemIndex).
  void Clicked(int item);

 private:
  QButtonGroup* group_;
  QList<QRadioButton*> buttons_;
};

}  // namespace k7
