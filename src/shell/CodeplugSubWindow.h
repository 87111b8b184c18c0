#pragma once

#include <QMdiSubWindow>

namespace k7 {

// The frame of a codeplug window in the work area. Qt hides a maximized frame for a moment while
// it restores it, which moves the keyboard focus out of the window and ends the edit being
// typed in; RestoreInPlace restores the frame without hiding it.
class TCodeplugSubWindow : public QMdiSubWindow {
  Q_OBJECT

 public:
  using QMdiSubWindow::QMdiSubWindow;

  void RestoreInPlace();
  void setVisible(bool visible) override;

 private:
  bool restoring_ = false;
};

}  // namespace k7
