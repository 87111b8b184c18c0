#pragma once

#include "link/PortInventory.h"

namespace k7 {

// The system's serial ports as Qt lists them; USB devices carry their vendor and product ids in
// the Plug and Play text, so the pager's device can be recognised. The environment variable
// K7_EXTRA_PAGER_PORT, when set, names one more port taken for the pager's device (a manual try
// with the simulated pager).
class QtPortInventory : public PortInventory {
 public:
  std::vector<TSerialPortInstance> ListSerialPorts() override;
};

}  // namespace k7
