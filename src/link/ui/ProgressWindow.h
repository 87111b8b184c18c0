#pragma once

#include <QWidget>

class QProgressBar;

namespace k7 {

// The progress of one pager operation's transfers: a bar of 0..100 and the percentage in the
// caption. A top-level window without parent, since the main window is disabled meanwhile, yet
// kept above it. It is the only sign that the pager is busy, so it refuses to close (Alt+F4,
// the window manager's close box) until the operation ends it; then it deletes itself.
class TFmProgressBar1 : public QWidget {
  Q_OBJECT

 public:
  TFmProgressBar1();

  // The bar at percent and the caption ProgressCaption, a space, the percentage and " %".
  void ShowPercent(int percent);
  int Position() const;

  // The operation is over: the window closes and deletes itself.
  void EndOperation();

  QProgressBar* ProgressBar1 = nullptr;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  bool ended_ = false;
};

}  // namespace k7
