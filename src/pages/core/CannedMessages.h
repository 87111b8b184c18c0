#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "codeplug/Codeplug.h"
#include "common/Text.h"

// The Canned Msg Option page's copy of the canned block and its rules, without any widget.
namespace k7 {

inline constexpr std::size_t kCannedTextLongest = kCannedTextSize - 1;  // 139 pager bytes
inline constexpr char kDefaultCannedErrorMessage[] = "Error canned message.";

// Slot 0 holds the error message, slots 1 .. count the canned messages.
struct CannedMessages {
  std::uint16_t count = 0;      // canned messages
  std::uint16_t slotsUsed = 0;  // count + 1, the error message included
  std::array<std::uint16_t, kCannedMessageSlots> lengths{};  // bytes with the zero
  std::array<TextBytes<kCannedTextSize>, kCannedMessageSlots> texts{};
  std::array<std::uint8_t, 2> revision{};
};

CannedMessages LoadCannedMessages(const CodeplugFields& fields);
void StoreCannedMessages(const CannedMessages& messages, CodeplugFields& fields);

// Pager text as shown under the character set (0: plain code-page text), and back, cut to
// the 139 bytes a slot holds.
WideText CannedTextToWide(std::string_view pagerText, int characterSet);
std::string CannedTextFromWide(std::u16string_view text, int characterSet);
// The first 139 characters of a text.
WideText CutCannedText(std::u16string_view text);

// The error message; an empty text becomes the default message.
void CollectErrorMessage(CannedMessages& messages, std::u16string_view text, int characterSet);
// The rows' texts: empty rows close up. The stored messages that no row showed (those after
// the last row) follow unchanged, so a visit never loses a message.
void CollectCannedRows(CannedMessages& messages, std::span<const WideText> rows, int characterSet);

// The revision "R0.x.y" and the two characters the revision edit holds.
WideText RevisionCaption(const std::array<std::uint8_t, 2>& revision);
WideText RevisionEditText(const std::array<std::uint8_t, 2>& revision);
// The revision an edit text gives: an unchanged text keeps the stored bytes.
std::array<std::uint8_t, 2> RevisionFromEditText(std::u16string_view text,
                                                 const std::array<std::uint8_t, 2>& held);

}  // namespace k7
