#include "shell/CodeplugSubWindow.h"

namespace k7 {

void TCodeplugSubWindow::RestoreInPlace() {
  restoring_ = true;
  showNormal();
  restoring_ = false;
}

void TCodeplugSubWindow::setVisible(bool visible) {
  if (visible || !restoring_) QMdiSubWindow::setVisible(visible);
}

}  // namespace k7
