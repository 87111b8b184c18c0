#pragma once

#include <cstdint>
#include <optional>

#include "pages/PageFrame.h"
#include "pages/core/ProfileRules.h"

class QComboBox;
class QLabel;

namespace k7 {

// The Profile Option page: how many profiles are enabled and whether several may be active at
// once (Multi-Profile). The self-programming and OTA slots keep their enable bits only while
// they stay reserved.
class TFrameProfileEnable : public TPageFrame {
  Q_OBJECT

 public:
  explicit TFrameProfileEnable(QWidget* parent = nullptr);

  void LoadFromCodeplug(const CodeplugFields& fields) override;
  void StoreToCodeplug(CodeplugFields& fields) override;
  // The count list refilled up to the maximum the reservations leave; Multi-Profile is hidden
  // on Vivud Eviv, which has none.
  void ShowSettings() override;
  // Count and Multi-Profile from the lists; a list without a selection keeps its value.
  void CollectSettings();

  std::uint16_t GetProfileCount() const { return count_; }
  void SetProfileCount(std::uint16_t value) { count_ = value; }
  // Vivud Eviv has no Multi-Profile: it is switched off first there.
  std::uint16_t GetMultiProfile();
  // The Multi-Profile the page tree marks the profiles with: the one the user chose in the list,
  // which the page takes only when it is left, or else the page's own.
  std::uint16_t TreeMultiProfile();

  void SetRicCount(std::uint16_t value) { ricCount_ = value; }
  void SetShownRicCount(std::uint16_t value) { shownRicCount_ = value; }
  void SetProductionType(int value) { reservation_.productionType = value; }
  void SetOtaProgramming(int value) { reservation_.otaProgramming = value; }
  void SetSelfProgOption(std::uint16_t value) { reservation_.selfProgOption = value; }
  std::uint16_t ShownRicCount() const { return shownRicCount_; }

 private:
  void FillCountList();
  // The user's choices only reshape the page tree; the page's values wait for the page check.
  void cb_cplPsd_Profile_EnableClick();
  void cb_cpfPfc_Multi_Profile_ActiveClick();
  void RebuildPageTree();

  QLabel* lb_enableProfile1_;
  QComboBox* cb_cplPsd_Profile_Enable_;
  QLabel* lb_cpfPfc_Multi_Profile_Active_;
  QComboBox* cb_cpfPfc_Multi_Profile_Active_;

  std::uint16_t count_ = 0;
  std::uint16_t multiProfile_ = 0;
  std::optional<std::uint16_t> chosenMultiProfile_;
  TProfileReservation reservation_;
  TProfileSlotMemory slots_;
  std::uint16_t ricCount_ = 0;
  std::uint16_t shownRicCount_ = 0;
};

}  // namespace k7
