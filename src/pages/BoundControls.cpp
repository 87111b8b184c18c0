/*
 * Builds the controls for a table of bound rows and moves each row's value between three places: a
 * codeplug field, a value held per row, and the row's control. Load copies fields into the held
 * values, and Show puts them into the controls. Collect takes the controls back into the held
 * values, either all rows or one step, and Store writes the held values into the fields. Each
 * row's value is 16 bits and maps to a whole field, or to one bit of it when bit is 0 or more.
 * Rows are looked up by their design name, and the first match wins.
 */
#include "pages/BoundControls.h"

#include <QCheckBox>
#include <QLabel>
#include <algorithm>
#include <utility>

namespace k7 {

// Members not set here keep their defaults: no table, the whole field (bit -1), and a spin range
// of 0..0.
TBoundRow BoundList(const char* name, int tag, std::uint16_t CodeplugFields::*field,
                    QStringList items, int item, const char* caption, int captionLine, int step,
                    int offset, TItemLines lines, const char* labelName) {
  return {.kind = TBoundKind::List,
          .design = {name, tag},
          .field = field,
          .items = std::move(items),
          .item = item,
          .itemLines = std::move(lines),
          .caption = caption,
          .captionLine = captionLine,
          .labelName = labelName,
          .offset = offset,
          .step = step};
}

// Item -1 leaves every button unchecked until the first Show gives the group a value.
TBoundRow BoundRadio(const char* name, int tag, std::uint16_t CodeplugFields::*field,
                     const char* title, QStringList items, int titleLine, TItemLines itemLines,
                     int columns, int step) {
  return {.kind = TBoundKind::Radio,
          .design = {name, tag},
          .field = field,
          .items = std::move(items),
          .item = -1,
          .itemLines = std::move(itemLines),
          .caption = title,
          .captionLine = titleLine,
          .columns = columns,
          .step = step};
}

// Only rows that are not radio groups and have a caption get a caption label. A radio group's
// caption is its title, passed to MakeRadioGroup.
TBoundControls::TBoundControls(QWidget* parent, std::vector<TBoundRow> rows) {
  rows_.reserve(rows.size());
  for (TBoundRow& row : rows) {
    Bound bound;
    switch (row.kind) {
      case TBoundKind::List:
        bound.control = MakeList(parent, row.design, row.items, row.item, row.itemLines);
        break;
      case TBoundKind::Check:
        bound.control = MakeCheck(parent, row.design);
        break;
      case TBoundKind::Radio:
        bound.control = MakeRadioGroup(parent, row.design, row.caption, row.items, row.columns,
                                       row.captionLine, row.itemLines);
        qobject_cast<TRadioGroup*>(bound.control)->SetItemIndex(row.item);
        break;
      case TBoundKind::Spin:
        bound.control = MakeSpin(parent, row.design, row.min, row.max);
        break;
    }
    if (row.kind != TBoundKind::Radio && !row.caption.isEmpty()) {
      bound.label = MakeCaptionLabel(bound.control, row.caption, row.captionLine, row.labelName);
    }
    // The row moves into its Bound only after every use of it above; the vector it came from is
    // left with moved-from rows.
    bound.row = std::move(row);
    rows_.push_back(std::move(bound));
  }
}

const TBoundControls::Bound* TBoundControls::Find(const QString& name) const {
  const auto it = std::find_if(rows_.begin(), rows_.end(),
                               [&name](const Bound& b) { return b.row.design.name == name; });
  // Returns null when no row has the name. A linear search, so with duplicate names only the first
  // row can be reached.
  return it == rows_.end() ? nullptr : &*it;
}

TBoundControls::Bound* TBoundControls::Find(const QString& name) {
  return const_cast<Bound*>(std::as_const(*this).Find(name));
}

QWidget* TBoundControls::Control(const QString& name) const {
  const Bound* bound = Find(name);
  return bound != nullptr ? bound->control : nullptr;
}

QLabel* TBoundControls::Label(const QString& name) const {
  const Bound* bound = Find(name);
  return bound != nullptr ? bound->label : nullptr;
}

std::uint16_t TBoundControls::Value(const QString& name) const {
  const Bound* bound = Find(name);
  // 0 for an unknown name, which cannot be told apart from a held 0.
  return bound != nullptr ? bound->value : 0;
}

void TBoundControls::SetValue(const QString& name, std::uint16_t value) {
  // An unknown name is ignored.
  if (Bound* bound = Find(name)) bound->value = value;
}

void TBoundControls::Load(const CodeplugFields& fields) {
  for (Bound& bound : rows_) {
    const std::uint16_t value = fields.*bound.row.field;
    // For a one-bit row only that bit is held: with bit 3, a field of 0x0008 holds 1.
    bound.value = bound.row.bit >= 0 ? (value >> bound.row.bit) & 1U : value;
  }
}

void TBoundControls::Store(CodeplugFields& fields) const {
  for (const Bound& bound : rows_) {
    std::uint16_t& field = fields.*bound.row.field;
    if (bound.row.bit < 0) {
      field = bound.value;
    } else {
      const auto mask = static_cast<std::uint16_t>(1U << bound.row.bit);
      // Only the row's bit changes. For example, a field of 0x00F0 with bit 4 and value 0 has mask
      // 0x0010 and becomes 0x00E0. Any nonzero value sets the bit.
      field = static_cast<std::uint16_t>((field & ~mask) | (bound.value != 0 ? mask : 0));
    }
  }
}

int TBoundControls::ItemOf(const TBoundRow& row, std::uint16_t value) {
  // Without a table, item = value - offset: value 20 with offset 19 gives item 1, and a value
  // below the offset gives a negative item. With a table, the item is the value's position, or -1
  // when the value is not in it.
  if (row.table.empty()) return value - row.offset;
  const auto it = std::find(row.table.begin(), row.table.end(), value);
  return it == row.table.end() ? -1 : static_cast<int>(it - row.table.begin());
}

void TBoundControls::ShowRow(const Bound& bound) {
  switch (bound.row.kind) {
    case TBoundKind::List:
      ShowItem(static_cast<QComboBox*>(bound.control), ItemOf(bound.row, bound.value));
      break;
    case TBoundKind::Check:
      static_cast<QCheckBox*>(bound.control)->setChecked(bound.value != 0);
      break;
    case TBoundKind::Radio:
      static_cast<TRadioGroup*>(bound.control)->SetItemIndex(ItemOf(bound.row, bound.value));
      break;
    case TBoundKind::Spin:
      static_cast<TSpinEdit*>(bound.control)->SetValue(bound.value);
      break;
  }
}

// Check boxes give 1 or 0, and spins go through TakeSpin. With clampOnCollect, the spin's value is
// forced into min..max: 0 in 1..255 becomes 1.
void TBoundControls::CollectRow(Bound& bound) {
  const TBoundRow& row = bound.row;
  int item = -1;
  switch (row.kind) {
    case TBoundKind::List:
      item = static_cast<QComboBox*>(bound.control)->currentIndex();
      break;
    case TBoundKind::Radio:
      item = static_cast<TRadioGroup*>(bound.control)->ItemIndex();
      break;
    case TBoundKind::Check:
      bound.value = static_cast<QCheckBox*>(bound.control)->isChecked() ? 1 : 0;
      return;
    case TBoundKind::Spin:
      TakeSpin(static_cast<TSpinEdit*>(bound.control), bound.value);
      if (row.clampOnCollect) {
        bound.value =
            static_cast<std::uint16_t>(std::clamp<qlonglong>(bound.value, row.min, row.max));
      }
      return;
  }
  // No selection (-1), or an item beyond the table, keeps the held value unchanged.
  if (item < 0) return;
  if (row.table.empty()) {
    bound.value = static_cast<std::uint16_t>(item + row.offset);
  } else if (item < static_cast<int>(row.table.size())) {
    bound.value = static_cast<std::uint16_t>(row.table[static_cast<std::size_t>(item)]);
  }
}

void TBoundControls::Show() {
  for (const Bound& bound : rows_) ShowRow(bound);
}

// Without a step every row is taken. Otherwise only rows whose step matches are taken; rows that
// never set a step are in step 0.
void TBoundControls::Collect(std::optional<int> step) {
  for (Bound& bound : rows_) {
    if (!step || bound.row.step == *step) CollectRow(bound);
  }
}

}  // namespace k7
