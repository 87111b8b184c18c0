#pragma once

#include <cstdint>

#include "pages/PageFrame.h"

namespace k7 {

// The Features page: the pager's menus and feature switches. The Self Programming Menu and the
// Network ID switch go from here to other pages and the page tree.
class TFrameFeature : public TPageFrame {
  Q_OBJECT

 public:
  explicit TFrameFeature(QWidget* parent = nullptr);

  void LoadFromCodeplug(const CodeplugFields& fields) override;
  void StoreToCodeplug(CodeplugFields& fields) override;

  int CheckEndOfMessageChar();

  std::uint16_t GetSelfProgOption() const { return selfProgOption_; }
  std::uint16_t GetNetworkIdEnabled() const { return networkIdEnabled_; }

  void SetCharacterSet(std::uint16_t value) { characterSet_ = value; }
  void SetProductionType(int value) { productionType_ = value; }
  void SetRicCount(std::uint16_t value) { ricCount_ = value; }
  void SetShownRicCount(std::uint16_t value) { shownRicCount_ = value; }
  void SetProfileCount(std::uint16_t value) { profileCount_ = value; }
  void SetOtaProgramming(int value) { otaProgramming_ = value; }
  int OtaProgramming() const { return otaProgramming_; }

 private:
  std::uint16_t selfProgOption_ = 0;
  std::uint16_t networkIdEnabled_ = 0;

  std::uint16_t characterSet_ = 0;
  int productionType_ = 0;
  std::uint16_t ricCount_ = 0;
  std::uint16_t shownRicCount_ = 0;
  std::uint16_t profileCount_ = 0;
  int otaProgramming_ = 0;
};

}  // namespace k7
