#include "pages/FrameProfile.h"

#include <algorithm>

#include "common/PageRules.h"

namespace k7 {
namespace {

constexpr int kProfiles = static_cast<int>(kProfileCount);

}  // namespace

TFrameProfile::TFrameProfile(QWidget* parent)
    : TPageFrame("FrameProfile1", "profile.l", true, parent) {}

void TFrameProfile::LoadFromCodeplug(const CodeplugFields& f) {
  schedule_ = f.cpwPsd_Profile_Schedule_On_Time;
  weekCycles_ = f.cpbPsd_Profile_Week_Cycle_Set;
  states_ = f.ProfileStates;
  sourceSets_ = f.cpbPsd_Profile_Source_Map;
  promptLengths_ = f.cpbZel_Profile_Prompt_Length;
  promptOffsets_ = f.cpbZel_Profile_Prompt_Offset;
  prompts_ = f.cpbZel_Profile_Prompt_Text;
  spSupported_ = f.SpSupported;
  multiProfile_ = f.cpfPfc_Multi_Profile_Active;
  otaSupported_ = f.OtaSupported;
  if (multiProfile_ == 0) KeepFirstActive(0, kProfiles);
}

void TFrameProfile::StoreToCodeplug(CodeplugFields& f) {
  f.cpwPsd_Profile_Schedule_On_Time = schedule_;
  f.cpbPsd_Profile_Week_Cycle_Set = weekCycles_;
  f.cpbPsd_Profile_Source_Map = sourceSets_;
  f.cpbZel_Profile_Prompt_Length = promptLengths_;
  f.cpbZel_Profile_Prompt_Offset = promptOffsets_;
  f.cpbZel_Profile_Prompt_Text = prompts_;
  f.ProfileStates = states_;
}

void TFrameProfile::KeepFirstActive(int first, int last) {
  bool seen = false;
  for (int p = first; p < last; ++p) {
    if (states_[p] != kProfileActive) continue;
    if (seen) states_[p] = 0;
    seen = true;
  }
}

void TFrameProfile::DropProfilesAbove(int first, int last, int count) {
  bool dropped = false;
  for (int p = first; p < last; ++p) {
    if (states_[p] == kProfileActive && p + 1 > count) {
      states_[p] = 0;
      dropped = true;
    }
  }
  if (dropped) states_[0] = kProfileActive;
}

bool TFrameProfile::SelfProgMenuOn() const {
  const int sp = GetSelfProgState(spSupported_, productionType_, selfProgOption_);
  return sp == 1 || sp == 17;
}

bool TFrameProfile::OtaProgrammingOn() const {
  const int ota =
      GetOtaState(otaSupported_, productionType_, selfProgOption_, otaProgramming_ == 1 ? 0 : 1);
  return ota == 0 || ota == 16;
}

TProfileStates TFrameProfile::GetProfileStates() {
  if (std::none_of(states_.begin(), states_.end(),
                   [](std::uint8_t s) { return s == kProfileActive; })) {
    states_[0] = kProfileActive;
  }
  if (multiProfile_ == 0) KeepFirstActive(0, kProfiles);
  return states_;
}

int TFrameProfile::ApplyProfileCheck(const TProfileStates& states, int index) {
  if (index < 0 || index >= kProfiles) return 0;
  if (multiProfile_ == 0) states_.fill(0);
  states_[index] = states[index];
  if (std::none_of(states_.begin(), states_.end(),
                   [](std::uint8_t s) { return s == kProfileActive; })) {
    states_[index] = kProfileActive;
    return 0;
  }
  return 1;
}

void TFrameProfile::LimitProfileStates(int multiProfile, int count) {
  if (productionType_ == kVivudEviv) {
    if (multiProfile == 0) {
      const auto first = std::find(states_.begin(), states_.begin() + 3, kProfileActive);
      const bool any = first != states_.begin() + 3;
      const auto keep = first - states_.begin();
      states_.fill(0);
      if (any) states_[keep] = kProfileActive;
    }
    DropProfilesAbove(0, OtaProgrammingOn() ? 2 : 3, count);
    return;
  }
  if (multiProfile == 0) KeepFirstActive(0, kProfiles);
  const bool otaOn = OtaProgrammingOn();
  const bool menuOn = SelfProgMenuOn();
  if (!otaOn && !menuOn) {
    DropProfilesAbove(0, kProfiles, count);
    return;
  }
  DropProfilesAbove(0, 30, count);
  // The slot reserved for the one special profile that is on.
  int reserved = -1;
  if (otaOn && !menuOn) reserved = 30;
  if (!otaOn && menuOn) reserved = 31;
  if (reserved >= 0 && states_[reserved] == kProfileActive && count < 31) {
    states_[reserved] = 0;
    states_[0] = kProfileActive;
  }
}

void TFrameProfile::SetSelfProgRics(const TRicFlags& flags) {
  for (std::size_t r = 0; r < kRicTableSize; ++r) {
    selfProgRics_[r] = (flags[r] & kRicFlagSelfProg) != 0 ? 1 : 0;
  }
}

}  // namespace k7
