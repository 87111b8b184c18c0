#pragma once

#include <cstdint>

#include "codeplug/Codeplug.h"

// Block 1's radio and decoder settings: every field of block 1 but the identity bytes, the
// synthesizer words, the fills, stamps and checksum.
namespace k7 {

// The settings from 0x0015 to 0x038D in image order; also sets SpSupported and OtaSupported.
void DecodeBlock1Settings(Codeplug& cp);

// Writes the same fields (and the baud parameters the coding format implies). The pager texts
// and the channel-spacing bits are the pager's own when ctx.EncodeTarget is 1, the decoded
// ones otherwise.
void EncodeBlock1Settings(Codeplug& cp, const CodecContext& ctx);

// The byte an end-of-message text is written as: its two characters as hex digits of either
// case, a missing or non-hex character counting 0.
std::uint8_t EndOfMessageByte(const TextBytes<3>& text);
// 1 when the pager can use the byte as its end-of-message character (0x01-0x19 but line feed
// and carriage return), else -30.
int CheckEndOfMessageByte(std::uint8_t byte);

}  // namespace k7
