#pragma once

#include <cstdint>

#include "pages/PageFrame.h"
#include "pages/PageTypes.h"

namespace k7 {

// The Profile page: one of the 32 profiles at a time, and the active state of every profile,
// which the page tree shows as the check marks of its profile nodes.
class TFrameProfile : public TPageFrame {
  Q_OBJECT

 public:
  explicit TFrameProfile(QWidget* parent = nullptr);

  // Without Multi-Profile only the first active profile stays active.
  void LoadFromCodeplug(const CodeplugFields& fields) override;
  void StoreToCodeplug(CodeplugFields& fields) override;

  TProfilePromptTable GetProfilePrompts() const { return prompts_; }
  // Profile 1 becomes active when none is, and without Multi-Profile only the first active one
  // stays active; then the states are handed out.
  TProfileStates GetProfileStates();
  // The page tree's new state for profile index: without Multi-Profile every other profile
  // becomes inactive. 0 when that would leave no profile active (the profile stays active).
  int ApplyProfileCheck(const TProfileStates& states, int index);
  // Keeps the states within Multi-Profile and the number of enabled profiles.
  void LimitProfileStates(int multiProfile, int count);

  void SetMultiProfile(std::uint16_t value) { multiProfile_ = value; }
  void SetCharacterSet(std::uint16_t value) { characterSet_ = value; }
  void SetRicCount(std::uint16_t value) { ricCount_ = value; }
  void SetSelfProgOption(std::uint16_t value) { selfProgOption_ = value; }
  void SetProductionType(int value) { productionType_ = value; }
  void SetOtaProgramming(int value) { otaProgramming_ = value; }
  void SetProfileCount(int value) { profileCount_ = value; }
  // Self-programming RIC i := bit 2 of flag byte i.
  void SetSelfProgRics(const TRicFlags& flags);
  void SetSourcePrompts(const TSourcePromptTable& prompts) { sourcePrompts_ = prompts; }
  void SetFilledRics(const TFilledRicFlags& flags) { filledRics_ = flags; }
  void SetCapcodes(const TCapcodeTexts& texts) { capcodes_ = texts; }
  void SetActiveSources(const TActiveSourceMap& map) { activeSources_ = map; }

  std::uint16_t MultiProfile() const { return multiProfile_; }
  const TFilledRicFlags& FilledRics() const { return filledRics_; }
  const std::array<std::uint8_t, kRicTableSize>& SelfProgRics() const { return selfProgRics_; }

 private:
  // Only the first active profile among [first, last) stays active.
  void KeepFirstActive(int first, int last);
  // Each active profile in [first, last) whose number exceeds count becomes inactive; profile 1
  // becomes active when any did.
  void DropProfilesAbove(int first, int last, int count);
  bool SelfProgMenuOn() const;
  bool OtaProgrammingOn() const;

  TProfilePromptTable prompts_{};
  std::array<std::uint16_t, kProfilePromptCount> promptLengths_{};
  std::array<std::uint16_t, kProfilePromptCount> promptOffsets_{};
  TProfileStates states_{};
  ProfileSourceMap sourceSets_{};
  std::array<std::uint16_t, 27> weekCycles_{};
  std::array<std::uint16_t, 2 * kProfileCount> schedule_{};
  std::uint16_t spSupported_ = 0;
  int otaSupported_ = 0;
  std::uint16_t multiProfile_ = 0;

  std::uint16_t characterSet_ = 0;
  std::uint16_t ricCount_ = 0;
  std::uint16_t selfProgOption_ = 0;
  int productionType_ = 0;
  int otaProgramming_ = 0;
  int profileCount_ = 0;
  std::array<std::uint8_t, kRicTableSize> selfProgRics_{};
  TSourcePromptTable sourcePrompts_{};
  TFilledRicFlags filledRics_{};
  TCapcodeTexts capcodes_;
  TActiveSourceMap activeSources_{};
};

}  // namespace k7
