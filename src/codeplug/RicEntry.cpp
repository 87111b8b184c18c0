/*
 * Converts RIC entries between their packed three-byte big-endian form (capcode shifted left by 3,
 * plus three flag bits) in the codeplug image and the decimal text and flags the pages edit. The
 * table functions apply the single-entry codec to the 128 RIC table slots and then to the two
 * rapid-call entries. The capcode text helpers parse leading digits, check the range, and rewrite
 * valid text to seven digits.
 */
#include "codeplug/RicEntry.h"

#include <algorithm>
#include <cstdio>

#include "common/ErrorCodes.h"
#include "common/Messages.h"
#include "common/ProgramState.h"

namespace k7 {
namespace {

constexpr std::array<char, 4> kTypeLetters = {'X', 'T', 'N', 'A'};

// True up to 65533, so all three bytes of the entry lie inside the image.
bool EntryFits(std::size_t offset) { return offset <= kImageSize - kRicEntrySize; }

}  // namespace

TRicEntry DecodeRicEntry(const ImageBytes& image, std::size_t offset) {
  if (!EntryFits(offset)) return {};
  const std::uint32_t v = Read24BE(&image[offset]);
  const auto flags = static_cast<std::uint8_t>(v & kRicFlagMask);
  if (flags == 0) return {};
  // For example, bytes 00 00 45 give v = 69, flags 5 and capcode text "8".
  return {std::to_string(v >> 3), flags};
}

int EncodeRicEntry(std::string_view text, std::uint8_t flags, std::size_t offset,
                   ImageBytes& image) {
  if (!EntryFits(offset)) return kErrCapcodeRange;
  if (text.empty()) {
    Write24BE(&image[offset], 0);
    return kOk;
  }
  const long capcode = CapcodeValue(text);
  // Text with no leading digits reads as 0 and is stored as capcode 0 with the given flags.
  if (capcode > kMaxCapcode) return kErrCapcodeRange;
  Write24BE(&image[offset], static_cast<std::uint32_t>(capcode) << 3 | (flags & kRicFlagMask));
  return kOk;
}

RicTable DecodeRicTable(const ImageBytes& image) {
  RicTable table;
  for (std::size_t i = 0; i < kRicTableSize; ++i) {
    TRicEntry entry = DecodeRicEntry(image, kRicTableOffset + kRicEntrySize * i);
    table.cpbPsd_Capcode[i] = std::move(entry.text);
    table.cpbPsd_Capcode_Flags[i] = entry.flags;
  }
  TRicEntry start = DecodeRicEntry(image, kRapidStartRicOffset);
  table.cpbPsd_Rapid_Del_Capcode = std::move(start.text);
  table.cpbPsd_Rapid_Flags[0] = start.flags;
  TRicEntry alpha = DecodeRicEntry(image, kRapidAlphaRicOffset);
  table.cpbPsd_Rapid_Alp_Capcode = std::move(alpha.text);
  table.cpbPsd_Rapid_Flags[1] = alpha.flags;
  // Bit 2 of each rapid-call flag byte marks that entry as in use.
  table.cpbPsd_Rapid_Del_Enable = (table.cpbPsd_Rapid_Flags[0] & kRapidFlagInUse) ? 1 : 0;
  table.cpbPsd_Rapid_Alp_Enable = (table.cpbPsd_Rapid_Flags[1] & kRapidFlagInUse) ? 1 : 0;
  return table;
}

int EncodeRicTable(const RicTable& table, ImageBytes& image) {
  int result = kOk;
  const auto encode = [&](std::string_view text, std::uint8_t flags, std::size_t offset) {
    // Encoding continues past a failed entry, so every valid entry is still written and one
    // failure sets the result.
    if (EncodeRicEntry(text, flags, offset, image) != kOk) result = kErrCapcodeRange;
  };
  for (std::size_t i = 0; i < kRicTableSize; ++i) {
    encode(table.cpbPsd_Capcode[i], table.cpbPsd_Capcode_Flags[i],
           kRicTableOffset + kRicEntrySize * i);
  }
  encode(table.cpbPsd_Rapid_Del_Capcode, table.cpbPsd_Rapid_Flags[0], kRapidStartRicOffset);
  encode(table.cpbPsd_Rapid_Alp_Capcode, table.cpbPsd_Rapid_Flags[1], kRapidAlphaRicOffset);
  return result;
}

void ClearSelfProgRics(int selfProgOption, RicTable& table) {
  if (selfProgOption != 0) return;
  for (std::size_t i = 0; i < kRicTableSize; ++i) {
    if (table.cpbPsd_Capcode_Flags[i] & kRicFlagSelfProg) {
      table.cpbPsd_Capcode[i].clear();
      table.cpbPsd_Capcode_Flags[i] = 0;
    }
  }
}

char RicTypeLetter(int code) {
  return code >= 0 && code < static_cast<int>(kTypeLetters.size())
             ? kTypeLetters[static_cast<std::size_t>(code)]
             : 'X';
}

int MessageTypeCode(char letter) {
  switch (letter) {
    case 'A':
      return 3;
    case 'N':
      return 2;
    case 'T':
      return 1;
    default:
      // 'X' and any unknown letter give 0.
      return 0;
  }
}

long CapcodeValue(std::string_view text) {
  long value = 0;
  for (const char c : text) {
    if (c < '0' || c > '9') break;
    // The clamp at 2097152 stops overflow; stopping at the first non-digit makes "123abc" read as
    // 123.
    value = std::min(value * 10 + (c - '0'), kMaxCapcode + 1);
  }
  return value;
}

int CheckCapcodeText(std::string& text) {
  if (text.empty()) return 0;
  const long capcode = CapcodeValue(text);
  if (capcode < kMinCapcode || capcode > kMaxCapcode) return kErrCapcodeRange;
  char digits[8];
  // The largest capcode has seven digits, so these seven plus the zero fill digits exactly. For
  // example, "42" becomes "0000042".
  std::snprintf(digits, sizeof digits, "%07ld", capcode);
  text = digits;
  return 0;
}

int CheckCapcode(std::string& text) {
  if (CheckCapcodeText(text) == kErrCapcodeRange) {
    ShowCodeMessage(State().LanguageId, kErrCapcodeRange, TMessageKind::Error);
    return kErrCapcodeRange;
  }
  return kOk;
}

}  // namespace k7
