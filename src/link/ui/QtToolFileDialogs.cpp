/*
 * Shows modal Qt file dialogs that accept only an existing file and return its path, or an empty
 * string when the user cancels. The picture chooser builds its first filter from the image formats
 * QImageReader reports at run time.
 */
#include "link/ui/QtToolFileDialogs.h"

#include <QFileDialog>
#include <QImageReader>

namespace k7 {
namespace {

QString ChooseExistingFile(QWidget* parent, const char* name, const QStringList& filters) {
  QFileDialog dialog(parent);
  dialog.setObjectName(name);
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFile);
  dialog.setNameFilters(filters);
  // Cancelled, or accepted with nothing selected, both give an empty string, which callers take as
  // no choice.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

}  // namespace

QString QtToolFileDialogs::UserGuideFileName(QWidget* parent) {
  return ChooseExistingFile(parent, "OpenDialog",
                            {"Bastro Pager ZEL Files (*.cp)", "All files (*)"});
}

QString QtToolFileDialogs::PictureFileName(QWidget* parent) {
  QStringList patterns;
  for (const QByteArray& format : QImageReader::supportedImageFormats()) {
    // Each format name, such as png, becomes a pattern like *.png; all the patterns are joined by
    // spaces into one filter.
    patterns << QStringLiteral("*.") + QString::fromLatin1(format);
  }
  return ChooseExistingFile(
      parent, "TntOpenPictureDialog1",
      {QStringLiteral("All pictures (%1)").arg(patterns.join(u' ')), "All files (*)"});
}

}  // namespace k7
