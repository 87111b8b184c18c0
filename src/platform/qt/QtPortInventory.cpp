/*
 * Lists the serial ports Qt reports as port records for the link layer, one record per port.
 */
#include "platform/qt/QtPortInventory.h"

#include <QSerialPortInfo>

#include "link/PortRecognition.h"

namespace k7 {

std::vector<TSerialPortInstance> QtPortInventory::ListSerialPorts() {
  std::vector<TSerialPortInstance> ports;
  for (const QSerialPortInfo& info : QSerialPortInfo::availablePorts()) {
    TSerialPortInstance port;
    port.DeviceID = info.systemLocation().toStdString();
    port.Name = info.portName().toStdString();
    // Only a port that reports both ids, as a USB device does, gets a Plug and Play id; on other
    // ports it is not set.
    if (info.hasVendorIdentifier() && info.hasProductIdentifier()) {
      port.PNPDeviceID = UsbPnpDeviceId(info.vendorIdentifier(), info.productIdentifier());
    }
    ports.push_back(std::move(port));
  }
  return ports;
}

}  // namespace k7
