/*
 * Copies the Rapid Call page's delimiter and alpha settings into a TRapidSnapshot, which
 * AddRapidRows prints in this same order, one row each.
 */
#include "pages/FrameRapid.h"
#include "report/PageControls.h"
#include "report/SnapshotFillers.h"

namespace k7 {

void FillRapidSnapshot(TFrameRapid& page, TRapidSnapshot& out) {
  // Switch rows keep the label's caption and the check box's state, and the report prints the
  // state as the on or off text.
  out.delimiterDisable = SwitchOf(&page, "lb_rcDelimterDisable", "ck_rcDelimterDisable");
  out.ricDelimiter = SettingOf(&page, "lb_rcRicDelimiter", "ed_rcRicDelimiter");
  out.ricDelimiterFrame = SettingOf(&page, "lb_rcRicDelimiterFrame", "ed_rcRicDelimiterFrame");
  out.delimiterF1 =
      SwitchOf(&page, "lb_cpbPsd_Rapid_Del_Capcode_F1", "ck_cpbPsd_Rapid_Del_Capcode_F1");
  out.delimiterF2 =
      SwitchOf(&page, "lb_cpbPsd_Rapid_Del_Capcode_F2", "ck_cpbPsd_Rapid_Del_Capcode_F2");
  out.alphaDisable = SwitchOf(&page, "lb_rcAlphaDisable", "ck_rcAlphaDisable");
  out.ricAlpha = SettingOf(&page, "lb_rcRicAlpha", "ed_rcRicAlpha");
  out.ricAlphaFrame = SettingOf(&page, "lb_rcRicAlphaFrame", "ed_rcRicAlphaFrame");
  out.alphaF1 = SwitchOf(&page, "lb_cpbPsd_Rapid_Alp_Capcode_F1", "ck_cpbPsd_Rapid_Alp_Capcode_F1");
  out.alphaF2 = SwitchOf(&page, "lb_cpbPsd_Rapid_Alp_Capcode_F2", "ck_cpbPsd_Rapid_Alp_Capcode_F2");
  // Drop patch number takes its caption from a group box rather than a label.
  out.dropPatchNumber = SettingOf(&page, "gb_cpwPsd_Rc_Addr_Drop_PatchNum_Index",
                                  "cb_cpwPsd_Rc_Addr_Drop_PatchNum_Index");
}

}  // namespace k7
