/*
 * Loads the synthesizer module at the first preview and passes each preview on to the player that
 * the module makes.
 */
#include "platform/qt/ModuleTonePlayer.h"

#include "platform/audio/ToneModule.h"

namespace k7 {

ModuleTonePlayer::ModuleTonePlayer(const QString& folder, FluidToneSetup setup, Notice notice)
    : module_(folder + u'/' + QLatin1String(kToneModuleName)),
      setup_(std::move(setup)),
      notice_(std::move(notice)) {}

bool ModuleTonePlayer::Load() {
  // Later calls repeat the first outcome and do not retry the load.
  if (loadTried_) return player_ != nullptr;
  loadTried_ = true;
  // resolve loads the library first when needed; a missing file or symbol gives null.
  const auto make = reinterpret_cast<ToneModuleEntry>(module_.resolve(kToneModuleEntry));
  if (!make) {
    notice_("Tone previews are silent: the synthesizer could not be loaded (" +
            module_.errorString().toStdString() + ").");
    return false;
  }
  player_.reset(make(setup_, notice_));
  return true;
}

void ModuleTonePlayer::Play(const std::filesystem::path& file) {
  if (Load()) player_->Play(file);
}

}  // namespace k7
