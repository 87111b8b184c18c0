#pragma once

#include <cstddef>
#include <cstdint>

#include "codeplug/ImageBytes.h"

// Block checksums: the ones' complement of the 16-bit sum (carries dropped) of the little-endian
// words of a range, stored little-endian in the word right after the range.
namespace k7 {

inline constexpr std::size_t kBlock1Start = 0x0000;
inline constexpr std::size_t kBlock1ChecksumOffset = 0x07FE;
inline constexpr std::size_t kBlock2Start = 0x0A00;
inline constexpr std::size_t kBlock2ChecksumOffset = 0x19FE;
inline constexpr std::size_t kGsmBlockStart = 0x7D00;
inline constexpr std::size_t kGsmBlockChecksumOffset = 0x81FE;

// Sums the words at start, start + 2, ... while below end, and always at least the first one.
// A word that would reach past the image is not summed.
std::uint16_t ImageChecksum(const ImageBytes& image, std::size_t start, std::size_t end);

// The checksum of [start, end) against the word at end, and its writer. Both refuse (false,
// nothing written) when the stored word would lie outside the image.
bool VerifyRangeChecksum(const ImageBytes& image, std::size_t start, std::size_t end);
bool WriteRangeChecksum(ImageBytes& image, std::size_t start, std::size_t end);

// A variable block (logo, prompts, canned) keeps its checksum in its last word. Start and length
// come from the block directory, so a block that leaves the image or is too short to hold a word
// and its checksum fails, and nothing is written.
bool VerifyBlockChecksum(const ImageBytes& image, std::size_t start, std::size_t length);
bool WriteBlockChecksum(ImageBytes& image, std::size_t start, std::size_t length);

bool VerifyBlock1Checksum(const ImageBytes& image);
bool VerifyBlock2Checksum(const ImageBytes& image);
bool VerifyGsmBlockChecksum(const ImageBytes& image);
void WriteBlock1Checksum(ImageBytes& image);
void WriteBlock2Checksum(ImageBytes& image);
void WriteGsmBlockChecksum(ImageBytes& image);

}  // namespace k7
