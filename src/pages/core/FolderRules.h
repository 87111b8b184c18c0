#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

// The message folders' rules that need no window: lead codes in their 8-bit form and the
// lead-code checks.
namespace k7 {

inline constexpr int kFolderCount = 32;
inline constexpr int kVivudEvivFolderCount = 10;
// Folder numbers (from 1) of the reserved folders.
inline constexpr int kSelfProgFolderNumber = 31;
inline constexpr int kOtaFolderNumber = 32;
inline constexpr int kVivudEvivOtaFolderNumber = 10;

// A lead-code entry whose first byte has this bit has no lead code; the page writes 0x80 0x80.
inline constexpr std::uint8_t kNoLeadCodeBit = 0x80;
inline constexpr std::size_t kLeadCodeLength = 2;
inline constexpr std::size_t kAckLeadCodeCount = 7;

// Lead codes are printable ASCII: a character above 0x7F would lose bit 7 in the entry and
// come back as another character.
bool IsLeadCodeChar(char16_t c);

// An entry has a lead code when its first byte has bit 7 clear and is not zero.
bool EntryHasLeadCode(std::uint8_t first);
// The characters of an entry as the page shows them (bits 0-6, up to a zero byte); "" for an
// entry without a lead code.
std::string LeadCodeOfEntry(std::uint8_t first, std::uint8_t second);
// The entry the page stores: the first two bytes of the text with bit 7 cleared, or 0x80 0x80.
std::array<std::uint8_t, 2> LeadCodeEntry(bool hasLeadCode, std::string_view text);
// ACK leading code k (0-6) of the GSM page: its bytes up to a zero, at most two.
std::string AckLeadCodeText(std::span<const std::uint8_t, 2 * kAckLeadCodeCount> codes,
                            std::size_t k);

// One folder row of the lead-code check: the box and the edit's text in the 8-bit code page.
struct FolderLeadRow {
  bool checked = false;
  std::string text;
};
struct FolderLeadCheck {
  int result = 1;
  // For two folders with the same code: their rows (from 0), in the page's order.
  int folder = -1;
  int sameAs = -1;
};
// 1, or the first of -99 (not two characters), -101 (a space), -102 (two folders with the same
// code, case counts) and, on a GSM pager, -100 (equal to an ACK leading code).
FolderLeadCheck CheckFolderLeadCodes(std::span<const FolderLeadRow> rows,
                                     std::span<const std::uint8_t, 2 * kAckLeadCodeCount> ackCodes,
                                     bool gsmPager);

}  // namespace k7
