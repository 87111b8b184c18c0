#include "link/PortSettings.h"

#include "common/ProgramState.h"

namespace k7 {

void ReadCommPortSetting(PortSettings& settings) {
  std::optional<std::string> stored = settings.ReadCommPort();
  if (!stored) {
    settings.WriteCommPort(kDefaultCommPort);
    stored = settings.ReadCommPort();
  }
  // Settings that cannot be written leave the port chosen at start.
  if (stored) State().CommPortPath = *stored;
}

}  // namespace k7
