#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "link/PortInventory.h"

// Which serial port is the pager's: the configured port must be the pager's USB device.
namespace k7 {

// The name a port is opened by: a short name ("COM1") and an absolute device path stay as
// they are; a longer name gets the "\\.\" device prefix.
std::string CommPathForPortName(std::string_view name);

// The Plug and Play text of a USB device, "USB\VID_0403&PID_1011" (upper-case hex).
std::string UsbPnpDeviceId(std::uint16_t vendorId, std::uint16_t productId);

// Lists the system's ports: their names go into SerialPortList, the instances are returned
// for CheckPagerPort.
std::vector<TSerialPortInstance> EnumerateSerialPorts(PortInventory& inventory);

// 1 when the first instance whose device path equals CommPortPath is the pager's USB device
// ("PID_1011"), else kErrNotPagerPort. Walks at most SerialPortList's count of instances.
int CheckPagerPort(const std::vector<TSerialPortInstance>& instances);

}  // namespace k7
