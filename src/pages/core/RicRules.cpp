#include "pages/core/RicRules.h"

#include <algorithm>

#include "common/ErrorCodes.h"
#include "common/PageRules.h"

namespace k7 {
namespace {

bool Holds(const TFolderItemList& list, int folder) {
  return std::any_of(list.begin(), list.end(),
                     [folder](std::uint16_t item) { return item != 0 && item - 1 == folder; });
}

// Every source's folder: a reserved RIC's sources get the RIC's folder, the others go through
// other.
template <typename Other>
void AssignFolders(SourceValues& folders, const TReservedRics& reserved, Other other) {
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
  if (states.otaTaken && ric == ricCount - 1) return kOtaFolder;
  if (states.spTaken && selfProg[static_cast<std::size_t>(ric)] != 0) return kSelfProgFolder;
  return -1;
}

TFolderItemList FolderItems(const TFolderEnableMask& enables, int excluded1, int excluded2) {
  TFolderItemList items{};
  std::size_t n = 0;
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
  const int ota = productionType == kVivudEviv ? kVivudEvivOtaFolder : kOtaFolder;
  return FolderItems(enables, states.otaTaken ? ota : -1, states.spTaken ? kSelfProgFolder : -1);
}

void RevalidateFolders(SourceValues& folders, const TFolderItemList& held,
                       const TReservedRics& reserved) {
  AssignFolders(folders, reserved, [&held](std::uint8_t& folder) {
    if (!Holds(held, folder) && held[0] != 0) folder = static_cast<std::uint8_t>(held[0] - 1);
  });
}

void ForceReservedFolders(SourceValues& folders, const TReservedRics& reserved) {
  const TRicStates& states = reserved.states;
  AssignFolders(folders, reserved, [&states](std::uint8_t& folder) {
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

}  // namespace k7
