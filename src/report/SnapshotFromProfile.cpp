#include "pages/FrameProfile.h"
#include "pages/FrameProfileEnable.h"
#include "report/PageControls.h"
#include "report/SnapshotFillers.h"

namespace k7 {

void FillProfileOptionSnapshot(TFrameProfileEnable& page, TProfileOptionSnapshot& out) {
  out.enabledCount = SettingOf(&page, "lb_enableProfile1", "cb_cplPsd_Profile_Enable");
  out.enabledCountIndex = SelectedIndexOf(&page, "cb_cplPsd_Profile_Enable");
  out.multiProfileCaption = CaptionOf(&page, "lb_cpfPfc_Multi_Profile_Active");
  out.multiProfileItems = ItemsOf(&page, "cb_cpfPfc_Multi_Profile_Active");
  out.multiProfile = page.GetMultiProfile();
}

void FillProfileSnapshot(TFrameProfile& page, TProfileSnapshot& out) {
  out.treeHeader = HeaderTextOf(&page, "profileTree32");
}

}  // namespace k7
