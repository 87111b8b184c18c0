#pragma once

#include <QString>
#include <QStringList>

class QWidget;

namespace k7 {

// The codeplug file dialogs of the main window; tests answer in their place.
class FileDialogs {
 public:
  virtual ~FileDialogs() = default;
  // Existing codeplug files to open, in the dialog's order; empty when cancelled.
  virtual QStringList OpenFileNames(QWidget* parent) = 0;
  // The file to save the codeplug as (".cp" added when no extension was typed); empty when
  // cancelled.
  virtual QString SaveFileName(QWidget* parent) = 0;
};

}  // namespace k7
