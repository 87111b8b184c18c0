/*
 * Shows Qt file dialogs that pick codeplug files to open and the names a codeplug or a report is
 * saved under. Both save dialogs come from one helper and differ only in object name, filters and
 * default suffix. Neither asks about an existing file, because the command that saves does.
 */
#include "shell/QtFileDialogs.h"

#include <QFileDialog>

namespace k7 {
namespace {

const QStringList kFilters = {"K7 Pager ZEL Files (*.cp)", "All files (*)"};
const QStringList kReportFilters = {"Print Files ( *.csv)", "All  ( *.* )"};

// A file name to save under: the command itself asks about an existing file.
QString SaveName(QWidget* parent, const char* name, const QStringList& filters,
                 const QString& suffix) {
  QFileDialog dialog(parent);
  dialog.setObjectName(name);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setFileMode(QFileDialog::AnyFile);
  dialog.setNameFilters(filters);
  // The suffix is added only to a name the user typed without an extension.
  dialog.setDefaultSuffix(suffix);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  // A cancelled dialog, or one accepted with no file chosen, gives an empty name.
  if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty()) return {};
  return dialog.selectedFiles().first();
}

}  // namespace

QStringList QtFileDialogs::OpenFileNames(QWidget* parent) {
  QFileDialog dialog(parent);
  dialog.setObjectName("OpenDialog");
  dialog.setAcceptMode(QFileDialog::AcceptOpen);
  dialog.setFileMode(QFileDialog::ExistingFiles);
  dialog.setNameFilters(kFilters);
  return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles() : QStringList();
}

QString QtFileDialogs::SaveFileName(QWidget* parent) {
  return SaveName(parent, "SaveDialog", kFilters, "cp");
}

QString QtFileDialogs::ReportFileName(QWidget* parent) {
  return SaveName(parent, "SaveDialog1", kReportFilters, "csv");
}

}  // namespace k7
