#include "shell/TabStops.h"

#include <QAbstractSpinBox>
#include <QChildEvent>
#include <QEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QWidget>

namespace k7 {
namespace {

// Whether the widget is an edit, and whether it is read-only.
bool IsEdit(const QWidget* widget, bool* readOnly) {
  if (auto* line = qobject_cast<const QLineEdit*>(widget)) {
    *readOnly = line->isReadOnly();
  } else if (auto* plain = qobject_cast<const QPlainTextEdit*>(widget)) {
    *readOnly = plain->isReadOnly();
  } else if (auto* text = qobject_cast<const QTextEdit*>(widget)) {
    *readOnly = text->isReadOnly();
  } else if (auto* spin = qobject_cast<const QAbstractSpinBox*>(widget)) {
    *readOnly = spin->isReadOnly();
  } else {
    return false;
  }
  return true;
}

void Apply(QWidget* widget) {
  bool readOnly = false;
  // The edit inside a spin box or combo box follows its owner.
  if (!IsEdit(widget, &readOnly) || widget->focusProxy() != nullptr) return;
  if (qobject_cast<QAbstractSpinBox*>(widget->parentWidget())) return;
  if (readOnly && widget->focusPolicy() == Qt::StrongFocus) {
    widget->setFocusPolicy(Qt::ClickFocus);
  } else if (!readOnly && widget->focusPolicy() == Qt::ClickFocus) {
    widget->setFocusPolicy(Qt::StrongFocus);
  }
}

}  // namespace

ReadOnlyTabStops::ReadOnlyTabStops(QObject* parent) : QObject(parent) {}

void ReadOnlyTabStops::Watch(QWidget* widget) {
  widget->installEventFilter(this);
  Apply(widget);
  for (auto* child : widget->findChildren<QWidget*>()) {
    child->installEventFilter(this);
    Apply(child);
  }
}

bool ReadOnlyTabStops::eventFilter(QObject* watched, QEvent* event) {
  if (event->type() == QEvent::ChildAdded) {
    auto* child = static_cast<QChildEvent*>(event)->child();
    if (child->isWidgetType()) Watch(static_cast<QWidget*>(child));
  } else if ((event->type() == QEvent::ReadOnlyChange || event->type() == QEvent::Polish) &&
             watched->isWidgetType()) {
    Apply(static_cast<QWidget*>(watched));
  }
  return false;
}

}  // namespace k7
