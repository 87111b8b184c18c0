/*
 * Drives the pager's serial port through the SerialPort and PortInventory passed in, held by
 * reference, so both must outlive the TComm. ConnectPort is the entry point: a zero closes the
 * port, and any other value opens it only after the listed ports are checked for the pager.
 */
#include "link/Comm.h"

#include "common/ErrorCodes.h"
#include "common/ProgramState.h"
#include "link/PortRecognition.h"
#include "link/PortSettings.h"

namespace k7 {

TComm::TComm(SerialPort& device, PortInventory& inventory)
    : device_(device), inventory_(inventory) {
  State().CommPortPath = kDefaultCommPort;
  State().CommPortName = kDefaultCommPort;
}

int TComm::OpenPort() {
  if (!device_.Open(State().CommPortPath)) return kErrPortOpen;
  device_.Discard();
  return kOk;
}

std::uint16_t TComm::WritePort(const std::uint8_t* data, std::uint16_t count) {
  if (!device_.IsOpen()) return 0;
  return static_cast<std::uint16_t>(device_.Write(data, count));
}

std::uint16_t TComm::ReadPort(std::uint8_t* data, std::uint16_t count) {
  if (!device_.IsOpen()) return 0;
  return static_cast<std::uint16_t>(device_.Read(data, count));
}

void TComm::DiscardInput() {
  if (device_.IsOpen()) device_.DiscardInput();
}

int TComm::ConnectPort(int on) {
  if (on == 0) {
    ClosePort();
    return kOk;
  }
  // A port still open is closed and the call fails, so the caller must call again to open it.
  if (IsPortOpen()) {
    ClosePort();
    return kErrPortWasOpen;
  }
  const int recognised = CheckPagerPort(EnumerateSerialPorts(inventory_));
  if (recognised != kOk) return recognised;
  return OpenPort();
}

void TComm::ClosePort() { device_.Close(); }

}  // namespace k7
