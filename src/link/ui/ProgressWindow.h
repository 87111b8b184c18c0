#pragma once

#include <QWidget>

class QProgressBar;

namespace k7 {

// The progress of one pager operation's transfers: a bar of 0..100 and the percentage in the
// caption. A top-level window without parent, since the main window is disabled meanwhile, yet
// kept above it; it deletes itself when closed.
class TFmProgressBar1 : public QWidget {
  Q_OBJECT

 public:
  TFmProgressBar1();

  // The bar at percent and the caption ProgressCaption, a space, the percentage and " %".
  void ShowPercent(int percent);
  int Position() const;

  QProgressBar* ProgressBar1 = nullptr;
};

}  // namespace k7
