#include "shell/LinkPagerDispatcher.h"

#include "link/LinkTimings.h"
#include "link/OperationDispatcher.h"
#include "link/ui/PortChooser.h"
#include "shell/MainForm.h"

namespace k7 {
namespace {

// The shell disables the main window around every operation itself.
class ShellDisablesTheWindow : public PagerOperationHost {
 public:
  void SetMainWindowEnabled(bool) override {}
};

// The link's windows, with the progress also reported to the caller (the user-guide tool's
// gauge follows the transfer this way).
class ReportingLinkUi : public LinkUi {
 public:
  ReportingLinkUi(LinkUi& ui, const std::function<void(int)>& report) : ui_(ui), report_(report) {}
  void ProcessEvents() override { ui_.ProcessEvents(); }
  bool ShowSecurityDialog() override { return ui_.ShowSecurityDialog(); }
  void SetProgress(int percent) override {
    ui_.SetProgress(percent);
    if (report_) report_(percent);
  }

 private:
  LinkUi& ui_;
  const std::function<void(int)>& report_;
};

}  // namespace

int LinkPagerDispatcher::RunPagerOperation(int operation, PagerTransfer& transfer) {
  // The waits are read now: the main window sets them at its first show.
  ReportingLinkUi ui(ui_, transfer.progress);
  PagerLink link(comm_, ui, LinkTimings::Configured());
  PagerOperationData data;
  data.context.decimalSeparator = transfer.decimalSeparator;
  data.writeCodeplug = transfer.writeCodeplug;
  data.codeplugIdentity = transfer.codeplugIdentity;
  data.userGuide = transfer.userGuide;
  ShellDisablesTheWindow host;
  ui_.OpenProgressWindow(operation == kOpReadPager || operation == kOpWritePager);
  const int result = k7::RunPagerOperation(operation, link, host, data);
  ui_.CloseProgressWindow();
  transfer.readCodeplug = std::move(data.readCodeplug);
  return result;
}

void LinkPagerDispatcher::SetMainWindow(TMainForm* mainWindow) {
  ui_.SetMainWindow(mainWindow, [mainWindow] { mainWindow->RequestClose(); });
}

void LinkPagerDispatcher::ChooseCommPort(PortSettings& settings, QWidget* parent) {
  TForm1 chooser(inventory_, settings, comm_, parent);
  chooser.exec();
}

}  // namespace k7
