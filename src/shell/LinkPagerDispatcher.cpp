#include "shell/LinkPagerDispatcher.h"

#include "link/LinkTimings.h"
#include "link/OperationDispatcher.h"
#include "link/ui/PortChooser.h"

namespace k7 {
namespace {

// The shell disables the main window around every operation itself.
class ShellDisablesTheWindow : public PagerOperationHost {
 public:
  void SetMainWindowEnabled(bool) override {}
};

}  // namespace

int LinkPagerDispatcher::RunPagerOperation(int operation, PagerTransfer& transfer) {
  // The waits are read now: the main window sets them at its first show.
  PagerLink link(comm_, ui_, LinkTimings::Configured());
  PagerOperationData data;
  data.context.decimalSeparator = transfer.decimalSeparator;
  data.writeCodeplug = transfer.writeCodeplug;
  data.codeplugIdentity = transfer.codeplugIdentity;
  ShellDisablesTheWindow host;
  ui_.OpenProgressWindow(operation == kOpReadPager || operation == kOpWritePager);
  const int result = k7::RunPagerOperation(operation, link, host, data);
  ui_.CloseProgressWindow();
  transfer.readCodeplug = std::move(data.readCodeplug);
  return result;
}

void LinkPagerDispatcher::ChooseCommPort(PortSettings& settings, QWidget* parent) {
  TForm1 chooser(inventory_, settings, comm_, parent);
  chooser.exec();
}

}  // namespace k7
