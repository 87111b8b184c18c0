#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "codeplug/ImageBytes.h"

// RIC entries: a capcode and three flag bits packed into three big-endian bytes
// (capcode x 8 + flags), the 128-entry RIC table and the two rapid-call RICs.
namespace k7 {

inline constexpr std::size_t kRicTableOffset = 0x0A06;       // cpbPsd_Capcode
inline constexpr std::size_t kRapidStartRicOffset = 0x0B86;  // cpbPsd_Rapid_Del_Capcode
inline constexpr std::size_t kRapidAlphaRicOffset = 0x0B89;  // cpbPsd_Rapid_Alp_Capcode
inline constexpr std::size_t kRicEntrySize = 3;
inline constexpr std::size_t kRicTableSize = 128;

inline constexpr std::uint8_t kRicFlagFrequency1 = 0x01;  // "Activate in Primary Frequency"
inline constexpr std::uint8_t kRicFlagFrequency2 = 0x02;
inline constexpr std::uint8_t kRicFlagSelfProg = 0x04;  // in the RIC table
inline constexpr std::uint8_t kRapidFlagInUse = 0x04;   // in the two rapid-call entries
inline constexpr std::uint8_t kRicFlagMask = 0x07;

inline constexpr long kMinCapcode = 8;
inline constexpr long kMaxCapcode = 2097151;

// One entry as the pages hold it: the capcode in decimal ("" for an empty entry) and its flags.
struct TRicEntry {
  std::string text;
  std::uint8_t flags = 0;
};

// An entry with flags 0 is empty whatever its capcode bits hold. An offset without three bytes
// behind it in the image reads as an empty entry.
TRicEntry DecodeRicEntry(const ImageBytes& image, std::size_t offset);
// An empty text writes 00 00 00; flags beyond the low three bits are dropped. A capcode that
// does not fit 21 bits (or an offset outside the image) writes nothing and gives
// kErrCapcodeRange; otherwise kOk.
int EncodeRicEntry(std::string_view text, std::uint8_t flags, std::size_t offset,
                   ImageBytes& image);

// The RIC table and the rapid-call RICs of one codeplug.
struct RicTable {
  std::array<std::string, kRicTableSize> cpbPsd_Capcode;
  std::array<std::uint8_t, kRicTableSize> cpbPsd_Capcode_Flags{};
  std::string cpbPsd_Rapid_Del_Capcode;              // start RIC
  std::string cpbPsd_Rapid_Alp_Capcode;              // alpha RIC
  std::array<std::uint8_t, 2> cpbPsd_Rapid_Flags{};  // start, alpha
  int cpbPsd_Rapid_Del_Enable = 0;                   // decoded only
  int cpbPsd_Rapid_Alp_Enable = 0;                   // decoded only
};

RicTable DecodeRicTable(const ImageBytes& image);
// Writes the 128 entries and the two rapid RICs; the enable values are not used, bit 2 of the
// rapid flag bytes is. kErrCapcodeRange when a text did not fit (that entry is left as it was).
int EncodeRicTable(const RicTable& table, ImageBytes& image);

// With the self-programming option off, self-programming RICs of the table become empty.
void ClearSelfProgRics(int selfProgOption, RicTable& table);

// Function type letters of the per-source table: 0 "X", 1 "T", 2 "N", 3 "A".
char RicTypeLetter(int code);
int MessageTypeCode(char letter);

// Reads a capcode text from its leading digits (none reads as 0); a run of digits too long for
// any capcode saturates above the range.
long CapcodeValue(std::string_view text);
// 0 for an empty text or a capcode 8..2097151, which is rewritten as seven digits;
// kErrCapcodeRange otherwise, with the text left alone.
int CheckCapcodeText(std::string& text);
// CheckCapcodeText that shows message -13 itself: kOk or kErrCapcodeRange.
int CheckCapcode(std::string& text);

}  // namespace k7
