#pragma once

#include <QLabel>
#include <QString>
#include <QWidget>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "codeplug/Codeplug.h"
#include "pages/PageFrame.h"
#include "pages/core/PageTypes.h"

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;

// The four functions A-D of the RIC the Code page shows: their per-source tables and the
// controls of the four columns.
namespace k7 {

inline constexpr int kFunctionsPerRic = 4;
inline constexpr std::size_t kFolderSlots = 32;
// The folder of the OTA RIC and of the self-programming RICs (folders 32 and 31), and the OTA
// folder the lists offer on a Vivud Eviv pager (folder 10).
inline constexpr std::uint8_t kOtaFolder = 31;
inline constexpr std::uint8_t kSelfProgFolder = 30;
inline constexpr std::uint8_t kVivudEvivOtaFolder = 9;
inline constexpr int kAlertPatternItems = 18;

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

// The controls of the four function columns. The attribute rows sit on panels that are hidden
// together while the alerts come from the folders.
struct TFunctionControls {
  std::array<QLabel*, 2 * kFunctionsPerRic> labels{};  // lb_function1 .. lb_function8
  std::array<QComboBox*, kFunctionsPerRic> type{};
  std::array<QComboBox*, kFunctionsPerRic> folder{};
  std::array<QLineEdit*, kFunctionsPerRic> prompt{};
  std::array<QCheckBox*, kFunctionsPerRic> encryption{};
  std::array<QCheckBox*, kFunctionsPerRic> priority{};
  std::array<QCheckBox*, kFunctionsPerRic> fixAlert{};
  std::array<QCheckBox*, kFunctionsPerRic> escalating{};
  std::array<QCheckBox*, kFunctionsPerRic> vibration{};
  std::array<QComboBox*, kFunctionsPerRic> alertMode{};
  std::array<QComboBox*, kFunctionsPerRic> alertPattern{};
  std::array<QPushButton*, kFunctionsPerRic> tone{};  // BitBtn1 .. BitBtn4
  std::array<QComboBox*, kFunctionsPerRic> backlight{};
  std::array<QFrame*, 8> attributePanels{};

  // Builds the rows of the columns into the layout, inside the parent.
  void Build(QWidget* parent, QBoxLayout* rows);
  void SetEditingEnabled(bool enabled);
};

// The first position n with list[n] - 1 = folder (empty entries skipped); 0 when there is none.
int FindFolderItem(int folder, const TFolderItemList& list);

// A pager text as the page shows it: through the national variant, or as 8-bit text for US.
QString PagerTextForShow(std::string_view text, int characterSet);
// An edit's text into a cleared fixed buffer as pager text: at most dest.size() - 1 bytes and a
// zero, through the national variant, or in the fixed code page for US.
void PagerTextFromEdit(std::span<std::uint8_t> dest, const QString& text, int characterSet);

}  // namespace k7
