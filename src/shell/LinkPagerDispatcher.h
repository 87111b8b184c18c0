#pragma once

#include <QPointer>
#include <QWidget>

#include "link/Comm.h"
#include "link/PortSettings.h"
#include "link/PosixSerialPort.h"
#include "link/ui/QtLinkUi.h"
#include "link/ui/QtPortInventory.h"
#include "shell/PagerDispatcher.h"

namespace k7 {

class TMainForm;

// The program's way to the pager: the serial port, the recognition of the pager's device and
// the link's windows behind the shell's dispatcher.
class LinkPagerDispatcher : public PagerDispatcher {
 public:
  LinkPagerDispatcher() = default;
  // Over a serial port of the caller's (tests').
  explicit LinkPagerDispatcher(SerialPort& port) : port_(port) {}

  // The window the link's windows stay above, and that the password dialog asks to close when
  // the language files have gone.
  void SetMainWindow(TMainForm* mainWindow);

  int RunPagerOperation(int operation, PagerTransfer& transfer) override;

  // Options > Communication Port: the port chooser over the same port and inventory.
  void ChooseCommPort(PortSettings& settings, QWidget* parent);

 private:
  PosixSerialPort ownPort_;
  SerialPort& port_ = ownPort_;
  QtPortInventory inventory_;
  TComm comm_{port_, inventory_};
  QtLinkUi ui_;
};

}  // namespace k7
