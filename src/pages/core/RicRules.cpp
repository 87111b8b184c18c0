/*
 * Works out which RICs and folders self programming and OTA programming reserve, and keeps every
 * source's folder consistent with the folder lists the page offers. It also checks the capcode
 * table before store. RicStates turns the switches into a TRicStates, and TReservedRics pairs that
 * with the RIC count and the self-programming marks. FolderOf then picks each RIC's folder for
 * both RevalidateFolders and ForceReservedFolders through one shared loop. TSourceTables copies
 * the per-source codeplug fields in and out unchanged, and CheckDuplicateCapcodes reports through
 * DuplicateIndex in the program state as well as through its return value.
 */
#include "pages/core/RicRules.h"

#include <algorithm>

#include "common/ErrorCodes.h"
#include "common/PageRules.h"
#include "common/ProgramState.h"

namespace k7 {
namespace {

// Capcodes are the same when their numbers are: "12345" and "0012345" name one pager address.
bool SameCapcode(std::string_view a, std::string_view b) {
  const auto x = ParseDigits(a);
  const auto y = ParseDigits(b);
  return x && y ? *x == *y : a == b;
}

bool Holds(const TFolderItemList& list, int folder) {
  return std::any_of(list.begin(), list.end(),
                     [folder](std::uint16_t item) { return item != 0 && item - 1 == folder; });
}

// Every source's folder: a reserved RIC's sources get the RIC's folder, the others go through
// other.
template <typename Other>
void AssignFolders(SourceValues& folders, const TReservedRics& reserved, Other other) {
  // RIC r owns sources 4r to 4r + 3, so RIC 5's functions are sources 20-23, and all four take the
  // same reserved-or-other choice.
  for (int ric = 0; ric < static_cast<int>(kRicTableSize); ++ric) {
    const int folder = reserved.FolderOf(ric);
    for (int k = 0; k < kFunctionsPerRic; ++k) {
      auto& source = folders[static_cast<std::size_t>(4 * ric + k)];
      if (folder >= 0) {
        source = static_cast<std::uint8_t>(folder);
      } else {
        other(source);
      }
    }
  }
}

}  // namespace

// Load copies the same fourteen tables that Store writes back, and it also leaves active
// untouched.
void TSourceTables::Load(const CodeplugFields& f) {
  types = f.cpbPsd_Source_Type;
  folders = f.cpbPsd_Fma_Msg_Info_Tbl_folder;
  prompts = f.cpbZel_Source_Prompt_Text;
  promptLengths = f.cpbZel_Source_Prompt_Length;
  promptOffsets = f.cpbZel_Source_Prompt_Offset;
  priority = f.priority;
  fixAlert = f.fixAlert;
  vibration = f.interruptVib;
  escalating = f.crescendo;
  backlight = f.cpbMpc_Message_Paging_backlight;
  alertMode = f.alertMode;
  alertPattern = f.alertPattern;
  encryption = f.cpbMdc_Encryption_Source;
  flag3 = f.cpf_Source_Flag_3;
}

void TSourceTables::Store(CodeplugFields& f) const {
  f.cpbPsd_Source_Type = types;
  f.cpbPsd_Fma_Msg_Info_Tbl_folder = folders;
  f.cpbZel_Source_Prompt_Text = prompts;
  f.cpbZel_Source_Prompt_Length = promptLengths;
  f.cpbZel_Source_Prompt_Offset = promptOffsets;
  f.priority = priority;
  f.fixAlert = fixAlert;
  f.interruptVib = vibration;
  f.crescendo = escalating;
  f.cpbMpc_Message_Paging_backlight = backlight;
  f.alertMode = alertMode;
  f.alertPattern = alertPattern;
  f.cpbMdc_Encryption_Source = encryption;
  f.cpf_Source_Flag_3 = flag3;
}

int FindFolderItem(int folder, const TFolderItemList& list) {
  for (std::size_t n = 0; n < list.size(); ++n) {
    if (list[n] != 0 && list[n] - 1 == folder) return static_cast<int>(n);
  }
  return 0;
}

TRicStates RicStates(int spSupported, int otaSupported, int productionType, int selfProgOption,
                     int otaProgramming) {
  // otaProgramming 1 means on, while GetOtaState takes an off flag, so the value is inverted here.
  const int otaOff = otaProgramming == 1 ? 0 : 1;
  TRicStates s;
  s.sp = GetSelfProgState(spSupported, productionType, selfProgOption);
  s.ota = GetOtaState(otaSupported, productionType, selfProgOption, otaOff);
  const TReservedSlots reserved = ReservedSlots(s.sp, s.ota);
  s.otaTaken = reserved.ota;
  s.spTaken = reserved.selfProg;
  return s;
}

int TReservedRics::FolderOf(int ric) const {
  // The OTA check runs first, so the last RIC in use goes to the OTA folder even when it is also
  // marked for self programming. With ricCount 0, no RIC matches.
  if (states.otaTaken && ric == ricCount - 1) return kOtaFolder;
  if (states.spTaken && selfProg[static_cast<std::size_t>(ric)] != 0) return kSelfProgFolder;
  return -1;
}

TFolderItemList FolderItems(const TFolderEnableMask& enables, int excluded1, int excluded2) {
  TFolderItemList items{};
  std::size_t n = 0;
  // Enabled folders are packed to the front in folder order and the rest stay 0: enable bits for
  // folders 0 and 2, with nothing excluded, give items 1, 3, 0 and so on.
  for (int f = 0; f < static_cast<int>(kFolderSlots); ++f) {
    if (f == excluded1 || f == excluded2) continue;
    if (GetBit(enables[static_cast<std::size_t>(f / 8)], f % 8)) {
      items[n++] = static_cast<std::uint16_t>(f + 1);
    }
  }
  return items;
}

TFolderItemList OrdinaryFolderItems(const TFolderEnableMask& enables, const TRicStates& states,
                                    int productionType) {
  // On a Vivud Eviv pager the OTA exclusion is folder 10 (index 9) instead of folder 32.
  const int ota = productionType == kVivudEviv ? kVivudEvivOtaFolder : kOtaFolder;
  return FolderItems(enables, states.otaTaken ? ota : -1, states.spTaken ? kSelfProgFolder : -1);
}

void RevalidateFolders(SourceValues& folders, const TFolderItemList& held,
                       const TReservedRics& reserved) {
  AssignFolders(folders, reserved, [&held](std::uint8_t& folder) {
    // An empty list (held[0] == 0) leaves every non-reserved folder as it is, since there is no
    // first folder to fall back to.
    if (!Holds(held, folder) && held[0] != 0) folder = static_cast<std::uint8_t>(held[0] - 1);
  });
}

void ForceReservedFolders(SourceValues& folders, const TReservedRics& reserved) {
  const TRicStates& states = reserved.states;
  AssignFolders(folders, reserved, [&states](std::uint8_t& folder) {
    // A non-reserved RIC found on a folder that a reservation takes falls back to folder index 0.
    if ((states.otaTaken && folder == kOtaFolder) ||
        (states.spTaken && folder == kSelfProgFolder)) {
      folder = 0;
    }
  });
}

int CheckAnyFilled(std::span<const std::string> texts) {
  return std::any_of(texts.begin(), texts.end(), [](const std::string& t) { return !t.empty(); })
             ? kOk
             : kErrNoCapcode;
}

int CheckDuplicateCapcodes(std::span<const std::string> texts, std::span<const std::uint8_t> flags,
                           std::uint8_t extraFlags1, std::uint8_t extraFlags2,
                           std::string_view extra1, std::string_view extra2) {
  constexpr int kExtraClash = 999;
  auto& duplicate = State().DuplicateIndex;
  // DuplicateIndex is cleared on entry, so a run that finds no clash leaves it at 0.
  duplicate = 0;
  // Only entries present in both spans are checked.
  const std::size_t n = std::min(texts.size(), flags.size());
  for (std::size_t i = 0; i < n; ++i) {
    if (texts[i].empty()) continue;
    // All three flag bits count here, self-programming included, and each entry is compared only
    // with later ones: entries 2 "123" and 5 "0123" sharing bit 0 set DuplicateIndex to 6.
    for (int bit = 0; bit < 3; ++bit) {
      if (!GetBit(flags[i], bit)) continue;
      for (std::size_t j = i + 1; j < n; ++j) {
        if (!texts[j].empty() && GetBit(flags[j], bit) && SameCapcode(texts[i], texts[j])) {
          duplicate = static_cast<int>(j) + 1;
          return 0;
        }
      }
    }
  }
  // Clashes with the two extra capcodes count only the frequency bits 0 and 1, not the
  // self-programming bit.
  const auto clashes = [](std::uint8_t f1, std::string_view t1, std::uint8_t f2,
                          std::string_view t2) { return (f1 & f2 & 0x03) && SameCapcode(t1, t2); };
  for (std::size_t i = 0; i < n; ++i) {
    if (texts[i].empty()) continue;
    if ((!extra1.empty() && clashes(flags[i], texts[i], extraFlags1, extra1)) ||
        (!extra2.empty() && clashes(flags[i], texts[i], extraFlags2, extra2))) {
      duplicate = kExtraClash;
      return 0;
    }
  }
  // The extras are compared with each other only when both are filled.
  if (extra1.empty() || extra2.empty()) return 1;
  if (clashes(extraFlags1, extra1, extraFlags2, extra2)) {
    duplicate = kExtraClash;
    return 0;
  }
  return 1;
}

}  // namespace k7
