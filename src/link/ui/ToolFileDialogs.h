#pragma once

#include <QString>

class QWidget;

namespace k7 {

// The file choosers of the user-guide tool and the logo converter; tests answer in their place.
class ToolFileDialogs {
 public:
  virtual ~ToolFileDialogs() = default;
  // An existing user-guide file; empty when cancelled.
  virtual QString UserGuideFileName(QWidget* parent) = 0;
  // An existing picture file; empty when cancelled.
  virtual QString PictureFileName(QWidget* parent) = 0;
};

}  // namespace k7
