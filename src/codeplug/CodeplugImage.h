#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "codeplug/ImageBytes.h"

// The layout of the 64 KB codeplug image, its block directory, the buffers kept beside it and
// the encode rules that belong to the layout rather than to any one field.
namespace k7 {

// A fixed range of the image: [offset, offset + size).
struct ImageRegion {
  std::uint32_t offset;
  std::uint32_t size;
  constexpr std::uint32_t end() const { return offset + size; }
};

// Regions in address order. The variable blocks are given at their default places; their real
// places come from the block directory.
inline constexpr ImageRegion kBlock1{0x0000, 2048};
inline constexpr ImageRegion kUnsentArea{0x0800, 512};
inline constexpr ImageRegion kBlock2Body{0x0A00, 4064};
inline constexpr ImageRegion kBlockDirectoryRegion{0x19E0, 24};
inline constexpr ImageRegion kBlock2Trailer{0x19F8, 8};
inline constexpr ImageRegion kLogoBlock{0x1A00, 1280};
inline constexpr ImageRegion kFolderPromptBlock{0x1F00, 768};
inline constexpr ImageRegion kProfilePromptBlock{0x2200, 768};
inline constexpr ImageRegion kSourcePromptBlock{0x2500, 17664};
inline constexpr ImageRegion kCannedBlock{0x6A00, 4864};
inline constexpr ImageRegion kGsmBlock{0x7D00, 1280};
inline constexpr ImageRegion kUpperArea{0x8200, 32256};

// What the pager holds: block 1, and block 2 in the wide sense (body, directory, trailer and
// the six variable blocks).
inline constexpr ImageRegion kPagerBlock1 = kBlock1;
inline constexpr ImageRegion kPagerBlock2{0x0A00, 30720};

// Where the six variable blocks may lie: after the block-2 trailer, before the upper area.
inline constexpr ImageRegion kVariableBlockArea{kLogoBlock.offset,
                                                kUpperArea.offset - kLogoBlock.offset};

static_assert(kBlock1.end() == kUnsentArea.offset && kUnsentArea.end() == kBlock2Body.offset &&
              kBlock2Body.end() == kBlockDirectoryRegion.offset &&
              kBlockDirectoryRegion.end() == kBlock2Trailer.offset &&
              kBlock2Trailer.end() == kLogoBlock.offset &&
              kLogoBlock.end() == kFolderPromptBlock.offset &&
              kFolderPromptBlock.end() == kProfilePromptBlock.offset &&
              kProfilePromptBlock.end() == kSourcePromptBlock.offset &&
              kSourcePromptBlock.end() == kCannedBlock.offset &&
              kCannedBlock.end() == kGsmBlock.offset && kGsmBlock.end() == kUpperArea.offset &&
              kUpperArea.end() == kImageSize && kPagerBlock2.end() == kUpperArea.offset);

// Block-1 ranges rewritten with constants at every encode.
inline constexpr ImageRegion kBlock1ZeroFill{0x038E, 1046};
inline constexpr ImageRegion kBlock1F3Fill{0x07A4, 84};
inline constexpr std::uint8_t kBlock1FillByte = 0xF3;

// The six variable blocks, in directory order.
enum class DirectoryBlock : std::size_t {
  kLogo,
  kFolderPrompt,
  kProfilePrompt,
  kSourcePrompt,
  kCanned,
  kGsm
};
inline constexpr std::size_t kDirectoryBlockCount = 6;

// One start/length pair of the block directory (the default starts are the regions above).
// content_bytes is what the block's encoder fills; the length written at encode is that
// rounded up to whole pages.
struct DirectorySlot {
  std::uint16_t start_word;
  std::uint16_t length_word;
  std::uint16_t content_bytes;
};

inline constexpr std::array<DirectorySlot, kDirectoryBlockCount> kDirectorySlots = {{
    {0x19E0, 0x19E2, 1058},   // logo
    {0x19E4, 0x19E6, 706},    // folder prompts
    {0x19E8, 0x19EA, 706},    // profile prompts
    {0x19EC, 0x19EE, 17410},  // source prompts
    {0x19F0, 0x19F2, 4622},   // canned messages
    {0x19F4, 0x19F6, 1280},   // GSM: written directly, already whole pages
}};

inline constexpr const DirectorySlot& SlotOf(DirectoryBlock block) {
  return kDirectorySlots[static_cast<std::size_t>(block)];
}

// The upper directory in the unsent area: start words of the upper blocks A-D.
inline constexpr std::uint16_t kUpperBlockAStartWord = 0x09F4;
inline constexpr std::uint16_t kUpperBlockBStartWord = 0x09EC;
inline constexpr std::uint16_t kUpperBlockCStartWord = 0x09F0;
inline constexpr std::uint16_t kUpperBlockDStartWord = 0x09F8;

inline constexpr std::size_t kPageSize = 256;

// n bytes rounded up to whole 256-byte pages.
constexpr std::uint16_t PageRoundedLength(std::uint16_t n) {
  return static_cast<std::uint16_t>((n + kPageSize - 1) / kPageSize * kPageSize);
}

// The length the encoder writes for a block.
constexpr std::uint16_t EncodedBlockLength(DirectoryBlock block) {
  return PageRoundedLength(SlotOf(block).content_bytes);
}

// The default block directory: the six regions above, in directory order.
inline constexpr std::array<ImageRegion, kDirectoryBlockCount> kDefaultBlockRegions = {{
    kLogoBlock,
    kFolderPromptBlock,
    kProfilePromptBlock,
    kSourcePromptBlock,
    kCannedBlock,
    kGsmBlock,
}};

// Each default region is as long as its encoder writes it.
static_assert([] {
  for (std::size_t i = 0; i < kDirectoryBlockCount; ++i) {
    if (kDefaultBlockRegions[i].size != EncodedBlockLength(static_cast<DirectoryBlock>(i))) {
      return false;
    }
  }
  return true;
}());

// The 16-bit variables that mirror the directory words; the editor keeps one set per codeplug.
struct BlockVariables {
  std::uint16_t cpwZel_Logo_Block_Start = 0;
  std::uint16_t cpwZel_Logo_Block_Length = 0;
  std::uint16_t cpwZel_Folder_Prompt_Block_Start = 0;
  std::uint16_t cpwZel_Folder_Prompt_Block_Length = 0;
  std::uint16_t cpwZel_Profile_Prompt_Block_Start = 0;
  std::uint16_t cpwZel_Profile_Prompt_Block_Length = 0;
  std::uint16_t cpwZel_Source_Prompt_Block_Start = 0;
  std::uint16_t cpwZel_Source_Prompt_Block_Length = 0;
  std::uint16_t cpwZel_Canned_Block_Start = 0;
  std::uint16_t cpwZel_Canned_Block_Length = 0;
  std::uint16_t cpwZel_Gsm_Block_Start = 0;
  std::uint16_t cpwZel_Gsm_Block_Length = 0;
  std::uint16_t cpwZel_Upper_Block_A_Start = 0;
  std::uint16_t cpwZel_Upper_Block_B_Start = 0;
  std::uint16_t cpwZel_Upper_Block_C_Start = 0;
  std::uint16_t cpwZel_Upper_Block_D_Start = 0;

  std::uint16_t& Start(DirectoryBlock block);
  std::uint16_t& Length(DirectoryBlock block);
  std::uint16_t Start(DirectoryBlock block) const;
  std::uint16_t Length(DirectoryBlock block) const;

  friend bool operator==(const BlockVariables&, const BlockVariables&) = default;
};

inline constexpr std::size_t kLogoBlockSize = 1280;
using LogoBytes = std::array<std::uint8_t, kLogoBlockSize>;

// One codeplug's image with the logo buffers that travel with it. A codeplug window owns one.
struct CodeplugImage {
  ImageBytes bytes{};
  LogoBytes LogoBuffer{};     // packed logo made from a bitmap, waiting for the next encode
  LogoBytes LogoBlockCopy{};  // the logo block as last decoded
  bool LogoPending = false;   // LogoBuffer, not LogoBlockCopy, goes into the next encode
};

// The user-guide image loaded from a user-guide file; byte 2 names the guide's language.
using UserGuideImage = ImageBytes;
inline constexpr std::size_t kUserGuideLanguageOffset = 2;

// Checks that the logo, prompt and canned blocks lie inside kVariableBlockArea and overlap
// neither one another nor the GSM block, which stays at its default place because its fields
// are reached at fixed offsets. A block spans its encoded length; the logo and canned blocks
// span their stored length when that is longer, as their decoders and the logo checksum read
// that far, and a stored length below 4 (one summed word and the checksum word) is refused.
// Result kOk or kErrInvalidCodeplug.
int CheckBlockDirectory(const ImageBytes& image);

// Rewrites block 1's constant ranges.
void ApplyBlock1FixedFills(ImageBytes& image);

// Zeroes a block before its encoder writes it; the range is cut at the end of the image.
void ClearBlock(ImageBytes& image, std::uint16_t start, std::uint32_t length);

// Sets every block length to its page-rounded size and chains the prompt-block starts from the
// logo start, in the variables and in the directory words. The canned and GSM starts stay.
void EncodeBlockDirectory(ImageBytes& image, BlockVariables& blocks);

}  // namespace k7
