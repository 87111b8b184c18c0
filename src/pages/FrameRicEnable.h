#pragma once

#include <cstdint>

#include "pages/PageFrame.h"

class QComboBox;
class QGroupBox;

namespace k7 {

// The RIC Option page: how many of the pager type's RICs are in use, which is how many RIC
// nodes the page tree shows. A working value of the window, never written into the image.
class TFrameRicEnable : public TPageFrame {
  Q_OBJECT

 public:
  explicit TFrameRicEnable(QWidget* parent = nullptr);

  void LoadFromCodeplug(const CodeplugFields& fields) override;
  // Refills the list when it does not hold the RIC count, which resets the RICs in use.
  void ShowSettings() override;

  // The list refilled with "1" to the RIC count, the last item selected.
  void FillCountList();
  // RICs in use := the selected item; a list without a selection keeps the value.
  void CollectSettings();

  std::uint16_t GetShownRicCount() const { return shownRicCount_; }
  void SetRicCount(std::uint16_t value) { ricCount_ = value; }
  void SetProfileCount(std::uint16_t value) { profileCount_ = value; }
  void SetProductionType(int value) { productionType_ = value; }

 private:
  void RefillList();
  void CountChosen(int index);

  QGroupBox* gb_enableProfile_;
  QComboBox* cb_show_capcode_count_;
  std::uint16_t shownRicCount_ = 0;
  std::uint16_t ricCount_ = 0;
  std::uint16_t profileCount_ = 0;
  int productionType_ = 0;
};

}  // namespace k7
