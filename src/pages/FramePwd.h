#pragma once

#include <cstdint>

#include "pages/PageFrame.h"

namespace k7 {

// The Password / OTA page: programming security, over-the-air programming and message
// passwords. Whether OTA programming is on goes from here to other pages and the page tree.
class TFramePwd : public TPageFrame {
  Q_OBJECT

 public:
  explicit TFramePwd(QWidget* parent = nullptr);

  void LoadFromCodeplug(const CodeplugFields& fields) override;
  void StoreToCodeplug(CodeplugFields& fields) override;

  int CollectAdminPassword();
  int CollectOwnerPassword();

  // 1 when OTA programming is enabled.
  int GetOtaProgramming() const { return otaProgramming_; }
  int IsOtaProgrammingOff() const { return otaProgramming_ == 1 ? 0 : 1; }

  void SetRicCount(std::uint16_t value) { ricCount_ = value; }
  void SetShownRicCount(std::uint16_t value) { shownRicCount_ = value; }
  void SetProfileCount(std::uint16_t value) { profileCount_ = value; }
  void SetProductionType(int value) { productionType_ = value; }
  void SetSelfProgOption(std::uint16_t value) { selfProgOption_ = value; }

 private:
  int otaProgramming_ = 0;

  std::uint16_t ricCount_ = 0;
  std::uint16_t shownRicCount_ = 0;
  std::uint16_t profileCount_ = 0;
  int productionType_ = 0;
  std::uint16_t selfProgOption_ = 0;
};

}  // namespace k7
