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

// A widget Tab gives the focus to itself; one with a focus proxy passes it to the proxy, which
// comes later in the chain as its child.
bool IsTabStop(const QWidget* widget, const QWidget* root) {
  return widget->focusProxy() == nullptr &&
         (widget->focusPolicy() & Qt::TabFocus) == Qt::TabFocus && widget->isEnabled() &&
         widget->isVisibleTo(root->window()) && root->isAncestorOf(widget);
}

// The top-level window's focus chain from its first widget after the window.
QList<const QWidget*> FocusChain(const QWidget* root) {
  const QWidget* top = root->window();
  QList<const QWidget*> chain;
  for (const QWidget* w = top->nextInFocusChain(); w != nullptr && w != top;
       w = w->nextInFocusChain()) {
    chain.append(w);
  }
  return chain;
}

}  // namespace

QList<QWidget*> TabStopsIn(const QWidget* root) {
  QList<QWidget*> stops;
  for (const QWidget* w : FocusChain(root)) {
    if (IsTabStop(w, root)) stops.append(const_cast<QWidget*>(w));
  }
  return stops;
}

QWidget* NextTabStopIn(const QWidget* root, const QWidget* from, bool next) {
  const QList<const QWidget*> chain = FocusChain(root);
  const qsizetype at = chain.indexOf(from);
  QWidget* found = nullptr;
  for (qsizetype i = 0; i < chain.size(); ++i) {
    if (i == at || !IsTabStop(chain[i], root)) continue;
    if (next && (at < 0 || i > at)) return const_cast<QWidget*>(chain[i]);
    if (!next && (at < 0 || i < at)) found = const_cast<QWidget*>(chain[i]);
  }
  return found;
}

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
