/*
 * Turns a tone list pick into a file path for the installed tone player.
 */
#include "pages/core/TonePreview.h"

#include <string>

#include "common/ProgramState.h"
#include "platform/TonePlayer.h"

namespace k7 {

void PlayTonePreview(int index) {
  // Index 0 plays STD Tone 1.mid.
  if (index < 0 || index > 27) return;
  Services().tonePlayer->Play(Services().programFolder / "tone" /
                              ("STD Tone " + std::to_string(index + 1) + ".mid"));
}

}  // namespace k7
