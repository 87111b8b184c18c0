#pragma once

#include "shell/FileDialogs.h"

namespace k7 {

// The codeplug file dialogs as Qt shows them: the filter "K7 Pager ZEL Files (*.cp)", several
// existing files to open, and ".cp" added to a save name without an extension. The save dialog
// asks nothing about an existing file: the command does.
class QtFileDialogs : public FileDialogs {
 public:
  QStringList OpenFileNames(QWidget* parent) override;
  QString SaveFileName(QWidget* parent) override;
  // The report's filter "Print Files ( *.csv)", ".csv" added to a name without an extension.
  QString ReportFileName(QWidget* parent) override;
};

}  // namespace k7
