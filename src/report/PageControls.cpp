/*
 * Reads what a page's widgets show, looked up by object name, as wide text, indices and lists for
 * a report. Each reader finds the name with Find, which also matches the page itself, then tells
 * the widget kind apart with qobject_cast. A missing name or an unexpected kind gives an empty
 * text, -1, false or an empty list.
 */
#include "report/PageControls.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>

#include "common/qt/QtText.h"

namespace k7 {
namespace {

// A null page finds nothing; findChild searches all descendants and returns the first match.
QWidget* Find(const QWidget* page, const char* name) {
  if (page == nullptr) return nullptr;
  if (page->objectName() == QLatin1String(name)) return const_cast<QWidget*>(page);
  return page->findChild<QWidget*>(QLatin1String(name));
}

// The checked radio button inside a radio group.
const QAbstractButton* CheckedRadio(const QWidget* group) {
  // findChildren also searches nested widgets; the first checked button it finds is returned, and
  // null when none is checked.
  for (const QRadioButton* button : group->findChildren<QRadioButton*>()) {
    if (button->isChecked()) return button;
  }
  return nullptr;
}

}  // namespace

WideText CaptionOf(const QWidget* page, const char* name) {
  const QWidget* widget = Find(page, name);
  // Kinds are tried in the order label, group box, button; any other kind gives an empty text.
  if (const auto* label = qobject_cast<const QLabel*>(widget)) return ToWide(label->text());
  if (const auto* group = qobject_cast<const QGroupBox*>(widget)) return ToWide(group->title());
  if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
    return ToWide(button->text());
  }
  return {};
}

WideText ValueOf(const QWidget* page, const char* name) {
  const QWidget* widget = Find(page, name);
  if (const auto* list = qobject_cast<const QComboBox*>(widget)) {
    // An empty combo box has index -1 and gives an empty text.
    return list->currentIndex() >= 0 ? ToWide(list->itemText(list->currentIndex())) : WideText();
  }
  if (const auto* edit = qobject_cast<const QLineEdit*>(widget)) return ToWide(edit->text());
  // A spin box's text includes any prefix and suffix it shows.
  if (const auto* spin = qobject_cast<const QAbstractSpinBox*>(widget)) return ToWide(spin->text());
  if (const auto* label = qobject_cast<const QLabel*>(widget)) return ToWide(label->text());
  if (widget != nullptr) {
    // A radio group, or a composite edit with a line edit inside.
    if (const QAbstractButton* checked = CheckedRadio(widget)) return ToWide(checked->text());
    if (const auto* edit = widget->findChild<QLineEdit*>()) return ToWide(edit->text());
  }
  return {};
}

bool IsCheckedOn(const QWidget* page, const char* name) {
  const auto* button = qobject_cast<const QAbstractButton*>(Find(page, name));
  // A missing widget, or one that is not a button, counts as unchecked.
  return button != nullptr && button->isChecked();
}

int SelectedIndexOf(const QWidget* page, const char* name) {
  const auto* list = qobject_cast<const QComboBox*>(Find(page, name));
  // -1 means there is no such combo box or nothing is selected.
  return list != nullptr ? list->currentIndex() : -1;
}

TReportItems ItemsOf(const QWidget* page, const char* name) {
  TReportItems items;
  if (const auto* list = qobject_cast<const QComboBox*>(Find(page, name))) {
    for (int i = 0; i < list->count(); ++i) items.push_back(ToWide(list->itemText(i)));
  }
  return items;
}

std::vector<WideText> ColumnTextsOf(const QWidget* page, const char* name, int column) {
  std::vector<WideText> texts;
  const auto* view = qobject_cast<const QAbstractItemView*>(Find(page, name));
  if (view == nullptr || view->model() == nullptr) return texts;
  const QAbstractItemModel& model = *view->model();
  // A column outside the model's range gives an empty list, e.g. column 3 of a three-column model.
  if (column < 0 || column >= model.columnCount()) return texts;
  for (int row = 0; row < model.rowCount(); ++row) {
    // Only top-level rows are read, one display text per row.
    texts.push_back(ToWide(model.data(model.index(row, column)).toString()));
  }
  return texts;
}

WideText HeaderTextOf(const QWidget* page, const char* name) {
  const auto* view = qobject_cast<const QAbstractItemView*>(Find(page, name));
  if (view == nullptr || view->model() == nullptr) return {};
  // Only the horizontal header of the first column is read.
  return ToWide(view->model()->headerData(0, Qt::Horizontal).toString());
}

}  // namespace k7
