/*
 * Maps the six directory blocks onto their BlockVariables start and length fields through two
 * parallel member-pointer tables, so callers can address a block by its DirectoryBlock value.
 * CheckBlockDirectory judges the directory words of a loaded image. EncodeBlockDirectory writes
 * the page-rounded lengths and the chained prompt starts back into both the variables and the
 * image. The prompt-chaining rule that the check enforces is the same layout the encoder produces.
 */
#include "codeplug/CodeplugImage.h"

#include <algorithm>

#include "common/ErrorCodes.h"

namespace k7 {
namespace {

using Member = std::uint16_t BlockVariables::*;

// Must list the members in DirectoryBlock order, because Start() and Length() pick the entry at
// the block's enum value.
constexpr std::array<Member, kDirectoryBlockCount> kStartMembers = {
    &BlockVariables::cpwZel_Logo_Block_Start,
    &BlockVariables::cpwZel_Folder_Prompt_Block_Start,
    &BlockVariables::cpwZel_Profile_Prompt_Block_Start,
    &BlockVariables::cpwZel_Source_Prompt_Block_Start,
    &BlockVariables::cpwZel_Canned_Block_Start,
    &BlockVariables::cpwZel_Gsm_Block_Start,
};

constexpr std::array<Member, kDirectoryBlockCount> kLengthMembers = {
    &BlockVariables::cpwZel_Logo_Block_Length,
    &BlockVariables::cpwZel_Folder_Prompt_Block_Length,
    &BlockVariables::cpwZel_Profile_Prompt_Block_Length,
    &BlockVariables::cpwZel_Source_Prompt_Block_Length,
    &BlockVariables::cpwZel_Canned_Block_Length,
    &BlockVariables::cpwZel_Gsm_Block_Length,
};

constexpr std::size_t Index(DirectoryBlock block) { return static_cast<std::size_t>(block); }

// The smallest stored length whose checksum word and one summed word lie inside the block.
constexpr std::uint32_t kMinStoredLength = 4;

struct Span {
  std::uint32_t begin;
  std::uint32_t end;
};

// Offsets passed here are always the fixed slot words of kDirectorySlots, which lie inside the
// directory region.
std::uint16_t WordAt(const ImageBytes& image, std::uint16_t offset) {
  return ReadWordLE(&image[offset]);
}

void PutWord(ImageBytes& image, std::uint16_t offset, std::uint16_t value) {
  WriteWordLE(&image[offset], value);
}

}  // namespace

// The non-const overloads return references, so EncodeBlockDirectory can assign through them.
std::uint16_t& BlockVariables::Start(DirectoryBlock block) {
  return this->*kStartMembers[Index(block)];
}
std::uint16_t& BlockVariables::Length(DirectoryBlock block) {
  return this->*kLengthMembers[Index(block)];
}
std::uint16_t BlockVariables::Start(DirectoryBlock block) const {
  return this->*kStartMembers[Index(block)];
}
std::uint16_t BlockVariables::Length(DirectoryBlock block) const {
  return this->*kLengthMembers[Index(block)];
}

int CheckBlockDirectory(const ImageBytes& image) {
  // The GSM fields and checksum sit at fixed offsets, so the GSM block occupies its default
  // place whatever its directory word says; that word is only recorded.
  std::array<Span, kDirectoryBlockCount> spans{};
  // Only the GSM span is filled before the loop; the loop skips it and fills the other five.
  spans[Index(DirectoryBlock::kGsm)] = {kGsmBlock.offset, kGsmBlock.end()};
  for (std::size_t i = 0; i < kDirectoryBlockCount; ++i) {
    const auto block = static_cast<DirectoryBlock>(i);
    if (block == DirectoryBlock::kGsm) continue;
    const DirectorySlot& slot = kDirectorySlots[i];
    // Example: the logo's 1058 content bytes round to 1280, so a stored logo length of 1536 gives
    // an extent of 1536.
    std::uint32_t extent = EncodedBlockLength(block);
    if (block == DirectoryBlock::kLogo || block == DirectoryBlock::kCanned) {
      const std::uint32_t stored = WordAt(image, slot.length_word);
      if (stored < kMinStoredLength) return kErrInvalidCodeplug;
      extent = std::max(extent, stored);
    }
    const std::uint32_t begin = WordAt(image, slot.start_word);
    // Both terms are widened to 32 bits, so a start near 0xFFFF plus an extent cannot wrap round
    // to a small end.
    spans[i] = {begin, begin + extent};
    // A span must fit within 0x1A00 up to, but not including, 0x8200.
    if (begin < kVariableBlockArea.offset || spans[i].end > kVariableBlockArea.end()) {
      return kErrInvalidCodeplug;
    }
  }
  for (std::size_t i = 0; i < spans.size(); ++i) {
    for (std::size_t j = i + 1; j < spans.size(); ++j) {
      // Half-open overlap test: two spans that only touch, where one's end equals the other's
      // begin, pass.
      if (spans[i].begin < spans[j].end && spans[j].begin < spans[i].end) {
        return kErrInvalidCodeplug;
      }
    }
  }
  // A save writes the prompt blocks where their maps say but re-chains their directory starts
  // from the logo start; any other layout would be saved with a directory that misplaces them.
  for (const auto block : {DirectoryBlock::kFolderPrompt, DirectoryBlock::kProfilePrompt,
                           DirectoryBlock::kSourcePrompt}) {
    // The previous block in enum order: folder follows logo, profile follows folder, and source
    // follows profile.
    const auto previous = static_cast<DirectoryBlock>(Index(block) - 1);
    // Uses the previous block's encoded length, not its stored extent. For example, a logo at
    // 0x1A00 (length 1280) requires the folder block to start exactly at 0x1F00.
    if (spans[Index(block)].begin != spans[Index(previous)].begin + EncodedBlockLength(previous)) {
      return kErrInvalidCodeplug;
    }
  }
  return kOk;
}

void ApplyBlock1FixedFills(ImageBytes& image) {
  // Zeroes the 1046 bytes from 0x038E, then writes 0xF3 into the 84 bytes from 0x07A4.
  std::fill_n(image.begin() + kBlock1ZeroFill.offset, kBlock1ZeroFill.size, std::uint8_t{0});
  std::fill_n(image.begin() + kBlock1F3Fill.offset, kBlock1F3Fill.size, kBlock1FillByte);
}

void ClearBlock(ImageBytes& image, std::uint16_t start, std::uint32_t length) {
  // Example: a start of 0xFF00 with a length of 0x200 clears only the last 0x100 bytes of the
  // image.
  const std::size_t count = std::min<std::size_t>(length, kImageSize - start);
  std::fill_n(image.begin() + start, count, std::uint8_t{0});
}

void EncodeBlockDirectory(ImageBytes& image, BlockVariables& blocks) {
  for (std::size_t i = 0; i < kDirectoryBlockCount; ++i) {
    const auto block = static_cast<DirectoryBlock>(i);
    // All six lengths are rewritten. Canned's 4622 bytes become 4864, and GSM's 1280 stays 1280.
    blocks.Length(block) = EncodedBlockLength(block);
    PutWord(image, kDirectorySlots[i].length_word, blocks.Length(block));
  }
  // The prompt blocks follow the logo block back to back; the logo start itself is kept.
  PutWord(image, SlotOf(DirectoryBlock::kLogo).start_word, blocks.cpwZel_Logo_Block_Start);
  constexpr std::array<DirectoryBlock, 4> kChain = {
      DirectoryBlock::kLogo, DirectoryBlock::kFolderPrompt, DirectoryBlock::kProfilePrompt,
      DirectoryBlock::kSourcePrompt};
  // Example: logo 0x1A00 + 1280 puts the folder block at 0x1F00; adding 768 twice then gives
  // profile at 0x2200 and source at 0x2500.
  for (std::size_t i = 1; i < kChain.size(); ++i) {
    const DirectoryBlock previous = kChain[i - 1];
    const DirectoryBlock block = kChain[i];
    blocks.Start(block) =
        static_cast<std::uint16_t>(blocks.Start(previous) + blocks.Length(previous));
    PutWord(image, SlotOf(block).start_word, blocks.Start(block));
  }
}

}  // namespace k7
