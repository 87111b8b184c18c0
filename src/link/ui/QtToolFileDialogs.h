#pragma once

#include "link/ui/ToolFileDialogs.h"

namespace k7 {

// The tools' file choosers as Qt shows them: user-guide files under the filter "Bastro Pager ZEL
// Files (*.cp)", pictures of every format Qt can read.
class QtToolFileDialogs : public ToolFileDialogs {
 public:
  QString UserGuideFileName(QWidget* parent) override;
  QString PictureFileName(QWidget* parent) override;
};

}  // namespace k7
