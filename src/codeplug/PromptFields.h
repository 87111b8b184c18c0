#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "codeplug/FieldTypes.h"

namespace k7 {

// Entries and longest text of the three prompt blocks.
inline constexpr std::size_t kFolderPromptCount = 32;
inline constexpr std::size_t kProfilePromptCount = 32;
inline constexpr std::size_t kSourcePromptCount = 512;
inline constexpr std::size_t kFolderPromptLongest = 22;
inline constexpr std::size_t kProfilePromptLongest = 22;
inline constexpr std::size_t kSourcePromptLongest = 33;

// The canned block holds the error message and up to 32 canned messages.
inline constexpr std::size_t kCannedMessageSlots = 33;
inline constexpr std::size_t kCannedTextSize = 140;  // 139 pager bytes and a zero

// The prompt and canned texts with the lengths and offsets that lay them out in their blocks.
// Offsets are absolute image offsets. A prompt text buffer holds the longest text the block
// allows and a terminating zero, so no stored byte is lost on decode.
struct PromptFields {
  std::array<std::uint16_t, kFolderPromptCount> cpbZel_Folder_Prompt_Length{};
  std::array<std::uint16_t, kFolderPromptCount> cpbZel_Folder_Prompt_Offset{};
  std::array<TextBytes<kFolderPromptLongest + 1>, kFolderPromptCount> cpbZel_Folder_Prompt_Text{};

  std::array<std::uint16_t, kProfilePromptCount> cpbZel_Profile_Prompt_Length{};
  std::array<std::uint16_t, kProfilePromptCount> cpbZel_Profile_Prompt_Offset{};
  std::array<TextBytes<kProfilePromptLongest + 1>, kProfilePromptCount>
      cpbZel_Profile_Prompt_Text{};

  std::array<std::uint16_t, kSourcePromptCount> cpbZel_Source_Prompt_Length{};
  std::array<std::uint16_t, kSourcePromptCount> cpbZel_Source_Prompt_Offset{};
  std::array<TextBytes<kSourcePromptLongest + 1>, kSourcePromptCount> cpbZel_Source_Prompt_Text{};

  std::uint16_t cpbZel_Canned_Count_Byte = 0;  // canned messages after the error message
  std::uint16_t cpbZel_Canned_Count = 0;       // messages in the block: count byte + 1
  std::array<std::uint16_t, kCannedMessageSlots> cpbZel_Canned_Offset{};
  std::array<std::uint16_t, kCannedMessageSlots> cpbZel_Canned_Length{};  // with the zero
  std::array<TextBytes<kCannedTextSize>, kCannedMessageSlots> cpbZel_Canned_Text{};
};

}  // namespace k7
