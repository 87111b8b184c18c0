#include "codeplug/BlockCodec.h"

#include <algorithm>
#include <span>
#include <string>
#include <string_view>

#include "codeplug/Checksum.h"
#include "codeplug/FieldAccess.h"
#include "common/PageRules.h"

namespace k7 {
namespace {

// A logo packed from a bitmap follows two mark bytes; every block ends with its checksum word.
constexpr std::uint8_t kNewLogoMark = 0x40;
constexpr std::size_t kLogoMarkBytes = 2;
constexpr std::size_t kChecksumBytes = 2;

// One prompt block: where it lies, how many texts it holds and the variables that hold them.
template <std::size_t Entries, std::size_t TextSize>
struct PromptBlock {
  MapEntry entry;
  DirectoryBlock block;
  std::array<std::uint16_t, Entries>& lengths;
  std::array<std::uint16_t, Entries>& offsets;
  std::array<TextBytes<TextSize>, Entries>& texts;

  static constexpr std::size_t kLongest = TextSize - 1;
};

// Length bytes and the longest texts back to back always end before the checksum word, so the
// offsets computed from bounded lengths never leave the block.
constexpr bool FitsBlock(std::size_t entries, std::size_t longest, DirectoryBlock block) {
  return entries + entries * longest <= EncodedBlockLength(block) - kChecksumBytes;
}
static_assert(FitsBlock(kFolderPromptCount, kFolderPromptLongest, DirectoryBlock::kFolderPrompt));
static_assert(FitsBlock(kProfilePromptCount, kProfilePromptLongest,
                        DirectoryBlock::kProfilePrompt));
static_assert(FitsBlock(kSourcePromptCount, kSourcePromptLongest, DirectoryBlock::kSourcePrompt));
static_assert(1 + 2 * kCannedMessageSlots + kCannedMessageSlots * kCannedTextSize <=
              EncodedBlockLength(DirectoryBlock::kCanned) - kChecksumBytes);

// Calls f with the folder, profile and source prompt blocks, in this order.
template <typename F>
void ForEachPromptBlock(Codeplug& cp, F&& f) {
  PromptFields& p = cp.fields;
  f(PromptBlock<kFolderPromptCount, kFolderPromptLongest + 1>{
      MapEntry::cpbZel_Folder_Prompt_Block, DirectoryBlock::kFolderPrompt,
      p.cpbZel_Folder_Prompt_Length, p.cpbZel_Folder_Prompt_Offset, p.cpbZel_Folder_Prompt_Text});
  f(PromptBlock<kProfilePromptCount, kProfilePromptLongest + 1>{
      MapEntry::cpbZel_Profile_Prompt_Block, DirectoryBlock::kProfilePrompt,
      p.cpbZel_Profile_Prompt_Length, p.cpbZel_Profile_Prompt_Offset,
      p.cpbZel_Profile_Prompt_Text});
  f(PromptBlock<kSourcePromptCount, kSourcePromptLongest + 1>{
      MapEntry::cpbZel_Source_Prompt_Block, DirectoryBlock::kSourcePrompt,
      p.cpbZel_Source_Prompt_Length, p.cpbZel_Source_Prompt_Offset, p.cpbZel_Source_Prompt_Text});
}

// Laid out from the map's start, as the encoder writes, so the two agree even when the
// directory's start variables were re-chained by an encode.
template <std::size_t Entries, std::size_t TextSize>
void DecodePromptLayout(const Codeplug& cp, const PromptBlock<Entries, TextSize>& prompts) {
  const std::uint32_t start = cp.map[prompts.entry];
  std::uint32_t offset = start + Entries;
  for (std::size_t i = 0; i < Entries; ++i) {
    const auto length = static_cast<std::uint16_t>(
        std::min<std::size_t>(ImageByte(cp.image.bytes, start + i), prompts.kLongest));
    prompts.lengths[i] = length;
    prompts.offsets[i] = static_cast<std::uint16_t>(offset);
    offset += length;
  }
}

template <std::size_t Entries, std::size_t TextSize>
void DecodePromptTexts(const Codeplug& cp, const PromptBlock<Entries, TextSize>& prompts) {
  const std::span<const std::uint8_t> image(cp.image.bytes);
  for (std::size_t i = 0; i < Entries; ++i) {
    SetText(prompts.texts[i], CopyTextBounded(image, prompts.offsets[i], prompts.lengths[i]));
  }
}

// The texts are laid out from their lengths alone, so they follow one another without gaps or
// overlaps whatever the offset variables hold.
template <std::size_t Entries, std::size_t TextSize>
void EncodePromptBlock(Codeplug& cp, const PromptBlock<Entries, TextSize>& prompts) {
  ImageBytes& image = cp.image.bytes;
  const std::uint16_t start = cp.map[prompts.entry];
  const std::uint16_t blockLength = cp.fields.blocks.Length(prompts.block);
  ClearBlock(image, start, blockLength);
  std::uint32_t offset = start + Entries;
  for (std::size_t i = 0; i < Entries; ++i) {
    const std::size_t length = std::min<std::size_t>(prompts.lengths[i], prompts.kLongest);
    SetImageByte(image, start + i, static_cast<std::uint8_t>(length));
    CopyToImage(image, offset, prompts.texts[i].data(), length);
    offset += static_cast<std::uint32_t>(length);
  }
  WriteBlockChecksum(image, start, blockLength);
}

void DecodeLogoCopy(Codeplug& cp) {
  CodeplugImage& image = cp.image;
  const std::size_t length =
      std::min<std::size_t>(cp.fields.blocks.cpwZel_Logo_Block_Length, kLogoBlockSize);
  image.LogoBlockCopy.fill(0);
  CopyFromImage(image.LogoBlockCopy.data(), image.bytes, cp.map[MapEntry::cpbZel_Logo_Block],
                length);
}

void EncodeLogo(Codeplug& cp) {
  CodeplugImage& image = cp.image;
  const std::uint16_t start = cp.map[MapEntry::cpbZel_Logo_Block];
  const std::uint16_t blockLength = cp.fields.blocks.cpwZel_Logo_Block_Length;
  const std::size_t length = std::min<std::size_t>(blockLength, kLogoBlockSize);
  ClearBlock(image.bytes, start, blockLength);
  if (!image.LogoPending) {
    CopyToImage(image.bytes, start, image.LogoBlockCopy.data(), length);
  } else if (length >= kLogoMarkBytes + kChecksumBytes) {
    SetImageByte(image.bytes, start, kNewLogoMark);
    SetImageByte(image.bytes, start + 1, kNewLogoMark);
    CopyToImage(image.bytes, start + kLogoMarkBytes, image.LogoBuffer.data(),
                length - kLogoMarkBytes - kChecksumBytes);
  }
  WriteBlockChecksum(image.bytes, start, blockLength);
  image.LogoPending = false;
}

// The messages are read one after another from offset 0, each up to its zero byte, and never
// past the checksum word. An offset 0 outside the block, or a text area used up early, leaves
// the remaining messages empty.
void DecodeCanned(Codeplug& cp) {
  PromptFields& f = cp.fields;
  const ImageBytes& image = cp.image.bytes;
  const std::uint32_t start = cp.map[MapEntry::cpbZel_Canned_Block];
  const std::uint32_t blockLength = cp.fields.blocks.cpwZel_Canned_Block_Length;
  const std::uint32_t end = static_cast<std::uint32_t>(std::min<std::size_t>(
      start + std::max<std::uint32_t>(blockLength, kChecksumBytes) - kChecksumBytes, kImageSize));

  f.cpbZel_Canned_Offset.fill(0);
  f.cpbZel_Canned_Length.fill(0);
  for (auto& text : f.cpbZel_Canned_Text) text.fill(0);

  // A count byte above 32 is lowered with the count, so the byte written back matches the
  // offsets that follow it.
  const std::size_t count =
      std::min<std::size_t>(ImageByte(image, start) + std::size_t{1}, kCannedMessageSlots);
  f.cpbZel_Canned_Count = static_cast<std::uint16_t>(count);
  f.cpbZel_Canned_Count_Byte = static_cast<std::uint16_t>(count - 1);
  for (std::size_t i = 0; i < count; ++i) {
    f.cpbZel_Canned_Offset[i] = ImageWord(image, start + 1 + 2 * i);
  }

  std::uint32_t position = f.cpbZel_Canned_Offset[0];
  if (position < start) position = end;
  for (std::size_t i = 0; i < count; ++i) {
    if (position < end) {
      const auto first = image.begin() + position;
      const auto zero = std::find(first, image.begin() + end, std::uint8_t{0});
      SetText(f.cpbZel_Canned_Text[i], std::string_view(reinterpret_cast<const char*>(&*first),
                                                        static_cast<std::size_t>(zero - first)));
      position = static_cast<std::uint32_t>(zero - image.begin()) + 1;
    }
    // What the Canned Msg Option page would set, so an encode without it keeps the block.
    f.cpbZel_Canned_Length[i] =
        static_cast<std::uint16_t>(TextOf(f.cpbZel_Canned_Text[i]).size() + 1);
  }
}

void EncodeCanned(Codeplug& cp) {
  const PromptFields& f = cp.fields;
  ImageBytes& image = cp.image.bytes;
  const std::uint16_t start = cp.map[MapEntry::cpbZel_Canned_Block];
  const std::uint16_t blockLength = cp.fields.blocks.cpwZel_Canned_Block_Length;
  ClearBlock(image, start, blockLength);

  const std::size_t count = std::min<std::size_t>(f.cpbZel_Canned_Count, kCannedMessageSlots);
  SetImageByte(image, start, static_cast<std::uint8_t>(f.cpbZel_Canned_Count_Byte));
  std::uint32_t offset = start + 1 + 2 * static_cast<std::uint32_t>(count);
  for (std::size_t i = 0; i < count; ++i) {
    const std::size_t length = std::min<std::size_t>(f.cpbZel_Canned_Length[i], kCannedTextSize);
    SetImageWord(image, start + 1 + 2 * i, static_cast<std::uint16_t>(offset));
    CopyToImage(image, offset, f.cpbZel_Canned_Text[i].data(), length);
    offset += static_cast<std::uint32_t>(length);
  }
  WriteBlockChecksum(image, start, blockLength);
}

}  // namespace

void DecodeVariableBlocks(Codeplug& cp) {
  const ImageBytes& image = cp.image.bytes;
  BlockVariables& blocks = cp.fields.blocks;
  blocks.cpwZel_Canned_Block_Length =
      ImageWord(image, cp.map[MapEntry::cpwZel_Canned_Block_Length]);
  blocks.cpwZel_Logo_Block_Length = ImageWord(image, cp.map[MapEntry::cpwZel_Logo_Block_Length]);
  ForEachPromptBlock(cp, [&](const auto& prompts) { DecodePromptLayout(cp, prompts); });
  DecodeLogoCopy(cp);
  ForEachPromptBlock(cp, [&](const auto& prompts) { DecodePromptTexts(cp, prompts); });
  DecodeCanned(cp);
}

void EncodeVariableBlocks(Codeplug& cp) {
  // The blocks are cleared and summed over the lengths set here (the canned length included),
  // so a block stored shorter leaves no stale bytes behind.
  EncodeBlockDirectory(cp.image.bytes, cp.fields.blocks);
  WriteBlock2Checksum(cp.image.bytes);
  EncodeLogo(cp);
  ForEachPromptBlock(cp, [&](const auto& prompts) { EncodePromptBlock(cp, prompts); });
  EncodeCanned(cp);
}

}  // namespace k7
