/*
 * Fills the two profile snapshots: the option page's enabled-count list and multi-profile setting,
 * and the profile page's names, states and per-profile sources, which AddProfileRows reads.
 */
#include <algorithm>

#include "pages/FrameProfile.h"
#include "pages/FrameProfileEnable.h"
#include "report/PageControls.h"
#include "report/SnapshotFillers.h"

namespace k7 {

void FillProfileOptionSnapshot(TFrameProfileEnable& page, TProfileOptionSnapshot& out) {
  out.enabledCount = SettingOf(&page, "lb_enableProfile1", "cb_cplPsd_Profile_Enable");
  // The index, not its text, decides how many profile blocks the report prints: index + 1, clamped
  // to 0..32.
  out.enabledCountIndex = SelectedIndexOf(&page, "cb_cplPsd_Profile_Enable");
  out.multiProfileCaption = CaptionOf(&page, "lb_cpfPfc_Multi_Profile_Active");
  out.multiProfileItems = ItemsOf(&page, "cb_cpfPfc_Multi_Profile_Active");
  out.multiProfile = page.GetMultiProfile();
}

void FillProfileSnapshot(TFrameProfile& page, TProfileSnapshot& out) {
  const TProfilePrintValues profiles = page.GetPrintProfiles();
  std::copy(profiles.prompts.begin(), profiles.prompts.end(), out.prompts.begin());
  std::copy(profiles.states.begin(), profiles.states.end(), out.states.begin());
  // Sources are read for all 32 profiles, enabled or not.
  for (std::size_t p = 0; p < kReportProfiles; ++p) {
    page.GetPrintSources(static_cast<int>(p), out.sources[p]);
  }
  out.treeHeader = HeaderTextOf(&page, "profileTree32");
}

}  // namespace k7
