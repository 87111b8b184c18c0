#pragma once

#include <QPointer>
#include <QWidget>

#include "link/LinkUi.h"
#include "link/ui/ProgressWindow.h"
#include "link/ui/SecurityDialog.h"

namespace k7 {

// The link's windows: events pumped through Qt, the password dialog, the progress window of
// the operation under way.
class QtLinkUi : public LinkUi {
 public:
  // The link's windows stay above mainWindow.
  explicit QtLinkUi(QWidget* mainWindow = nullptr,
                    TFmSecurity::WaitFunction passwordWait = nullptr);

  // closeProgram: the program's own request to close, which the password dialog makes when it
  // finds the language files missing.
  void SetMainWindow(QWidget* mainWindow, TFmSecurity::CloseFunction closeProgram) {
    mainWindow_ = mainWindow;
    closeProgram_ = std::move(closeProgram);
  }

  void ProcessEvents() override;
  bool ShowSecurityDialog() override;
  void SetProgress(int percent) override;

  // Makes the operation's progress window at 0 with the caption ProgressCaption: shown for
  // Read and Write Pager, hidden for the user-guide tool, which only reads its position.
  TFmProgressBar1* OpenProgressWindow(bool visible);
  void CloseProgressWindow();
  TFmProgressBar1* ProgressForm() const { return progress_; }

 private:
  QPointer<QWidget> mainWindow_;
  TFmSecurity::WaitFunction passwordWait_;
  TFmSecurity::CloseFunction closeProgram_;
  QPointer<TFmProgressBar1> progress_;
};

}  // namespace k7
