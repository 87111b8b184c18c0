#include "platform/audio/FluidTonePlayer.h"

#include <fluidsynth.h>

#include <algorithm>

namespace k7 {
namespace {

// FluidSynth writes its own complaints to the terminal; the player says what matters itself.
void QuietenFluidSynth() {
  for (int level : {FLUID_ERR, FLUID_WARN, FLUID_INFO, FLUID_DBG}) {
    fluid_set_log_function(level, nullptr, nullptr);
  }
}

std::string Names(const std::vector<std::string>& names) {
  std::string out;
  for (const auto& name : names) out += (out.empty() ? "" : ", ") + name;
  return out;
}

}  // namespace

// The FluidSynth objects, deleted in the order they depend on one another: the audio thread
// first, so that nothing renders while the rest goes.
struct FluidTonePlayer::Engine {
  fluid_settings_t* settings = nullptr;
  fluid_synth_t* synth = nullptr;
  fluid_audio_driver_t* driver = nullptr;
  fluid_player_t* player = nullptr;

  ~Engine() {
    if (driver) delete_fluid_audio_driver(driver);
    if (player) delete_fluid_player(player);
    if (synth) delete_fluid_synth(synth);
    if (settings) delete_fluid_settings(settings);
  }
};

FluidTonePlayer::FluidTonePlayer(FluidToneSetup setup, Notice notice)
    : setup_(std::move(setup)), notice_(std::move(notice)) {}

FluidTonePlayer::~FluidTonePlayer() {
  // The audio thread ends before the engine it renders goes.
  if (engine_ && engine_->driver) {
    delete_fluid_audio_driver(engine_->driver);
    engine_->driver = nullptr;
  }
}

bool FluidTonePlayer::Open() {
  if (openTried_) return engine_ != nullptr;
  openTried_ = true;
  QuietenFluidSynth();

  const auto font = std::find_if(setup_.soundFonts.begin(), setup_.soundFonts.end(),
                                 [](const auto& path) { return fluid_is_soundfont(path.c_str()); });
  if (font == setup_.soundFonts.end()) {
    notice_(
        "Tone previews are silent: no General MIDI sound font was found "
        "(install timgm6mb-soundfont).");
    return false;
  }

  auto engine = std::make_unique<Engine>();
  engine->settings = new_fluid_settings();
  fluid_settings_setnum(engine->settings, "synth.sample-rate", kSampleRate);
  fluid_settings_setnum(engine->settings, "synth.gain", 0.5);
  // Alert tones sound dry, and a cut-off preview leaves no reverb tail behind.
  fluid_settings_setint(engine->settings, "synth.reverb.active", 0);
  fluid_settings_setint(engine->settings, "synth.chorus.active", 0);
  fluid_settings_setstr(engine->settings, "audio.alsa.device", setup_.alsaDevice.c_str());
  engine->synth = new_fluid_synth(engine->settings);
  if (!engine->synth || fluid_synth_sfload(engine->synth, font->c_str(), 1) == FLUID_FAILED) {
    notice_("Tone previews are silent: the sound font " + font->string() + " could not be read.");
    return false;
  }

  // No audio thread runs yet: the engine is in place before the first one starts.
  engine_ = std::move(engine);
  for (const auto& driver : setup_.audioDrivers) {
    fluid_settings_setstr(engine_->settings, "audio.driver", driver.c_str());
    engine_->driver = new_fluid_audio_driver2(engine_->settings, RenderCallback, this);
    if (engine_->driver) return true;
  }
  if (setup_.audioDrivers.empty()) return true;
  engine_.reset();
  notice_("Tone previews are silent: no audio output could be opened (tried " +
          Names(setup_.audioDrivers) + ").");
  return false;
}

int FluidTonePlayer::RenderCallback(void* data, int len, int, float*[], int nout, float* out[]) {
  auto* self = static_cast<FluidTonePlayer*>(data);
  for (int i = 0; i < nout; ++i) std::fill_n(out[i], len, 0.0f);
  if (nout < 2) return FLUID_OK;
  std::lock_guard lock(self->renderMutex_);
  return fluid_synth_write_float(self->engine_->synth, len, out[0], 0, 1, out[1], 0, 1);
}

void FluidTonePlayer::Play(const std::filesystem::path& file) {
  if (!Open()) return;
  const bool playable = fluid_is_midifile(file.c_str());
  {
    // A file player must not be deleted while the audio thread renders.
    std::lock_guard lock(renderMutex_);
    if (engine_->player) delete_fluid_player(engine_->player);
    engine_->player = nullptr;
    fluid_synth_all_sounds_off(engine_->synth, -1);
    if (playable) {
      engine_->player = new_fluid_player(engine_->synth);
      if (engine_->player) {
        fluid_player_add(engine_->player, file.c_str());
        fluid_player_play(engine_->player);
      }
    }
  }
  if (!playable) notice_("Tone file missing or unreadable: " + file.string());
}

bool FluidTonePlayer::IsPlaying() {
  std::lock_guard lock(renderMutex_);
  return engine_ && engine_->player &&
         fluid_player_get_status(engine_->player) == FLUID_PLAYER_PLAYING;
}

std::vector<float> FluidTonePlayer::Render(int frames) {
  std::vector<float> samples(2 * static_cast<std::size_t>(std::max(frames, 0)), 0.0f);
  if (!Open() || engine_->driver || frames <= 0) return samples;
  std::lock_guard lock(renderMutex_);
  fluid_synth_write_float(engine_->synth, frames, samples.data(), 0, 2, samples.data(), 1, 2);
  return samples;
}

}  // namespace k7
