#pragma once

#include <cstdint>

#include "pages/PageFrame.h"

namespace k7 {

// The RIC Option page: how many of the pager type's RICs are in use.
class TFrameRicEnable : public TPageFrame {
  Q_OBJECT

 public:
  explicit TFrameRicEnable(QWidget* parent = nullptr);

  void LoadFromCodeplug(const CodeplugFields& fields) override;

  std::uint16_t GetShownRicCount() const { return shownRicCount_; }
  void SetRicCount(std::uint16_t value) { ricCount_ = value; }
  void SetProfileCount(std::uint16_t value) { profileCount_ = value; }
  void SetProductionType(int value) { productionType_ = value; }

 private:
  std::uint16_t shownRicCount_ = 0;
  std::uint16_t ricCount_ = 0;
  std::uint16_t profileCount_ = 0;
  int productionType_ = 0;
};

}  // namespace k7
