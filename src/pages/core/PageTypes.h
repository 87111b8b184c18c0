#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "codeplug/FieldTypes.h"
#include "codeplug/PromptFields.h"
#include "codeplug/RicEntry.h"
#include "codeplug/RicSourceFields.h"
#include "codeplug/SettingsFields.h"

// Values the codeplug window hands from one page to another. Each is a copy: a page never keeps
// a reference into another page.
namespace k7 {

// The sheets of a codeplug window, in the order of its page control.
enum TPageIndex : int {
  kPageGeneral = 0,
  kPageCode = 1,
  kPageAlert = 2,
  kPagePassword = 3,
  kPageFeatures = 4,
  kPageProfile = 5,
  kPageFolder = 6,
  kPageRapidCall = 7,
  kPageProfileOption = 8,
  kPageRicOption = 9,
  kPageCannedMsg = 10,
  kPageGsm = 11,
};
inline constexpr int kPageCount = 12;

using TSourcePrompt = TextBytes<kSourcePromptLongest + 1>;
using TFolderPrompt = TextBytes<kFolderPromptLongest + 1>;
using TProfilePrompt = TextBytes<kProfilePromptLongest + 1>;

// The prompt of every source (4 x RIC + function), pager text.
using TSourcePromptTable = std::array<TSourcePrompt, kSourcePromptCount>;
// The 32 folder prompts and the 32 profile prompts, pager text.
using TFolderPromptTable = std::array<TFolderPrompt, kFolderPromptCount>;
using TProfilePromptTable = std::array<TProfilePrompt, kProfilePromptCount>;
// Bit f mod 8 of byte f / 8 set: folder f + 1 enabled.
using TFolderEnableMask = std::array<std::uint8_t, 4>;
// Two bytes per folder; a first byte with bit 7 set means no lead code.
using TFolderLeadCodes = std::array<std::uint8_t, 64>;
// The seven GSM ACK leading codes, two characters each, zero bytes where a code is shorter.
using TAckLeadCodes = std::array<std::uint8_t, 14>;
// Per source: 1 when its function type is anything but "X".
using TActiveSourceMap = std::array<std::uint8_t, kSourceCount>;
// Per RIC: non-zero when the RIC has a capcode.
using TFilledRicFlags = std::array<std::uint16_t, kRicTableSize>;
// Per RIC: bit 0 frequency 1, bit 1 frequency 2, bit 2 self-programming.
using TRicFlags = std::array<std::uint8_t, kRicTableSize>;
using TCapcodeTexts = std::array<std::string, kRicTableSize>;

// The Code page's RIC table: capcode texts ("" for an empty RIC) and flag bytes.
struct TRicTable {
  TCapcodeTexts texts;
  TRicFlags flags{};
};

// The capcode texts with each RIC's self-programming bit (0/1), as the page tree reads them.
struct TCapcodeList {
  TCapcodeTexts texts;
  std::array<std::uint8_t, kRicTableSize> selfProg{};
};

// The Rapid Call page's start and alpha RIC: texts and flag bytes (start, alpha).
struct TRapidRics {
  std::string startText;
  std::string alphaText;
  std::array<std::uint8_t, 2> flags{};
};

}  // namespace k7
