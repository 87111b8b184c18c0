/*
 * Runs modal Qt file dialogs, one to open several existing files and one to name a file to save,
 * both with the same name filters.
 */
#include "platform/qt/QtFileDialogs.h"

#include <QFileDialog>

namespace k7 {
namespace {

const QStringList kFilters = {"K7 Pager ZEL Files (*.cp)", "All files (*)"};

}  // namespace

QStringList QtFileDialogs::OpenFileNames(QWidget* parent) {
  QFileDialog dialog(parent);
  dialog.setObjectName("OpenDialog");
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFiles);
  dialog.setNameFilters(kFilters);
  // A cancelled dialog gives an empty list.
  return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
}

QString QtFileDialogs::SaveFileName(QWidget* parent) {
  QFileDialog dialog(parent);
  dialog.setObjectName("SaveDialog");
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters(kFilters);
  // A name typed without a suffix gets .cp appended.
  dialog.setDefaultSuffix("cp");
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  // Cancelling or selecting nothing gives an empty string.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

}  // namespace k7
