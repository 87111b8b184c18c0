/*
 * Computes and checks the ones'-complement word sums that guard block 1, block 2, the GSM block
 * and the variable blocks. The fixed blocks use the range functions with their known start and
 * checksum offset. The variable blocks use the block functions, which turn a start and length into
 * a range ending at the block's last word. Every writer and verifier first checks that the
 * checksum word lies inside the image.
 */
#include "codeplug/Checksum.h"

namespace k7 {

namespace {

// The checksum word at end takes two bytes, so end may be at most kImageSize - 2.
bool RangeFits(std::size_t end) { return end <= kImageSize - 2; }

bool BlockFits(std::size_t start, std::size_t length) {
  // At least four bytes: one summed word plus the checksum word. Testing length against kImageSize
  // - start avoids the overflow that start + length could cause.
  return length >= 4 && start <= kImageSize && length <= kImageSize - start;
}

}  // namespace

std::uint16_t ImageChecksum(const ImageBytes& image, std::size_t start, std::size_t end) {
  std::uint16_t sum = 0;
  std::size_t offset = start;
  // A do-while, so start == end still sums one word: with start and end both 0x10, only the word
  // at 0x10 is summed.
  do {
    if (offset > kImageSize - 2) break;
    sum = static_cast<std::uint16_t>(sum + ReadWordLE(&image[offset]));
    offset += 2;
  } while (offset < end);
  return static_cast<std::uint16_t>(sum ^ 0xFFFF);
}

bool VerifyRangeChecksum(const ImageBytes& image, std::size_t start, std::size_t end) {
  return RangeFits(end) && ImageChecksum(image, start, end) == ReadWordLE(&image[end]);
}

bool WriteRangeChecksum(ImageBytes& image, std::size_t start, std::size_t end) {
  if (!RangeFits(end)) return false;
  WriteWordLE(&image[end], ImageChecksum(image, start, end));
  return true;
}

bool VerifyBlockChecksum(const ImageBytes& image, std::size_t start, std::size_t length) {
  return BlockFits(start, length) && VerifyRangeChecksum(image, start, start + length - 2);
}

bool WriteBlockChecksum(ImageBytes& image, std::size_t start, std::size_t length) {
  return BlockFits(start, length) && WriteRangeChecksum(image, start, start + length - 2);
}

bool VerifyBlock1Checksum(const ImageBytes& image) {
  return VerifyRangeChecksum(image, kBlock1Start, kBlock1ChecksumOffset);
}

bool VerifyBlock2Checksum(const ImageBytes& image) {
  return VerifyRangeChecksum(image, kBlock2Start, kBlock2ChecksumOffset);
}

bool VerifyGsmBlockChecksum(const ImageBytes& image) {
  return VerifyRangeChecksum(image, kGsmBlockStart, kGsmBlockChecksumOffset);
}

void WriteBlock1Checksum(ImageBytes& image) {
  WriteRangeChecksum(image, kBlock1Start, kBlock1ChecksumOffset);
}

void WriteBlock2Checksum(ImageBytes& image) {
  WriteRangeChecksum(image, kBlock2Start, kBlock2ChecksumOffset);
}

void WriteGsmBlockChecksum(ImageBytes& image) {
  WriteRangeChecksum(image, kGsmBlockStart, kGsmBlockChecksumOffset);
}

}  // namespace k7
