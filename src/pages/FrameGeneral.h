#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "codeplug/Identity.h"
#include "codeplug/Version.h"
#include "pages/PageFrame.h"

namespace k7 {

// The General page: the pager type, the channel frequencies, the character set and Alert By
// Folder, which the other pages and the page tree take from it.
class TFrameGeneral : public TPageFrame {
  Q_OBJECT

 public:
  explicit TFrameGeneral(QWidget* parent = nullptr);

  // Also takes the identity of the codeplug just read, which is then no longer pending.
  void LoadFromCodeplug(const CodeplugFields& fields) override;
  void StoreToCodeplug(CodeplugFields& fields) override;
  // The build letter and version of the program that last wrote the codeplug, e.g. "R1.5.5".
  void ShowCodeplugVersion(const TWriterVersionTexts& versions);
  const QString& CodeplugVersionText() const { return versionText_; }

  // The frequency texts with the locale's separator, checked against the band: 1 or a code.
  int CollectFrequencies();
  int CollectOptions();

  std::uint16_t GetRicCount() const { return static_cast<std::uint16_t>(ricCount_); }
  int GetProductionType() const { return productionType_; }
  std::uint16_t GetCharacterSet() const { return characterSet_; }
  std::uint16_t GetDualFrequency() const { return static_cast<std::uint16_t>(dualFrequency_); }
  std::uint16_t GetAlertByFolder() const { return alertByFolder_; }
  std::uint16_t GetSpSupported() const { return spSupported_; }
  int GetOtaSupported() const { return otaSupported_; }
  // The identity taken at load, model byte without the dual-frequency bit; none when the
  // codeplug came without one.
  std::optional<TPagerIdentity> GetIdentity() const { return identity_; }

  void SetOtaProgramming(int value) { otaProgramming_ = value; }
  void SetSelfProgOption(std::uint16_t value) { selfProgOption_ = value; }
  void SetProfileCount(std::uint16_t value) { profileCount_ = value; }

 private:
  int productionType_ = 0;
  int dualFrequency_ = 0;
  int capcodeCountCode_ = 0;
  int ricCount_ = 0;
  int bandWidthOption_ = 0;
  int bandSplit_ = 0;
  int countryCode_ = 0;
  std::array<WideText, 2> frequencyTexts_;
  std::uint16_t characterSet_ = 0;
  std::uint16_t alertByFolder_ = 0;
  std::uint16_t spSupported_ = 0;
  int otaSupported_ = 0;
  std::uint16_t selfProgOptionLoaded_ = 0;
  std::optional<TPagerIdentity> identity_;
  QString versionText_;

  int otaProgramming_ = 0;
  std::uint16_t selfProgOption_ = 0;
  std::uint16_t profileCount_ = 0;
};

}  // namespace k7
