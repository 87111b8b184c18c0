/*
 * Converts folder lead codes between their two-byte codeplug entries and text, and checks a page's
 * folder rows in a fixed order. Ticked rows are checked first for length and spaces, then all rows
 * with text for duplicates, then, on GSM pagers only, for clashes with the seven ACK leading
 * codes. The first failure found is the result.
 */
#include "pages/core/FolderRules.h"

#include "common/ErrorCodes.h"

namespace k7 {

bool IsLeadCodeChar(char16_t c) { return c >= 0x21 && c <= 0x7E; }

bool EntryHasLeadCode(std::uint8_t first) {
  // A zero first byte holds no character: such an entry is no lead code either, rather than one
  // that could never pass the check.
  return (first & kNoLeadCodeBit) == 0 && first != 0;
}

std::string LeadCodeOfEntry(std::uint8_t first, std::uint8_t second) {
  if (!EntryHasLeadCode(first)) return {};
  std::string text;
  for (std::uint8_t byte : {first, second}) {
    // Bit 7 is masked off each byte, and a zero byte ends the text, so a second byte of 0 leaves a
    // one-character code.
    const char c = static_cast<char>(byte & 0x7F);
    if (c == '\0') break;
    text.push_back(c);
  }
  return text;
}

std::array<std::uint8_t, 2> LeadCodeEntry(bool hasLeadCode, std::string_view text) {
  if (!hasLeadCode) return {kNoLeadCodeBit, kNoLeadCodeBit};
  std::array<std::uint8_t, 2> entry{};
  for (std::size_t i = 0; i < entry.size() && i < text.size(); ++i) {
    entry[i] = static_cast<std::uint8_t>(text[i]) & 0x7F;
  }
  return entry;
}

std::string AckLeadCodeText(std::span<const std::uint8_t, 2 * kAckLeadCodeCount> codes,
                            std::size_t k) {
  std::string text;
  // A k of 7 or more gives an empty text instead of reading past the 14 bytes.
  for (std::size_t i = 0; i < kLeadCodeLength && k < kAckLeadCodeCount; ++i) {
    const std::uint8_t byte = codes[kLeadCodeLength * k + i];
    if (byte == 0) break;
    text.push_back(static_cast<char>(byte));
  }
  return text;
}

FolderLeadCheck CheckFolderLeadCodes(std::span<const FolderLeadRow> rows,
                                     std::span<const std::uint8_t, 2 * kAckLeadCodeCount> ackCodes,
                                     bool gsmPager) {
  for (const FolderLeadRow& row : rows) {
    if (!row.checked) continue;
    if (row.text.size() != kLeadCodeLength) return {kErrFolderLeadLength};
    if (row.text.find(' ') != std::string::npos) return {kErrFolderLeadSpace};
  }
  for (std::size_t i = 0; i < rows.size(); ++i) {
    // Duplicates are looked for on every row with text, ticked or not, and the first pair in row
    // order is reported: rows 2 and 5 equal give folder 2 and sameAs 5.
    if (rows[i].text.empty()) continue;
    for (std::size_t j = i + 1; j < rows.size(); ++j) {
      if (rows[j].text == rows[i].text) {
        return {kErrFolderLeadDuplicate, static_cast<int>(i), static_cast<int>(j)};
      }
    }
  }
  if (!gsmPager) return {kOk};
  for (const FolderLeadRow& row : rows) {
    if (row.text.empty()) continue;
    for (std::size_t k = 0; k < kAckLeadCodeCount; ++k) {
      const std::string ack = AckLeadCodeText(ackCodes, k);
      if (!ack.empty() && ack == row.text) return {kErrFolderLeadAckClash};
    }
  }
  return {kOk};
}

}  // namespace k7
