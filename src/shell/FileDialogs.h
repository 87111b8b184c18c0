#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace k7 {

// The file dialogs of the main window and the print window; tests answer in their place.
class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  // Existing codeplug files to open, in the dialog's order; empty when cancelled.
  virtual QStringList OpenFileNames(QWidget* parent) = 0;
  // The file to save the codeplug as (".cp" added when no extension was typed); empty when
  // cancelled.
  virtual QString SaveFileName(QWidget* parent) = 0;
  // The file to save the print report as (".csv" added when no extension was typed); empty
  // when cancelled.
  virtual QString ReportFileName(QWidget* parent) = 0;
};

}  // namespace k7
