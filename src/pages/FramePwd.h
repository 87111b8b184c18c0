#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "pages/PageFrame.h"

class QLineEdit;

namespace k7 {

class TBoundControls;
class TRadioGroup;

// The Password / OTA page: programming security, over-the-air programming and message
// passwords. Whether OTA programming is on goes from here to other pages and the page tree.
class TFramePwd : public TPageFrame {
  Q_OBJECT

 public:
  explicit TFramePwd(QWidget* parent = nullptr);
  ~TFramePwd() override;

  void LoadFromCodeplug(const CodeplugFields& fields) override;
  void StoreToCodeplug(CodeplugFields& fields) override;
  void ShowSettings() override;
  void InitPage() override;

  // The collect steps of the page check, in the order the window runs them.
  void CollectProgrammingPassword();
  void CollectOtaSettings();
  void CollectEncryptionKey();
  // The password time-out; one the pager cannot take becomes 12 hours and is reported (-51).
  void CollectMessagePassword();
  // 1, or -54 / -55 (reported here) with the held password unchanged.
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
  void ShowTimeout();
  // Either OTA button: the page's value follows it and the page tree is rebuilt for it.
  void OtaProgrammingClick();
  void PadOtaPassword();
  void PadEncryptionKey();

  std::unique_ptr<TBoundControls> bound_;
  TRadioGroup* rg_otaProgramming_;
  QLineEdit* ed_password_;
  QLineEdit* ed_otaPassword_;
  QLineEdit* ed_aesKey_;
  QLineEdit* ed_admin_;
  QLineEdit* ed_owner_;
  QLineEdit* ed_hours_;
  QLineEdit* ed_minutes_;
  QLineEdit* ed_seconds_;

  TextBytes<kPasswordLength + 1> password_{};
  TextBytes<kPasswordLength + 1> otaPassword_{};
  TextBytes<kAesKeyLength + 1> aesKey_{};
  int otaProgramming_ = 0;
  std::uint16_t timeout_ = 0;
  std::uint32_t adminValue_ = 0;
  std::string adminText_;
  std::uint16_t ownerValue_ = 0;
  std::uint16_t ownerLength_ = 0;
  std::string ownerText_;
  std::uint16_t spSupported_ = 0;
  std::uint16_t otaSupported_ = 0;

  std::uint16_t ricCount_ = 0;
  std::uint16_t shownRicCount_ = 0;
  std::uint16_t profileCount_ = 0;
  int productionType_ = 0;
  std::uint16_t selfProgOption_ = 0;
};

}  // namespace k7
