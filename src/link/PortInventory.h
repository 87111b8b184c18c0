#pragma once

#include <string>
#include <vector>

namespace k7 {

// One serial port of the system as the hardware inventory describes it.
struct TSerialPortInstance {
  std::string DeviceID;     // the path the port opens by, "/dev/ttyUSB0"
  std::string Name;         // the name shown to the user
  std::string PNPDeviceID;  // "USB\VID_xxxx&PID_yyyy" for a USB device, else empty
};

// The system's serial ports; the program asks the platform, tests give a fixed list.
class PortInventory {
 public:
  virtual ~PortInventory() = default;
  virtual std::vector<TSerialPortInstance> ListSerialPorts() = 0;
};

}  // namespace k7
