/*
 * Supplies the fixed default tone setup.
 */
#include "platform/ToneSetup.h"

namespace k7 {

FluidToneSetup StandardToneSetup() {
  // Order matters: the first font that exists and the first driver that opens are used.
  return {{"/usr/share/sounds/sf2/default-GM.sf2", "/usr/share/sounds/sf2/TimGM6mb.sf2",
           "/usr/share/sounds/sf2/FluidR3_GM.sf2"},
          {"pulseaudio", "alsa"}};
}

}  // namespace k7
