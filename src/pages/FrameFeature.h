#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "common/Text.h"
#include "pages/PageFrame.h"
#include "pages/core/PrintExports.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QTreeWidget;

namespace k7 {

class TBoundControls;
class TSpinEdit;

inline constexpr std::size_t kMenuGroupCount = 8;
inline constexpr std::size_t kMenuItemCount = 2;
inline constexpr std::size_t kMenuValueCount = kMenuGroupCount * kMenuItemCount;
inline constexpr std::size_t kFeatureSwitchCount = 17;
inline constexpr std::size_t kStandbyPromptLines = 3;

// The Features page: the pager's menus and feature switches. The Self Programming Menu and the
// Network ID switch go from here to other pages and the page tree.
class TFrameFeature : public TPageFrame {
  Q_OBJECT

 public:
  explicit TFrameFeature(QWidget* parent = nullptr);
  ~TFrameFeature() override;

  void LoadFromCodeplug(const CodeplugFields& fields) override;
  void StoreToCodeplug(CodeplugFields& fields) override;
  void ShowSettings() override;
  void InitPage() override;

  // The captions, then the menu tree's and the feature list's nodes; once, at activation.
  void BuildTrees();

  // Takes the end-of-message text when the pager can use it: 1, or -30 (nothing taken, the edit
  // gets the focus).
  int CheckEndOfMessageChar();
  void CollectSettings();

  std::uint16_t GetSelfProgOption() const;
  std::uint16_t GetNetworkIdEnabled() const;

  void SetCharacterSet(std::uint16_t value) { characterSet_ = value; }
  void SetProductionType(int value) { productionType_ = value; }
  void SetRicCount(std::uint16_t value) { ricCount_ = value; }
  void SetShownRicCount(std::uint16_t value) { shownRicCount_ = value; }
  void SetProfileCount(std::uint16_t value) { profileCount_ = value; }
  void SetOtaProgramming(int value) { otaProgramming_ = value; }
  int OtaProgramming() const { return otaProgramming_; }

  // The menu tree's captions and values and the standby prompts, for the print report.
  TReportMenuOptions GetPrintMenuOptions() const;
  // The feature list's captions and switches, for the print report.
  std::array<TReportSwitch, kFeatureSwitchCount> GetPrintFeatureSwitches() const;

 protected:
  void ApplyLanguage() override;

 private:
  void ApplyFeatureLines(const TextList& lines);
  void ShowControls();
  void ShowMenuOptions();
  void ShowFeatureList();
  void FillOperationModes();

  // The rules between the controls.
  void EnableDuplicateControls(bool on);
  void DuplicationClicked(bool on);
  void ApplyLockoutRule(int period);
  void LockoutPeriodChanged();
  void ApplyRelayRule(bool on);
  void RelayClicked(bool on);
  void ManualChanged();
  void EnableStandbyPromptLine(std::size_t line, bool on);
  void SelfProgOptionClick();

  QCheckBox* Check(const char* name) const;
  QComboBox* List(const char* name) const;
  TSpinEdit* Spin(const char* name) const;

  std::unique_ptr<TBoundControls> bound_;
  QTreeWidget* vst1_;
  QTreeWidget* vst2_;
  std::array<QLineEdit*, kStandbyPromptLines> promptEdits_{};
  QLineEdit* ed_eot_;
  QComboBox* cb_Manual_;
  QLabel* lbl_Manual_;
  TSpinEdit* cs_relay_;
  QLabel* lb_relay_;
  QLabel* lb_relaySec_;

  std::array<std::uint16_t, kMenuValueCount> menu_{};
  std::array<std::uint16_t, kFeatureSwitchCount> features_{};
  std::array<TextBytes<kStandbyPromptSize + 1>, kStandbyPromptLines> prompts_{};
  TextBytes<3> eot_{};
  std::uint16_t relayTimeout_ = 0;
  std::uint16_t spSupported_ = 0;
  std::uint16_t otaSupported_ = 0;

  std::uint16_t characterSet_ = 0;
  int productionType_ = 0;
  std::uint16_t ricCount_ = 0;
  std::uint16_t shownRicCount_ = 0;
  std::uint16_t profileCount_ = 0;
  int otaProgramming_ = 0;
};

}  // namespace k7
