#include "link/ui/QtPortInventory.h"

#include <QSerialPortInfo>

#include "link/PortRecognition.h"

namespace k7 {
namespace {

// For a manual try with the simulated pager: the terminal named here is listed as one more
// port, carrying the pager's USB product id. Unset, only the system's ports are listed.
constexpr char kExtraPagerPortVariable[] = "K7_EXTRA_PAGER_PORT";
constexpr std::uint16_t kPagerProductId = 0x1011;

}  // namespace

std::vector<TSerialPortInstance> QtPortInventory::ListSerialPorts() {
  std::vector<TSerialPortInstance> ports;
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
    TSerialPortInstance port;
    port.DeviceID = info.systemLocation().toStdString();
    port.Name = info.portName().toStdString();
    if (info.hasVendorIdentifier() && info.hasProductIdentifier()) {
      port.PNPDeviceID = UsbPnpDeviceId(info.vendorIdentifier(), info.productIdentifier());
    }
    ports.push_back(std::move(port));
  }
  const QString extra = qEnvironmentVariable(kExtraPagerPortVariable);
  if (!extra.isEmpty()) {
    ports.push_back({extra.toStdString(), "Simulated pager (" + extra.toStdString() + ")",
                     UsbPnpDeviceId(0, kPagerProductId)});
  }
  return ports;
}

}  // namespace k7
