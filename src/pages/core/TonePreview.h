#pragma once

// The alert tone preview of the Alert, Folder and Code pages: a pick in a tone list plays that
// tone through the installed tone player.
namespace k7 {

// Plays "STD Tone <index + 1>.mid" from the tone folder, for index 0..27.
void PlayTonePreview(int index);

}  // namespace k7
