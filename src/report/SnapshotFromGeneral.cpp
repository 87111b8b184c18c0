/*
 * Fills the general section from the general page. The options come from the page's print export,
 * and the rest are caption and value pairs looked up by design name.
 */
#include "pages/FrameGeneral.h"
#include "report/PageControls.h"
#include "report/SnapshotFillers.h"

namespace k7 {

void FillGeneralSnapshot(TFrameGeneral& page, TGeneralSnapshot& out) {
  out.options = page.GetPrintOptions();
  // The pager type row pairs two label captions, not a label and a control value.
  out.pagerType = {CaptionOf(&page, "info_label1"), CaptionOf(&page, "info_label4")};
  out.serialNumber = SettingOf(&page, "lb_cpbPager_Serial_Number", "ed_cpbPager_Serial_Number");
  out.customerSerialNumber = SettingOf(&page, "lb_cpbCns_Customer_Serial_Number_Str",
                                       "ed_cpbCns_Customer_Serial_Number_Str");
  out.codingFormat = SettingOf(&page, "lb_codingFormat", "cb_codingFormat");
  out.frequencyCount = SettingOf(&page, "lb_cpbPsd_Support_FreqCnt", "cb_cpbPsd_Support_FreqCnt");
  out.dataInverse = SwitchOf(&page, "lb_cpfPsd_Data_Inverse", "ck_cpfPsd_Data_Inverse");
  out.alertByFolder =
      SwitchOf(&page, "lb_cpfFma_Pfc_Mpc_Alert_By_Folder", "ck_cpfFma_Pfc_Mpc_Alert_By_Folder");
  // The frequency rows take their label from a group box's caption.
  out.frequency1 = SettingOf(&page, "gb_frequency", "ed_frequency");
  out.frequency2 = SettingOf(&page, "gb_frequency2", "ed_frequency2");
}

}  // namespace k7
