/*
 * Builds the controls of the pages. Each Make function names a new widget from its design, sets
 * its help tag, and records in dynamic properties which language lines its caption, hint, list
 * items and headers take. ApplyCaptionLines later walks a page and all its descendants, reads
 * those properties and sets the texts, so a language load needs nothing but the widget tree. The
 * rest sizes controls to their text, lays out rows and tabs, and sets up masked edits.
 */
#include "pages/PageKit.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QEvent>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QStyle>
#include <QTabWidget>
#include <QTableWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <utility>

#include "common/qt/QtText.h"
#include "pages/UserEdits.h"

namespace k7 {
namespace {

// The line numbers become a variant list so they can be kept as a widget property.
QVariantList ToVariants(const QList<int>& lines) {
  QVariantList list;
  for (int line : lines) list.append(line);
  return list;
}

template <typename W>
W* Designed(W* widget, const TDesign& design) {
  widget->setObjectName(design.name);
  // A help tag of 0 stores no property, and MakeCaptionLabel reads a missing tag back as 0.
  if (design.helpTag != 0) widget->setProperty(kHelpTagProperty, design.helpTag);
  return widget;
}

// Whether a masked edit holds nothing but the mask's literal characters (text() leaves the
// blanks out).
bool HoldsOnlyMask(const QLineEdit* edit) {
  static const QString kMaskCharacters = QStringLiteral("AaNnXx90Dd#HhBb<>!");
  // The part after the first ";" names the blank character, so only the part before it is the
  // mask.
  const QString mask = edit->inputMask().section(u';', 0, 0);
  QString literals;
  for (qsizetype i = 0; i < mask.size(); ++i) {
    // A backslash makes the next mask character a literal. Every other character outside the
    // mask-character set is a literal too.
    if (mask[i] == u'\\' && i + 1 < mask.size()) {
      literals += mask[++i];
    } else if (!kMaskCharacters.contains(mask[i])) {
      literals += mask[i];
    }
  }
  const QString text = edit->text();
  // An empty text counts as well, as all_of holds over nothing.
  return std::all_of(text.cbegin(), text.cend(),
                     [&literals](QChar c) { return literals.contains(c); });
}

// Moves the cursor of an empty masked edit to its start once a click has placed it.
class MaskedClickStart : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // Acts on the release, after the press has placed the cursor. Returning false lets the edit
    // handle the event as usual.
    if (event->type() == QEvent::MouseButtonRelease) {
      auto* edit = static_cast<QLineEdit*>(watched);
      if (!edit->inputMask().isEmpty() && !edit->hasSelectedText() && HoldsOnlyMask(edit)) {
        edit->setCursorPosition(0);
      }
    }
    return false;
  }
};

void SetLine(QWidget* widget, const char* property, int line) {
  // A negative line means no language line: no property is set, and the text given stays.
  if (line >= 0) widget->setProperty(property, line);
}

// The tab widget a tab page sits in (through its page stack), or none.
QTabWidget* TabsOf(QWidget* page) {
  // A tab widget keeps its pages in an inner stack widget, so the tab widget is the page's
  // grandparent. A widget whose grandparent is no tab widget gets null.
  QWidget* stack = page->parentWidget();
  return stack != nullptr ? qobject_cast<QTabWidget*>(stack->parentWidget()) : nullptr;
}

void ApplyCaption(QWidget* widget, const QString& text) {
  // Order matters: labels, group boxes and every button kind (checks, radios, push buttons) are
  // tested before the tab-page case. That last case covers any other widget sitting in a tab
  // widget.
  if (auto* label = qobject_cast<QLabel*>(widget)) {
    label->setText(text);
  } else if (auto* group = qobject_cast<QGroupBox*>(widget)) {
    group->setTitle(text);
  } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
    button->setText(text);
  } else if (QTabWidget* tabs = TabsOf(widget)) {
    tabs->setTabText(tabs->indexOf(widget), text);
  }
}

void ApplyItems(QComboBox* list, const std::function<QString(int)>& line) {
  const QVariantList items = list->property(kItemLinesProperty).toList();
  // Lines are paired with items in turn, and list items past the end of the line list keep their
  // text.
  for (int i = 0; i < items.size() && i < list->count(); ++i) {
    list->setItemText(i, line(items[i].toInt()));
  }
  if (const QVariant v = list->property(kItemLineProperty); v.isValid()) {
    for (int i = 0; i < list->count(); ++i) list->setItemText(i, line(v.toInt() + i));
  }
  if (const QVariant v = list->property(kNumberedLineProperty); v.isValid()) {
    const int from = list->property(kNumberFromProperty).toInt();
    for (int i = 0; i < list->count(); ++i) {
      // Every item takes the same line plus its number. With from 1, the items read "<line> 1",
      // "<line> 2" and so on.
      list->setItemText(i, line(v.toInt()) + " " + QString::number(from + i));
    }
  }
}

void ApplyHeaders(QWidget* widget, const std::function<QString(int)>& line) {
  const QVariantList lines = widget->property(kHeaderLinesProperty).toList();
  for (int i = 0; i < lines.size(); ++i) {
    const int n = lines[i].toInt();
    // A negative entry keeps that column's header as it is.
    if (n < 0) continue;
    if (auto* tree = qobject_cast<QTreeWidget*>(widget)) {
      tree->headerItem()->setText(i, line(n));
    } else if (auto* grid = qobject_cast<QTableWidget*>(widget); grid && i < grid->columnCount()) {
      if (grid->horizontalHeaderItem(i) == nullptr) {
        grid->setHorizontalHeaderItem(i, new QTableWidgetItem);
      }
      grid->horizontalHeaderItem(i)->setText(line(n));
    }
  }
}

void ApplyLines(QWidget* widget, const std::function<QString(int)>& line) {
  // Each property is looked at on its own, so one widget may take a caption, a hint and item or
  // header lines together.
  if (const QVariant v = widget->property(kCaptionLineProperty); v.isValid()) {
    ApplyCaption(widget, line(v.toInt()));
  }
  if (const QVariant v = widget->property(kHintLineProperty); v.isValid()) {
    widget->setToolTip(line(v.toInt()));
  }
  if (auto* list = qobject_cast<QComboBox*>(widget)) ApplyItems(list, line);
  if (widget->property(kHeaderLinesProperty).isValid()) ApplyHeaders(widget, line);
}

}  // namespace

void ApplyCaptionLines(QWidget* root, const TextList& lines) {
  // A line number n picks lines[n], counted from 0.
  const auto line = [&lines](int n) { return ToQString(lines[static_cast<std::size_t>(n)]); };
  ApplyLines(root, line);
  // findChildren reaches every descendant, not only direct children, so controls inside groups,
  // panels and tab pages are covered.
  for (QWidget* widget : root->findChildren<QWidget*>()) ApplyLines(widget, line);
}

TItemLines TItemLines::From(int first) {
  TItemLines lines;
  lines.kind_ = Kind::From;
  lines.line_ = first;
  return lines;
}

TItemLines TItemLines::Each(QList<int> lines) {
  TItemLines result;
  result.kind_ = Kind::Each;
  result.lines_ = std::move(lines);
  return result;
}

TItemLines TItemLines::Numbered(int line, int from) {
  TItemLines lines;
  lines.kind_ = Kind::Numbered;
  lines.line_ = line;
  lines.from_ = from;
  return lines;
}

std::optional<int> TItemLines::LineOf(int item) const {
  // From gives a line for any item, and Each only for items within its list. Numbered and None
  // give none, so their radio buttons keep the texts they were made with.
  if (kind_ == Kind::From) return line_ + item;
  if (kind_ == Kind::Each && item >= 0 && item < lines_.size()) return lines_[item];
  return std::nullopt;
}

// Stores the lines as the properties ApplyItems reads on each language load.
void TItemLines::ApplyTo(QWidget* control) const {
  switch (kind_) {
    case Kind::None:
      break;
    case Kind::From:
      control->setProperty(kItemLineProperty, line_);
      break;
    case Kind::Each:
      control->setProperty(kItemLinesProperty, ToVariants(lines_));
      break;
    case Kind::Numbered:
      control->setProperty(kNumberedLineProperty, line_);
      control->setProperty(kNumberFromProperty, from_);
      break;
  }
}

QString CaptionLabelName(const QString& controlName) {
  // Everything up to and including the first underscore is dropped. "ed_Name" gives "lb_Name", and
  // a name without an underscore is kept whole, so "Name" also gives "lb_Name".
  const qsizetype prefixEnd = controlName.indexOf(u'_');
  return "lb_" + (prefixEnd < 0 ? controlName : controlName.mid(prefixEnd + 1));
}

QLabel* MakeLabel(QWidget* parent, const TDesign& design, const QString& text, int line) {
  auto* label = Designed(new QLabel(text, parent), design);
  // Plain text, so a language line is never read as rich text.
  label->setTextFormat(Qt::PlainText);
  SetLine(label, kCaptionLineProperty, line);
  return label;
}

QLabel* MakeCaptionLabel(QWidget* control, const QString& text, int line, const QString& name) {
  // An empty name is derived from the control's name. The help tag is copied from the control, and
  // is 0 when the control has none.
  const TDesign design{name.isEmpty() ? CaptionLabelName(control->objectName()) : name,
                       control->property(kHelpTagProperty).toInt()};
  QLabel* label = MakeLabel(control->parentWidget(), design, text, line);
  // As the label's buddy, the control takes the focus when the label's shortcut is used.
  label->setBuddy(control);
  return label;
}

QGroupBox* MakeGroup(QWidget* parent, const TDesign& design, const QString& title, int line) {
  auto* group = Designed(new QGroupBox(title, parent), design);
  SetLine(group, kCaptionLineProperty, line);
  return group;
}

QFrame* MakePanel(QWidget* parent, const TDesign& design) {
  return Designed(new QFrame(parent), design);
}

QComboBox* MakeList(QWidget* parent, const TDesign& design, const QStringList& items, int item,
                    const TItemLines& lines) {
  auto* list = Designed(new QComboBox(parent), design);
  list->addItems(items);
  ShowItem(list, item);
  lines.ApplyTo(list);
  return list;
}

QLineEdit* MakeEdit(QWidget* parent, const TDesign& design, int maxLength,
                    std::optional<TKeyFilter> filter) {
  auto* edit = Designed(new TFilteredEdit(parent), design);
  // Never QLineEdit's own maximum length: it would cut stored texts on show.
  if (maxLength != edit->maxLength()) SetLengthLimit(edit, maxLength);
  if (filter) SetKeyFilter(edit, *filter);
  return edit;
}

TMemo* MakeMemo(QWidget* parent, const TDesign& design) {
  return Designed(new TMemo(parent), design);
}

QCheckBox* MakeCheck(QWidget* parent, const TDesign& design, const QString& text, int line) {
  auto* box = Designed(new QCheckBox(text, parent), design);
  SetLine(box, kCaptionLineProperty, line);
  return box;
}

TRadioGroup* MakeRadioGroup(QWidget* parent, const TDesign& design, const QString& title,
                            const QStringList& items, int columns, int titleLine,
                            const TItemLines& lines) {
  auto* group = Designed(new TRadioGroup(title, items, columns, parent), design);
  SetLine(group, kCaptionLineProperty, titleLine);
  // Each item's line becomes its button's caption line.
  for (int i = 0; i < group->Count(); ++i) {
    if (const auto line = lines.LineOf(i)) {
      group->Button(i)->setProperty(kCaptionLineProperty, *line);
    }
  }
  return group;
}

QTreeWidget* MakeTree(QWidget* parent, const TDesign& design, const QStringList& headers,
                      const QList<int>& headerLines) {
  auto* tree = Designed(new QTreeWidget(parent), design);
  // At least one column, even when no headers are given.
  tree->setColumnCount(std::max<int>(1, static_cast<int>(headers.size())));
  tree->setHeaderLabels(headers);
  if (!headerLines.isEmpty()) tree->setProperty(kHeaderLinesProperty, ToVariants(headerLines));
  return tree;
}

QTableWidget* MakeGrid(QWidget* parent, const TDesign& design, int rows, int columns,
                       const QStringList& headers, const QList<int>& headerLines) {
  auto* grid = Designed(new QTableWidget(rows, columns, parent), design);
  if (!headers.isEmpty()) grid->setHorizontalHeaderLabels(headers);
  if (!headerLines.isEmpty()) grid->setProperty(kHeaderLinesProperty, ToVariants(headerLines));
  return grid;
}

QWidget* MakeScrollContent(QWidget* page, const QString& boxName, const QString& contentName) {
  auto* scroll = new QScrollArea(page);
  scroll->setObjectName(boxName);
  // The area resizes the content to its viewport, within the content's own size limits.
  scroll->setWidgetResizable(true);
  scroll->setFrameShape(QFrame::NoFrame);
  auto* content = new QWidget;
  content->setObjectName(contentName);
  scroll->setWidget(content);
  // The page must not have a layout yet, as a widget refuses a second one.
  auto* outer = new QVBoxLayout(page);
  outer->setContentsMargins(0, 0, 0, 0);
  outer->addWidget(scroll);
  return content;
}

QTabWidget* MakeTabs(QWidget* parent, const TDesign& design) {
  return Designed(new QTabWidget(parent), design);
}

void AddRow(QGridLayout* grid, QWidget* label, QWidget* control, QWidget* extra) {
  // Each call appends a row after the grid's current rows: label in column 0, control in 1, extra
  // in 2. A null label or extra leaves its cell empty.
  const int row = grid->rowCount();
  if (label != nullptr) grid->addWidget(label, row, 0);
  grid->addWidget(control, row, 1);
  if (extra != nullptr) grid->addWidget(extra, row, 2);
}

QWidget* AddTab(QTabWidget* tabs, const TDesign& page, const QString& caption, int line) {
  // Made without a parent, then reparented by addTab. TabsOf can then find the tab whose text its
  // caption line sets.
  auto* widget = Designed(new QWidget, page);
  tabs->addTab(widget, caption);
  SetLine(widget, kCaptionLineProperty, line);
  return widget;
}

TSpinEdit* MakeSpin(QWidget* parent, const TDesign& design, qlonglong minValue,
                    qlonglong maxValue) {
  auto* spin = Designed(new TSpinEdit(parent), design);
  spin->SetRange(minValue, maxValue);
  return spin;
}

QPushButton* MakeButton(QWidget* parent, const TDesign& design, const QString& text, int line,
                        const QString& hint) {
  auto* button = Designed(new QPushButton(text, parent), design);
  SetLine(button, kCaptionLineProperty, line);
  if (!hint.isEmpty()) button->setToolTip(hint);
  return button;
}

QPushButton* MakeToneButton(QWidget* parent, const TDesign& design) {
  // A line of -1 leaves the caption empty. The hint is fixed text, not a language line.
  QPushButton* button = MakeButton(parent, design, {}, -1, "Tone Preview");
  button->setProperty(kChangesNoValueProperty, true);
  button->setIcon(button->style()->standardIcon(QStyle::SP_MediaPlay, nullptr, button));
  // Square at a button's own height, whatever room its row or column leaves it.
  const int side = button->sizeHint().height();
  button->setFixedSize(side, side);
  return button;
}

QStringList NumberedItems(int first, int last, const QString& unit, const QString& prefix) {
  QStringList items;
  // Example: 1, 3, unit " s" and prefix "" give "1 s", "2 s", "3 s". A last below first gives no
  // items.
  for (int n = first; n <= last; ++n) items << prefix + QString::number(n) + unit;
  return items;
}

void SetEditMask(QLineEdit* edit, const QString& mask) {
  SetInputMask(edit, mask);
  static const QString kFilterName = QStringLiteral("maskedClickStart");
  // The filter is looked up by its object name among the edit's direct children, so calling this
  // again still leaves one filter per edit.
  if (edit->findChild<QObject*>(kFilterName, Qt::FindDirectChildrenOnly) == nullptr) {
    auto* filter = new MaskedClickStart(edit);
    filter->setObjectName(kFilterName);
    edit->installEventFilter(filter);
  }
}

void FitToCharacters(QWidget* control, int characters, QChar sample) {
  // The width of characters copies of sample: 8 and "0" measure "00000000" in the control's font.
  const int text = control->fontMetrics().horizontalAdvance(QString(characters, sample));
  // Room for the frame and the inner margins, and for a list's arrow.
  int extra = 2 * control->style()->pixelMetric(QStyle::PM_DefaultFrameWidth) + 12;
  if (qobject_cast<QComboBox*>(control) != nullptr) {
    // A list also needs room for its drop-down arrow, taken as a scroll bar's width plus 12.
    extra += control->style()->pixelMetric(QStyle::PM_ScrollBarExtent) + 12;
  }
  control->setFixedWidth(text + extra);
}

void FitTreeToItems(QTreeWidget* tree) {
  const int frame = 2 * tree->frameWidth();
  const int scrollBar = tree->style()->pixelMetric(QStyle::PM_ScrollBarExtent);
  // Public through the view's base; it counts the indentation and check boxes of every item.
  const int items = static_cast<const QAbstractItemView*>(tree)->sizeHintForColumn(0);
  const int header = tree->header()->sectionSizeHint(0);
  // The wider of the items and the header, plus the frame on both sides and a scroll bar's width,
  // so a vertical scroll bar never covers the column.
  tree->setMinimumWidth(std::max(items, header) + frame + scrollBar);
}

void ShowItem(QComboBox* list, int item) {
  // Any item out of range, negative included, gives index -1 and clears the selection.
  list->setCurrentIndex(item >= 0 && item < list->count() ? item : -1);
}

}  // namespace k7
