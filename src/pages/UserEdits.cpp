#include "pages/UserEdits.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QChildEvent>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStyledItemDelegate>
#include <functional>
#include <memory>
#include <typeinfo>
#include <utility>

#include "pages/Memo.h"
#include "pages/SpinEdit.h"

namespace k7 {
namespace {

// Marks a widget already watched, so that a second show or a second watch adds nothing.
constexpr char kWatchedProperty[] = "userEditsWatched";
// The item a list showed when the user started to choose (pressed it, or used a key or the
// wheel on it).
constexpr char kItemBeforeProperty[] = "userEditsItemBefore";
// Whether a check box or radio button was checked when the user pressed it.
constexpr char kCheckedBeforeProperty[] = "userEditsCheckedBefore";

// The item views' own delegate, telling as well when the user's click or key changed an item's
// check mark: the view changes it through the delegate, the program through the item.
class CheckNotingDelegate : public QStyledItemDelegate {
 public:
  CheckNotingDelegate(QObject* parent, std::function<void()> toggled)
      : QStyledItemDelegate(parent), toggled_(std::move(toggled)) {}

 protected:
  bool editorEvent(QEvent* event, QAbstractItemModel* model, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override {
    const QPersistentModelIndex item(index);
    const QVariant before = index.data(Qt::CheckStateRole);
    const bool handled = QStyledItemDelegate::editorEvent(event, model, option, index);
    if (item.isValid() && item.data(Qt::CheckStateRole) != before) toggled_();
    return handled;
  }

 private:
  std::function<void()> toggled_;
};

// A list's drop-down is a view of its own, which the list looks after.
bool InsideList(const QWidget* widget) {
  for (const QWidget* w = widget->parentWidget(); w != nullptr; w = w->parentWidget()) {
    if (qobject_cast<const QComboBox*>(w) != nullptr) return true;
  }
  return false;
}

bool StartsAChoice(QEvent::Type type) {
  return type == QEvent::MouseButtonPress || type == QEvent::MouseButtonDblClick ||
         type == QEvent::KeyPress || type == QEvent::Wheel;
}

}  // namespace

TUserEdits::TUserEdits(QWidget* root) : QObject(root) { Watch(root); }

void TUserEdits::Watch(QWidget* widget) {
  WatchControl(widget);
  for (QWidget* child : widget->findChildren<QWidget*>()) WatchControl(child);
}

void TUserEdits::WatchControl(QWidget* widget) {
  if (widget->property(kWatchedProperty).toBool()) return;
  widget->setProperty(kWatchedProperty, true);
  widget->installEventFilter(this);
  const auto edited = [this] { emit Edited(); };

  if (auto* edit = qobject_cast<QLineEdit*>(widget)) {
    // A filter that drops a key still reports an edit of the unchanged text.
    auto shown = std::make_shared<QString>(edit->text());
    connect(edit, &QLineEdit::textEdited, this, [this, shown](const QString& text) {
      if (text != *shown) emit Edited();
    });
    connect(edit, &QLineEdit::textChanged, this, [shown](const QString& text) { *shown = text; });
  } else if (auto* list = qobject_cast<QComboBox*>(widget)) {
    connect(list, &QComboBox::activated, this, [this, list](int item) {
      const QVariant before = list->property(kItemBeforeProperty);
      list->setProperty(kItemBeforeProperty, QVariant());
      if (!before.isValid() || before.toInt() != item) emit Edited();
    });
  } else if (auto* spin = qobject_cast<TSpinEdit*>(widget)) {
    // Typing goes through the spin edit's own edit, which is watched as an edit.
    connect(spin, &TSpinEdit::Stepped, this, edited);
  } else if (qobject_cast<QCheckBox*>(widget) || qobject_cast<QRadioButton*>(widget)) {
    auto* box = static_cast<QAbstractButton*>(widget);
    connect(box, &QAbstractButton::pressed, this,
            [box] { box->setProperty(kCheckedBeforeProperty, box->isChecked()); });
    connect(box, &QAbstractButton::clicked, this, [this, box](bool checked) {
      const QVariant before = box->property(kCheckedBeforeProperty);
      box->setProperty(kCheckedBeforeProperty, QVariant());
      if (!before.isValid() || before.toBool() != checked) emit Edited();
    });
  } else if (auto* button = qobject_cast<QPushButton*>(widget)) {
    connect(button, &QPushButton::clicked, this, [this, button] {
      if (!button->property(kChangesNoValueProperty).toBool()) emit Edited();
    });
  } else if (auto* memo = qobject_cast<TMemo*>(widget)) {
    connect(memo, &TMemo::Edited, this, edited);
  } else if (auto* view = qobject_cast<QAbstractItemView*>(widget); view && !InsideList(view)) {
    if (view->model() != nullptr) {
      // A cell's editor hands its text over while it is open; the program sets cells without
      // one.
      connect(view->model(), &QAbstractItemModel::dataChanged, this,
              [this, view](const QModelIndex& cell) {
                if (view->indexWidget(cell) != nullptr) emit Edited();
              });
    }
    // Only the view's stock delegate is replaced; a delegate of the page's own stays.
    QAbstractItemDelegate* designed = view->itemDelegate();
    if (designed != nullptr && typeid(*designed) == typeid(QStyledItemDelegate)) {
      view->setItemDelegate(new CheckNotingDelegate(view, edited));
      if (designed->parent() == view) delete designed;
    }
  }
}

bool TUserEdits::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ChildPolished) {
    QObject* child = static_cast<QChildEvent*>(event)->child();
    if (child->isWidgetType()) Watch(static_cast<QWidget*>(child));
  } else if (StartsAChoice(event->type())) {
    if (auto* list = qobject_cast<QComboBox*>(watched)) {
      list->setProperty(kItemBeforeProperty, list->currentIndex());
    }
  }
  return false;
}

}  // namespace k7
