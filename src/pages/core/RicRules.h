#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "codeplug/Codeplug.h"
#include "pages/core/FolderRules.h"
#include "pages/core/PageTypes.h"

// The Code page's rules that need no window: the per-source tables it keeps, the RICs and
// folders that self programming and OTA programming reserve, and the folder lists it offers.
namespace k7 {

inline constexpr int kFunctionsPerRic = 4;
inline constexpr std::size_t kFolderSlots = kFolderCount;
// The folder of the OTA RIC and of the self-programming RICs (folders 32 and 31), and the OTA
// folder the lists offer on a Vivud Eviv pager (folder 10), counted from 0.
inline constexpr std::uint8_t kOtaFolder = kOtaFolderNumber - 1;
inline constexpr std::uint8_t kSelfProgFolder = kSelfProgFolderNumber - 1;
inline constexpr std::uint8_t kVivudEvivOtaFolder = kVivudEvivOtaFolderNumber - 1;

// Entry n shows folder list[n] - 1; 0 = no item.
using TFolderItemList = std::array<std::uint16_t, kFolderSlots>;

// Every source's values as the page keeps them (source s = 4 x RIC + function).
struct TSourceTables {
  std::array<char, kSourceCount> types{};
  SourceValues folders{};
  TSourcePromptTable prompts{};
  std::array<std::uint16_t, kSourcePromptCount> promptLengths{};
  std::array<std::uint16_t, kSourcePromptCount> promptOffsets{};
  SourceValues priority{};
  SourceValues fixAlert{};
  SourceValues vibration{};
  SourceValues escalating{};
  SourceValues backlight{};
  SourceValues alertMode{};
  SourceValues alertPattern{};
  SourceValues encryption{};
  SourceValues flag3{};  // carried, no control
  TActiveSourceMap active{};

  void Load(const CodeplugFields& f);
  // Everything but the active-source map, which no field holds.
  void Store(CodeplugFields& f) const;
};

// The first position n with list[n] - 1 = folder (empty entries skipped); 0 when there is none.
int FindFolderItem(int folder, const TFolderItemList& list);

// The reserved-RIC states of the moment.
struct TRicStates {
  int sp = 0;
  int ota = 0;
  bool otaTaken = false;  // the last RIC belongs to OTA programming
  bool spTaken = false;   // RICs with bit 2 belong to self-programming
};
// otaProgramming: 1 = on.
TRicStates RicStates(int spSupported, int otaSupported, int productionType, int selfProgOption,
                     int otaProgramming);

// Where the reserved RICs are: the last RIC in use while OTA programming takes it, the RICs
// marked for self programming while the Self Programming Menu takes them.
struct TReservedRics {
  TRicStates states;
  int ricCount = 0;
  std::span<const std::uint8_t, kRicTableSize> selfProg;  // 1: the RIC is marked

  // The folder the functions of RIC ric must use, or -1.
  int FolderOf(int ric) const;
};

// The items of every enabled folder but the excluded ones (-1: none excluded).
TFolderItemList FolderItems(const TFolderEnableMask& enables, int excluded1, int excluded2);
// The list a RIC outside the reserved ones offers: no folder that a reserved RIC takes.
TFolderItemList OrdinaryFolderItems(const TFolderEnableMask& enables, const TRicStates& states,
                                    int productionType);

// Every source's folder kept when the list holds it, else the list's first folder; reserved RICs
// get their reserved folder.
void RevalidateFolders(SourceValues& folders, const TFolderItemList& held,
                       const TReservedRics& reserved);
// At store: reserved RICs get their folder, no other RIC keeps a folder that is reserved.
void ForceReservedFolders(SourceValues& folders, const TReservedRics& reserved);

// 1 when any capcode text is filled, otherwise -71.
int CheckAnyFilled(std::span<const std::string> texts);

// 1 when no capcode is used twice on a common frequency bit, 0 otherwise with DuplicateIndex
// set to the second entry (1-based) or 999 for a clash with one of the two extra capcodes.
// Flag bytes: bit 0 frequency 1, bit 1 frequency 2, bit 2 self-programming.
int CheckDuplicateCapcodes(std::span<const std::string> texts, std::span<const std::uint8_t> flags,
                           std::uint8_t extraFlags1, std::uint8_t extraFlags2,
                           std::string_view extra1, std::string_view extra2);

}  // namespace k7
