#pragma once

#include "pages/PageFrame.h"

namespace k7 {

// The Alert page: the pager's global alert settings. It shares nothing with other pages.
class TFrameAlert : public TPageFrame {
  Q_OBJECT

 public:
  explicit TFrameAlert(QWidget* parent = nullptr);

  // 1, or the code of a time-out that does not cover its interval.
  int CollectSettings();
};

}  // namespace k7
