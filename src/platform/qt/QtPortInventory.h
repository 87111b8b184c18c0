#pragma once

#include "link/PortInventory.h"

namespace k7 {

// The system's serial ports as Qt lists them; USB devices carry their vendor and product ids in
// the Plug and Play text, so the pager's device can be recognised.
class QtPortInventory : public PortInventory {
 public:
  std::vector<TSerialPortInstance> ListSerialPorts() override;
};

}  // namespace k7
