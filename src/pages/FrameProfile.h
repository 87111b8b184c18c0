#pragma once

#include <array>
#include <cstdint>

#include "common/PageRules.h"
#include "pages/PageFrame.h"
#include "pages/core/PageTypes.h"
#include "pages/core/PrintExports.h"
#include "pages/core/ProfileRules.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTreeWidget;

namespace k7 {

// The Profile page: one of the 32 profiles at a time (its prompt, the message sources valid in
// it and its hidden weekly schedule), and the active state of every profile, which the page tree
// shows as the check marks of its profile nodes.
class TFrameProfile : public TPageFrame {
  Q_OBJECT

 public:
  explicit TFrameProfile(QWidget* parent = nullptr);

  // Without Multi-Profile only the first active profile stays active.
  void LoadFromCodeplug(const CodeplugFields& fields) override;
  // The lapse rules, then the page's values; only the 27 week words the image has go back.
  void StoreToCodeplug(CodeplugFields& fields) override;
  // The reached trees, then the profile the page key names.
  void ShowSettings() override;
  // The reached trees; the schedule stays hidden.
  void InitPage() override;

  // The trees' nodes, once the language lines are there.
  void BuildTrees();
  // The first tree follows a model chosen on the General page (64 nodes on Vivud Eviv).
  void RebuildSourceTree(int productionType);

  // Select All applies to the trees only once it was checked after the page was last shown.
  void ClearSelectAllLatch();

  // The shown profile's values into the page; the window calls them in this order.
  void CollectPrompt(int profile);
  void CollectSources(int profile);
  void CollectWeekDays(int profile);
  void CollectScheduleTime(int profile);

  TProfilePromptTable GetProfilePrompts() const { return prompts_; }
  // Profile 1 becomes active when none is, and without Multi-Profile only the first active one
  // stays active; then the states are handed out.
  TProfileStates GetProfileStates();
  // The page tree's new state for profile index: without Multi-Profile every other profile
  // becomes inactive. 0 when that would leave no profile active (the profile stays active).
  int ApplyProfileCheck(const TProfileStates& states, int index);
  // Keeps the states within Multi-Profile and the number of enabled profiles.
  void LimitProfileStates(int multiProfile, int count);

  // For the report: prompts, states and schedule words.
  TProfilePrintValues GetPrintProfiles() const;
  // For the report: the states of source 128t + j in tree t (2 = a source of the profile) for
  // every tree the RIC count reaches; the other trees' entries stay as given.
  void GetPrintSources(int profile, TReportProfileSources& sources) const;

  void SetMultiProfile(std::uint16_t value) { multiProfile_ = value; }
  void SetCharacterSet(std::uint16_t value) { characterSet_ = value; }
  void SetRicCount(std::uint16_t value) { ricCount_ = value; }
  void SetSelfProgOption(std::uint16_t value) { reservation_.selfProgOption = value; }
  void SetProductionType(int value) { reservation_.productionType = value; }
  void SetOtaProgramming(int value) { reservation_.otaProgramming = value; }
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
  void BuildPromptGroup(QWidget* panel);
  void BuildScheduleGroup(QWidget* panel);
  void AddTreeNodes(int tree, int count);
  void ShowReachedTrees();
  void ShowProfile();
  void ShowPrompt(int profile);
  void FillTrees(int profile);
  void ApplyNodeRules(int profile);
  void NoteReservations();
  void ApplyLapseRules();
  // The OTA profile loses its active state and its sources, the self-programming profile only
  // its active state.
  void ApplyOtaLapse();
  void ApplySelfProgLapse();
  void ClearSelectAll();
  void TntCheckBox1Click();

  // Only the first active profile among [first, last) stays active.
  void KeepFirstActive(int first, int last);
  // Each active profile in [first, last) whose number exceeds count becomes inactive; profile 1
  // becomes active when any did.
  void DropProfilesAbove(int first, int last, int count);

  // Controls.
  QGroupBox* lb_profilePrompt_label_;
  QLabel* lb_profilePrompt_;
  QLineEdit* ed_profilePrompt_;
  std::array<QTreeWidget*, kSourceTreeCount> trees_{};
  QCheckBox* TntCheckBox1_;
  QLabel* lb_profileTree32_select_all_;
  QCheckBox* TntCheckBox2_;
  QGroupBox* gb_profileSchedule_;
  QCheckBox* ck_enableSchedule_;
  QLabel* lb_enableSchedule_;
  QLabel* lb_onTime_;
  TSpinEdit* cs_hour_;
  TSpinEdit* cs_minute_;
  std::array<QCheckBox*, 7> ck_weekDays_{};
  QCheckBox* ck_byUser_;
  QLabel* lb_byUser_;

  // The page's values.
  TProfilePromptTable prompts_{};
  std::array<std::uint16_t, kProfilePromptCount> promptLengths_{};
  std::array<std::uint16_t, kProfilePromptCount> promptOffsets_{};
  TProfileStates states_{};
  ProfileSourceMap sourceSets_{};
  // One word per profile; the image has words for profiles 1 to 27 only.
  std::array<std::uint16_t, kProfileCount> weekCycles_{};
  std::array<std::uint16_t, 2 * kProfileCount> schedule_{};
  std::uint16_t multiProfile_ = 0;
  TProfileReservation reservation_;
  std::uint16_t characterSet_ = 0;
  std::uint16_t ricCount_ = 0;
  int profileCount_ = 0;
  std::array<std::uint8_t, kRicTableSize> selfProgRics_{};
  TSourcePromptTable sourcePrompts_{};
  TFilledRicFlags filledRics_{};
  TCapcodeTexts capcodes_;
  TActiveSourceMap activeSources_{};
  TReservedSlotMemory seen_;
};

}  // namespace k7
