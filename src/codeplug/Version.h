#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "codeplug/ImageBytes.h"

// Version stamps: which build of the program last wrote or saved each block. A codeplug from a
// newer or foreign build, or from before 1.4.0, is not trusted.
namespace k7 {

// Big-endian in the image: build type in bits 12-15, version in bits 0-11 as three hex digits
// read as decimal digits (0x155 = 1.5.5).
using TVersionStamp = std::uint16_t;
using TBuildType = std::uint8_t;

inline constexpr TVersionStamp kProgramStamp = 0x2155;
inline constexpr TVersionStamp kMinimumVersion = 0x140;

inline constexpr std::size_t kBlock1WriteStampOffset = 0x07F8;
inline constexpr std::size_t kBlock1SaveStampOffset = 0x07FA;
inline constexpr std::size_t kBlock1WriterVersionOffset = 0x07FC;
inline constexpr std::size_t kBlock2WriteStampOffset = 0x19F8;
inline constexpr std::size_t kBlock2SaveStampOffset = 0x19FA;
inline constexpr std::size_t kBlock2WriterVersionOffset = 0x19FC;
inline constexpr std::size_t kGsmBlockWriteStampOffset = 0x81F8;
inline constexpr std::size_t kGsmBlockSaveStampOffset = 0x81FA;
inline constexpr std::size_t kGsmBlockWriterVersionOffset = 0x81FC;

constexpr TBuildType StampBuildType(TVersionStamp stamp) {
  return static_cast<TBuildType>(stamp >> 12);
}
constexpr std::uint16_t StampVersion(TVersionStamp stamp) {
  return static_cast<std::uint16_t>(stamp & 0x0FFF);
}

TVersionStamp ReadVersionStamp(const ImageBytes& image, std::size_t offset);
void WriteVersionStamp(ImageBytes& image, std::size_t offset, TVersionStamp stamp);

struct TBuildTypeName {
  std::string_view name;
  std::string_view letter;
};
// "Develop"/"D", "Customer"/"B", "Customer"/"R", "Manufacture"/"B", "Manufacture"/"R" for 0-4;
// two empty texts otherwise.
TBuildTypeName BuildTypeName(TBuildType type);

// 1, kErrVersionTooNew (newer version or unknown build type) or kErrVersionTooOld.
int IsCodeplugVersionCompatible(TVersionStamp stamp, TVersionStamp own = kProgramStamp);

// The block-1 writer version as the General page shows it.
struct TWriterVersionTexts {
  std::string WriterBuildName;
  std::string WriterBuildLetter;
  std::array<std::string, 3> WriterVersionDigits;
  std::string WriterVersionText;  // "1.5.5"
};

// Checks the block-1 write and save stamps and, when either is compatible, fills texts from the
// writer version; otherwise only the digit texts are emptied. 1, or kErrVersionTooNew when either
// stamp is too new (a stamp that is only too old does not refuse the block).
int DecodeVersionText(const ImageBytes& image, TWriterVersionTexts& texts);
int CheckBlock2Version(const ImageBytes& image);

// Encoding for the pager stamps the write stamps, for a file the save stamps; both stamp the
// writer version.
enum class StampTarget { Pager, File };
void WriteBlock1Stamps(ImageBytes& image, StampTarget target);
void WriteBlock2Stamps(ImageBytes& image, StampTarget target);
void WriteGsmBlockStamps(ImageBytes& image, StampTarget target);

}  // namespace k7
