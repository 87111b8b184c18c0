#pragma once

#include <cstdint>

#include "link/PortInventory.h"
#include "link/SerialPort.h"

namespace k7 {

// The pager's port for the whole run: opened at the start of each pager operation, once the
// configured port is recognised as the pager's, and closed at its end.
class TComm {
 public:
  // Also sets CommPortPath and CommPortName to the default port.
  TComm(SerialPort& device, PortInventory& inventory);

  // Opens CommPortPath: 1, or kErrPortOpen when the system refuses.
  int OpenPort();
  bool IsPortOpen() const { return device_.IsOpen(); }
  std::uint16_t WritePort(const std::uint8_t* data, std::uint16_t count);
  std::uint16_t ReadPort(std::uint8_t* data, std::uint16_t count);
  // Drops what arrived and was not read; what waits to go out still goes.
  void DiscardInput();
  // on = 0 closes, 1. on = 1: a port left open is closed and kErrPortWasOpen returned;
  // otherwise the ports are listed, the pager's recognised (kErrNotPagerPort) and the port
  // opened (OpenPort).
  int ConnectPort(int on);
  void ClosePort();

 private:
  SerialPort& device_;
  PortInventory& inventory_;
};

}  // namespace k7
