#pragma once

#include <QLibrary>
#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "platform/TonePlayer.h"
#include "platform/ToneSetup.h"

namespace k7 {

// Plays through the synthesizer's module (platform/audio/ToneModule.h), loaded at the first
// preview. A module that cannot be loaded leaves the previews silent and tells the notice why,
// once, as the player itself does when it finds no sound font.
class ModuleTonePlayer : public TonePlayer {
 public:
  using Notice = std::function<void(const std::string& text)>;

  // The module is looked for in the given folder, the program's own.
  ModuleTonePlayer(const QString& folder, FluidToneSetup setup, Notice notice);
  ModuleTonePlayer(const ModuleTonePlayer&) = delete;
  ModuleTonePlayer& operator=(const ModuleTonePlayer&) = delete;

  void Play(const std::filesystem::path& file) override;

 private:
  bool Load();

  // Never unloaded: the synthesizer's libraries may keep threads or handlers of their own.
  QLibrary module_;
  FluidToneSetup setup_;
  Notice notice_;
  bool loadTried_ = false;
  std::unique_ptr<TonePlayer> player_;  // null until loaded, or when the module is missing
};

}  // namespace k7
