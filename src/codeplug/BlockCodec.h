#pragma once

#include "codeplug/Codeplug.h"

// The variable blocks after the block directory: the power-on logo, the folder, profile and
// source prompts and the canned messages. Each block lies where the address map places it.
namespace k7 {

// Reads the logo and canned lengths from the directory, the prompt lengths, offsets and texts,
// the logo block copy and the canned messages. Lengths, offsets and the canned count taken
// from the image are bounded, so nothing is read outside the blocks or written outside a
// variable.
void DecodeVariableBlocks(Codeplug& cp);

// Rewrites the block directory (lengths and chained starts), stamps the block-2 checksum once
// with it, then clears and rewrites the logo, prompt and canned blocks, each with its checksum.
// The offsets of the texts follow from their lengths; the offset variables are not used.
void EncodeVariableBlocks(Codeplug& cp);

}  // namespace k7
