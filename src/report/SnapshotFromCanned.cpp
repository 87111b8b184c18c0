#include "pages/FrameCannedMsg.h"
#include "report/PageControls.h"
#include "report/SnapshotFillers.h"

namespace k7 {

void FillCannedSnapshot(TFrameCannedMsg& page, TCannedSnapshot& out) {
  out.version = {CaptionOf(&page, "lb_cpbFma_can_revsion_check1"),
                 CaptionOf(&page, "lb_cpbFma_can_revsion_check2")};
}

}  // namespace k7
