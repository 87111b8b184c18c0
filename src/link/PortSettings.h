#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace k7 {

// The port used when none was chosen yet.
inline constexpr std::string_view kDefaultCommPort = "/dev/ttyUSB0";

// The stored choice of port ("CommPort"); the program keeps it in its settings, tests in memory.
class PortSettings {
 public:
  virtual ~PortSettings() = default;
  virtual std::optional<std::string> ReadCommPort() = 0;  // nothing when never stored
  virtual void WriteCommPort(std::string_view path) = 0;
};

// The start-up read of the stored port into CommPortPath; a missing value is stored as the
// default first.
void ReadCommPortSetting(PortSettings& settings);

}  // namespace k7
