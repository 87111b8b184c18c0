/*
 * Passes the link's UI requests to Qt: it runs the password dialog modally over the main window
 * and sends progress to the single window held in progress_. Opening a progress window ends the
 * previous one first. progress_ is a QPointer, so a window deleted elsewhere reads as null.
 */
#include "link/ui/QtLinkUi.h"

#include <QCoreApplication>
#include <QProgressBar>

#include "common/ProgramState.h"
#include "common/qt/QtText.h"
#include "link/ui/WindowPlacement.h"

namespace k7 {

QtLinkUi::QtLinkUi(QWidget* mainWindow, TFmSecurity::WaitFunction passwordWait)
    : mainWindow_(mainWindow), passwordWait_(std::move(passwordWait)) {}

void QtLinkUi::ProcessEvents() { QCoreApplication::processEvents(); }

bool QtLinkUi::ShowSecurityDialog() {
  TFmSecurity dialog(mainWindow_, passwordWait_, closeProgram_);
  return dialog.exec() == QDialog::Accepted;
}

void QtLinkUi::SetProgress(int percent) {
  // Ignored when no progress window is open.
  if (progress_) progress_->ShowPercent(percent);
}

TFmProgressBar1* QtLinkUi::OpenProgressWindow(bool visible) {
  CloseProgressWindow();
  progress_ = new TFmProgressBar1;
  // It has no parent, so it is kept above the main window explicitly.
  KeepAbove(*progress_, mainWindow_);
  progress_->setWindowTitle(ToQString(State().ProgressCaption));
  progress_->ProgressBar1->setValue(0);
  if (visible) progress_->show();
  return progress_;
}

void QtLinkUi::CloseProgressWindow() {
  // Once ended, the window deletes itself, and the pointer is cleared here as well.
  if (progress_) progress_->EndOperation();  // it deletes itself, hidden or shown
  progress_ = nullptr;
}

}  // namespace k7
