#include "pages/FrameCannedMsg.h"
#include "report/PageControls.h"
#include "report/SnapshotFillers.h"

namespace k7 {

void FillCannedSnapshot(TFrameCannedMsg& page, TCannedSnapshot& out) {
  out.version = {CaptionOf(&page, "lb_cpbFma_can_revsion_check1"),
                 CaptionOf(&page, "lb_cpbFma_can_revsion_check2")};
  // The grid's first column holds the messages; its header and row numbers are not cells.
  out.messages = ColumnTextsOf(&page, "TntStringGrid1", 0);
}

}  // namespace k7
