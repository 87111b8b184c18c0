#include "shell/CodeplugSubWindow.h"

#include <QEvent>
#include <QScopedValueRollback>
#include <QWindowStateChangeEvent>

namespace k7 {

void TCodeplugSubWindow::setVisible(bool visible) {
  if (visible || !restoring_) QMdiSubWindow::setVisible(visible);
}

void TCodeplugSubWindow::changeEvent(QEvent* event) {
  const bool restored =
      event->type() == QEvent::WindowStateChange &&
      (static_cast<QWindowStateChangeEvent*>(event)->oldState() & Qt::WindowMaximized) &&
      !isMaximized() && !isMinimized();
  const QScopedValueRollback keepShown(restoring_, restoring_ || restored);
  QMdiSubWindow::changeEvent(event);
}

}  // namespace k7
