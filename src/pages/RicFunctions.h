#pragma once

#include <QLabel>
#include <QString>
#include <QWidget>
#include <array>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "pages/PageFrame.h"
#include "pages/core/PageTypes.h"
#include "pages/core/RicRules.h"

class QBoxLayout;
class QCheckBox;
class QComboBox;
class QFrame;
class QLineEdit;
class QPushButton;

// The four functions A-D of the RIC the Code page shows: the controls of the four columns (the
// per-source tables they show are the Code page's rules).
namespace k7 {

inline constexpr int kAlertPatternItems = 18;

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

// A pager text as the page shows it: through the national variant, or as 8-bit text for US.
QString PagerTextForShow(std::string_view text, int characterSet);
// An edit's text into a cleared fixed buffer as pager text: at most dest.size() - 1 bytes and a
// zero, through the national variant, or in the fixed code page for US.
void PagerTextFromEdit(std::span<std::uint8_t> dest, const QString& text, int characterSet);

}  // namespace k7
