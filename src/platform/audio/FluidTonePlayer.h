#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/TonePlayer.h"
#include "platform/ToneSetup.h"

namespace k7 {

// Plays tone files with the FluidSynth synthesizer. The audio driver's thread renders the sound,
// so Play returns at once; a new preview cuts off the one still sounding. The synthesizer and
// the output are opened at the first preview. When they cannot be, the previews stay silent and
// the notice is told why, once.
class FluidTonePlayer : public TonePlayer {
 public:
  using Notice = std::function<void(const std::string& text)>;
  static constexpr int kSampleRate = 44100;

  FluidTonePlayer(FluidToneSetup setup, Notice notice);
  ~FluidTonePlayer() override;
  FluidTonePlayer(const FluidTonePlayer&) = delete;
  FluidTonePlayer& operator=(const FluidTonePlayer&) = delete;

  void Play(const std::filesystem::path& file) override;
  // True from Play until the file has ended and its last notes have died away.
  bool IsPlaying();
  // The next frames of the output as interleaved stereo samples; only for a player without an
  // audio driver, which produces sound only as fast as it is taken.
  std::vector<float> Render(int frames);

 private:
  struct Engine;
  bool Open();
  static int RenderCallback(void* data, int len, int nfx, float* fx[], int nout, float* out[]);

  FluidToneSetup setup_;
  Notice notice_;
  bool openTried_ = false;
  std::unique_ptr<Engine> engine_;  // null when the player cannot play
  // The audio thread renders under this lock; a new preview replaces the file player under it.
  std::mutex renderMutex_;
};

}  // namespace k7
