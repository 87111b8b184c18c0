/*
 * Builds a titled group box with one radio button per item and reports or sets the checked item
 * through a QButtonGroup. Each button's id in that group is its item index, so checkedId gives the
 * item (-1 when none), and SetItemIndex clears every button by briefly turning off exclusivity.
 */
#include "pages/RadioGroup.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QRadioButton>
#include <algorithm>

namespace k7 {

TRadioGroup::TRadioGroup(const QString& title, const QStringList& items, int columns,
                         QWidget* parent)
    : QGroupBox(title, parent), group_(new QButtonGroup(this)) {
  auto* grid = new QGridLayout(this);
  // Items fill rows left to right: with 2 columns, item 3 goes to row 1, column 1; zero or
  // negative columns give a single column.
  const int perColumn = std::max(1, columns);
  for (int i = 0; i < items.size(); ++i) {
    auto* button = new QRadioButton(items[i], this);
    group_->addButton(button, i);
    buttons_.append(button);
    grid->addWidget(button, i / perColumn, i % perColumn);
  }
  connect(group_, &QButtonGroup::idClicked, this, &TRadioGroup::Clicked);
}

QRadioButton* TRadioGroup::Button(int item) const {
  return item >= 0 && item < buttons_.size() ? buttons_[item] : nullptr;
}

int TRadioGroup::ItemIndex() const { return group_->checkedId(); }

void TRadioGroup::SetItemIndex(int item) {
  if (QRadioButton* button = Button(item)) {
    button->setChecked(true);
    return;
  }
  // An exclusive group cannot uncheck its last button.
  group_->setExclusive(false);
  for (QRadioButton* button : buttons_) button->setChecked(false);
  group_->setExclusive(true);
}

}  // namespace k7
