#pragma once

#include <QString>

#include "link/PortSettings.h"

namespace k7 {

// The stored port in the user's settings: organization "Corvalink", application
// "K7/ZEL/R1.5.5", key "CommPort".
class QtPortSettings : public PortSettings {
 public:
  std::optional<std::string> ReadCommPort() override;
  void WriteCommPort(std::string_view path) override;
};

// Beside the port, key "MakerUrl": the maker's web page that the about box links to. Empty
// unless the user sets it; a missing key is stored empty, so the settings file shows it.
QString ReadMakerUrlSetting();

}  // namespace k7
