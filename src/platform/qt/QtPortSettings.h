#pragma once

#include "link/PortSettings.h"

namespace k7 {

// The stored port in the user's settings: organization "Corvalink", application
// "K7/ZEL/R1.5.5", key "CommPort".
class QtPortSettings : public PortSettings {
 public:
  std::optional<std::string> ReadCommPort() override;
  void WriteCommPort(std::string_view path) override;
};

}  // namespace k7
