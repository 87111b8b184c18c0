#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "common/Text.h"

// The values some pages hand out for the print report, as plain values (the report's snapshot
// holds them as they come).
namespace k7 {

inline constexpr std::size_t kReportRics = 128;
inline constexpr std::size_t kReportSources = 4 * kReportRics;  // source 4 x RIC + function
inline constexpr std::size_t kReportFunctions = 4;              // functions A-D of a RIC
inline constexpr std::size_t kReportFolders = 32;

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
