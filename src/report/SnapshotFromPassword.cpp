/*
 * Copies the Password / OTA page's controls, looked up by name, into a TPasswordSnapshot that
 * AddPasswordRows later lays out without touching the page. Where a row takes two names, the first
 * gives the caption and the second the value. One name given twice is a radio group or button that
 * supplies both.
 */
#include "pages/FramePwd.h"
#include "report/PageControls.h"
#include "report/SnapshotFillers.h"

namespace k7 {

void FillPasswordSnapshot(TFramePwd& page, TPasswordSnapshot& out) {
  out.security = SettingOf(&page, "rg_cpbDlc_security", "rg_cpbDlc_security");
  out.programmingPassword = SettingOf(&page, "gb_cpbDlc_Password", "ed_cpbDlc_Password");
  out.otaProgrammingCaption = CaptionOf(&page, "rg_cpfFma_Rf_Programming_Disabled");
  // Both OTA radio buttons are kept with their checked state, and the report prints the caption of
  // whichever one is on.
  out.otaDisable =
      SwitchOf(&page, "rb_cpfFma_Rf_Programming_Disable", "rb_cpfFma_Rf_Programming_Disable");
  out.otaEnable =
      SwitchOf(&page, "rb_cpfFma_Rf_Programming_Enable", "rb_cpfFma_Rf_Programming_Enable");
  out.otaPassword = SettingOf(&page, "gb_otaPassword", "ed_otaPassword");
  out.silentProgram =
      SettingOf(&page, "rg_cpfFma_Rf_Silent_Program", "rg_cpfFma_Rf_Silent_Program");
  out.readPasswordEnable =
      SettingOf(&page, "lb_cpfPfc_Rd_Msg_Pswd_Enable", "cb_cpfPfc_Rd_Msg_Pswd_Enable");
  out.readPasswordUserChange =
      SettingOf(&page, "lb_cpbPfc_Rd_Msg_Pswd_User_Change", "cb_cpbPfc_Rd_Msg_Pswd_User_Change");
  out.adminPassword = SettingOf(&page, "lb_cpwFc_Password_LRUD", "ed_cpbPfc_Rd_Msg_Super_Pswd");
  out.ownerPassword = SettingOf(&page, "lb_cpwPfc_Rd_Msg_Ower_Pswd", "ed_cpwPfc_Rd_Msg_Ower_Pswd");
  out.validDurationCaption = CaptionOf(&page, "lb_cpwPfc_Rd_Msg_Valid_Duration");
  out.validHours = ValueOf(&page, "ed_cpwPfc_Rd_Msg_Valid_Duration_h");
  out.validMinutes = ValueOf(&page, "ed_cpwPfc_Rd_Msg_Valid_Duration_m");
  out.validSeconds = ValueOf(&page, "ed_cpwPfc_Rd_Msg_Valid_Duration_s");
}

}  // namespace k7
