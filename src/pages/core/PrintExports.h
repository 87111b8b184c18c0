#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "codeplug/SettingsFields.h"
#include "common/Text.h"

// The values some pages hand out for the print report, as plain values (the report's snapshot
// holds them as they come).
namespace k7 {

inline constexpr std::size_t kReportRics = 128;
inline constexpr std::size_t kReportSources = 4 * kReportRics;  // source 4 x RIC + function
inline constexpr std::size_t kReportFunctions = 4;              // functions A-D of a RIC
inline constexpr std::size_t kReportFolders = 32;

// TFrameGeneral::GetPrintOptions, read from the page's controls.
struct TGeneralPrintOptions {
  std::uint16_t ricCountItem = 0;    // item of cb_cpbZel_Capcode_Num_Index: 0-3 = 32-128 RICs
  std::uint16_t productionType = 0;  // item of cb_cpb_Production_Type: 0 Basic, 1 Vivud Eviv,
                                     // 2 GSM, 3 QM
  std::uint16_t alertByFolder = 0;   // 1 when ck_cpfFma_Pfc_Mpc_Alert_By_Folder is checked
};

// TFrameRic::GetPrintRics: copies of the Code page's tables. Per-source tables are indexed by
// source 4 x RIC + function.
struct TPrintRics {
  std::array<std::string, kReportRics> capcodes;  // 8-bit; empty: the slot is not in use
  std::array<std::uint8_t, kReportRics> flags{};  // bit 0 F1, bit 1 F2, bit 2 self-programming
  std::array<std::uint8_t, kReportRics / 8> encryptionMask{};  // bit r mod 8 of byte r / 8
  std::array<std::string, kReportSources> prompts;             // 8-bit source prompts
  std::array<char, kReportSources> types{};                    // 'X', 'T', 'N' or 'A'
  std::array<std::uint16_t, kReportSources> folders{};         // folder number
  std::array<std::uint16_t, kReportFolders> folderList{};      // entry j: folder + 1, 0 = empty
  std::array<std::uint8_t, kReportSources> priority{};         // 0 off, other on
  std::array<std::uint8_t, kReportSources> escalating{};
  std::array<std::uint8_t, kReportSources> fixAlert{};
  std::array<std::uint8_t, kReportSources> vibration{};
  std::array<std::uint8_t, kReportSources> alertMode{};     // item index in cb_alertMode<k+1>
  std::array<std::uint8_t, kReportSources> alertPattern{};  // item in cb_alertPattern<k+1>
  std::array<std::uint8_t, kReportSources> backlight{};     // item in the backlight list of k
  std::uint16_t networkIdRic = 0;
  std::int32_t networkIdEnabled = 0;  // 1 when the Network ID option is on
};

// TFrameProfile::GetPrintProfiles: prompts (8-bit), active states, schedule words.
struct TProfilePrintValues {
  std::array<std::string, kProfileCount> prompts;
  TProfileStates states{};
  std::array<std::uint16_t, 2 * kProfileCount> schedule{};
};

// An on/off setting: the caption of its label and whether its box is checked.
struct TReportSwitch {
  WideText caption;
  bool on = false;
};

// One folder of TFrameFolder::GetPrintFolders.
struct TReportFolder {
  bool enabled = false;
  bool leadingEnabled = false;
  WideText leadCode;  // text of the folder's lead-code edit
  WideText prompt;    // text of the folder's prompt edit
  bool priority = false;
  bool escalating = false;
  bool fixAlert = false;
  bool vibration = false;
  std::uint16_t alertMode = 0;     // item index in cb_alertMode1
  std::uint16_t alertPattern = 0;  // item index in cb_alertPattern1
  std::uint16_t backlight = 0;     // item index in cb_cpbMpc_Message_Paging_backlight0
};
using TReportFolders = std::array<TReportFolder, kReportFolders>;

// TFrameProfile::GetPrintSources for one profile: 2 when source 128t + j (tree t, node j)
// belongs to the profile, else 0.
using TReportProfileSources = std::array<std::uint16_t, kReportSources>;

// TFrameFeature::GetPrintMenuOptions.
struct TReportMenuOptions {
  std::array<WideText, 8> groupCaptions;      // the 8 groups of the tree vst1
  std::array<WideText, 2> columnCaptions;     // the two check items of every group
  std::array<std::uint16_t, 16> values{};     // group g: values 2g and 2g + 1; 0 off, other on
  std::array<std::string, 3> standbyPrompts;  // 8-bit standby prompt texts
};

}  // namespace k7
