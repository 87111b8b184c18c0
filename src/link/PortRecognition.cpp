/*
 * Decides whether the configured comm port is the pager's USB device. EnumerateSerialPorts records
 * the port names in SerialPortList and returns the instances. CheckPagerPort then compares each
 * normalized device path with CommPortPath and checks the product tag of the matching port.
 */
#include "link/PortRecognition.h"

#include <algorithm>
#include <cstdio>

#include "common/ErrorCodes.h"
#include "common/ProgramState.h"

namespace k7 {
namespace {

constexpr std::string_view kDevicePrefix = "\\\\.\\";
constexpr std::string_view kProductTag = "PID_";
constexpr std::string_view kPagerProduct = "PID_1011";

}  // namespace

std::string CommPathForPortName(std::string_view name) {
  // A name of four characters or fewer, or one starting with '/', is kept as it is; any longer
  // name gets the prefix.
  if (name.size() <= 4 || name.front() == '/') return std::string(name);
  return std::string(kDevicePrefix) + std::string(name);
}

// Vendor 0x1234 with product 0x1011 gives USB\VID_1234&PID_1011, which CheckPagerPort accepts.
std::string UsbPnpDeviceId(std::uint16_t vendorId, std::uint16_t productId) {
  char text[32];
  std::snprintf(text, sizeof text, "USB\\VID_%04X&PID_%04X", static_cast<unsigned>(vendorId),
                static_cast<unsigned>(productId));
  return text;
}

std::vector<TSerialPortInstance> EnumerateSerialPorts(PortInventory& inventory) {
  auto& list = State().SerialPortList;
  list.clear();
  std::vector<TSerialPortInstance> instances = inventory.ListSerialPorts();
  for (const auto& instance : instances) list.push_back(instance.Name);
  return instances;
}

int CheckPagerPort(const std::vector<TSerialPortInstance>& instances) {
  auto& state = State();
  // Only indexes present in both lists are walked.
  const std::size_t walk = std::min(instances.size(), state.SerialPortList.size());
  for (std::size_t i = 0; i < walk; ++i) {
    state.EnumPortDeviceId = CommPathForPortName(instances[i].DeviceID);
    if (state.EnumPortDeviceId != state.CommPortPath) continue;
    state.PagerPnpDeviceId = instances[i].PNPDeviceID;
    const std::size_t at = state.PagerPnpDeviceId.find(kProductTag);
    // The first path match decides: if its id lacks PID_ or names another product, the port is
    // refused without trying later entries.
    if (at == std::string::npos) return kErrNotPagerPort;
    return state.PagerPnpDeviceId.compare(at, kPagerProduct.size(), kPagerProduct) == 0
               ? kOk
               : kErrNotPagerPort;
  }
  return kErrNotPagerPort;
}

}  // namespace k7
