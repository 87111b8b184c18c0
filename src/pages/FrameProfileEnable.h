#pragma once

#include <cstdint>

#include "pages/PageFrame.h"

namespace k7 {

// The Profile Option page: how many profiles are enabled and whether several may be active at
// once (Multi-Profile).
class TFrameProfileEnable : public TPageFrame {
  Q_OBJECT

 public:
  explicit TFrameProfileEnable(QWidget* parent = nullptr);

  void LoadFromCodeplug(const CodeplugFields& fields) override;
  void StoreToCodeplug(CodeplugFields& fields) override;

  std::uint16_t GetProfileCount() const { return count_; }
  void SetProfileCount(std::uint16_t value) { count_ = value; }
  // Vivud Eviv has no Multi-Profile: it is switched off first there.
  std::uint16_t GetMultiProfile();

  void SetRicCount(std::uint16_t value) { ricCount_ = value; }
  void SetShownRicCount(std::uint16_t value) { shownRicCount_ = value; }
  void SetProductionType(int value) { productionType_ = value; }
  void SetOtaProgramming(int value) { otaProgramming_ = value; }
  void SetSelfProgOption(std::uint16_t value) { selfProgOption_ = value; }
  std::uint16_t ShownRicCount() const { return shownRicCount_; }

 private:
  std::uint16_t count_ = 0;
  std::uint16_t multiProfile_ = 0;
  std::uint16_t spSupported_ = 0;
  int otaSupported_ = 0;
  std::uint16_t otaSlotEnabled_ = 0;
  std::uint16_t spSlotEnabled_ = 0;

  std::uint16_t ricCount_ = 0;
  std::uint16_t shownRicCount_ = 0;
  int productionType_ = 0;
  int otaProgramming_ = 0;
  std::uint16_t selfProgOption_ = 0;
};

}  // namespace k7
