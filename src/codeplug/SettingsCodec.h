#pragma once

#include "codeplug/Codeplug.h"

// Block 2's settings between the source attribute table and the block directory (alerts,
// features, passwords, profiles, prompts, key lock). The GSM fields that lie in this range have
// a codec of their own.
namespace k7 {

// Fills the settings variables from the image. Reads ProductionType, SpSupported, OtaSupported
// and OtaProgrammingDisabled, which block 1 decoded before; sets SelfProgOption.
void DecodeBlock2Settings(Codeplug& cp);

// Writes the settings back into the image and clears the unused bytes before the directory.
void EncodeBlock2Settings(Codeplug& cp);

}  // namespace k7
