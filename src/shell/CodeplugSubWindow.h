#pragma once

#include <QMdiSubWindow>

namespace k7 {

// The frame of a codeplug window in the work area. Qt hides a frame for a moment while it
// maximizes it (its maximize button, a double click on its title bar) or restores it from
// maximized (when the windows are arranged, or when another window is maximized in front of
// it), which moves the keyboard focus out of the window's edit to the next control: the edit
// being typed in would be left, and coming back would find the focus elsewhere. This frame
// stays shown while it is maximized or restored.
class TCodeplugSubWindow : public QMdiSubWindow {
  Q_OBJECT

 public:
  using QMdiSubWindow::QMdiSubWindow;

  void setVisible(bool visible) override;

 protected:
  void changeEvent(QEvent* event) override;

 private:
  bool keepShown_ = false;
};

}  // namespace k7
