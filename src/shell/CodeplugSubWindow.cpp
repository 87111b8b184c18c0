/*
 * Keeps a codeplug window's frame shown while Qt maximizes or restores it: any hide asked for
 * during that state change is dropped.
 */
#include "shell/CodeplugSubWindow.h"

#include <QEvent>
#include <QScopedValueRollback>
#include <QWindowStateChangeEvent>

namespace k7 {

void TCodeplugSubWindow::setVisible(bool visible) {
  if (visible || !keepShown_) QMdiSubWindow::setVisible(visible);
}

void TCodeplugSubWindow::changeEvent(QEvent* event) {
  // Only a flip of the maximized bit counts, as from maximized to normal; a change that leaves the
  // window minimized still lets it hide.
  const bool maximizedOrRestored =
      event->type() == QEvent::WindowStateChange &&
      ((static_cast<QWindowStateChangeEvent*>(event)->oldState() ^ windowState()) &
       Qt::WindowMaximized) &&
      !isMinimized();
  // Holds only while the base class handles the event, then rolls back; a change nested inside
  // another keeps the outer one's value.
  const QScopedValueRollback shown(keepShown_, keepShown_ || maximizedOrRestored);
  QMdiSubWindow::changeEvent(event);
}

}  // namespace k7
