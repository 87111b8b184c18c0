#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace k7 {

// Where the tone player finds its instruments and its way out.
struct FluidToneSetup {
  // General MIDI sound fonts; the first that exists is loaded.
  std::vector<std::filesystem::path> soundFonts;
  // Audio drivers tried in turn. With none the player opens no output and the caller takes the
  // samples with Render.
  std::vector<std::string> audioDrivers;
  // The device the ALSA driver opens.
  std::string alsaDevice = "default";
};

// The Debian sound fonts at their standard paths, then PulseAudio (which PipeWire also serves)
// and ALSA.
FluidToneSetup StandardToneSetup();

}  // namespace k7
