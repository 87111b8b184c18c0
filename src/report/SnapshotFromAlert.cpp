/*
 * Fills the alert section of the report from the alert page. Its switches come from the page's own
 * print export. Every other row pairs a label's caption with a control's value, both looked up by
 * design name.
 */
#include "pages/FrameAlert.h"
#include "report/PageControls.h"
#include "report/SnapshotFillers.h"

namespace k7 {

void FillAlertSnapshot(TFrameAlert& page, TAlertSnapshot& out) {
  out.switches = page.GetPrintSwitches();
  // Label and control names are given in full because they do not always share a suffix, for
  // example lb_Vibrator_Alert_Delay with cb_cpfMpc_Vibrator_Alert_Delay. A name the page lacks
  // leaves that half of the row empty.
  out.alertDuration = SettingOf(&page, "lb_cpbMpc_Alert_Duration", "cb_cpbMpc_Alert_Duration");
  out.vibratorAlertDelay =
      SettingOf(&page, "lb_Vibrator_Alert_Delay", "cb_cpfMpc_Vibrator_Alert_Delay");
  out.outOfRange = SettingOf(&page, "lb_cpfMpc_Out_Of_Range", "cb_cpfMpc_Out_Of_Range");
  out.outOfRangeTime =
      SettingOf(&page, "lb_cpbPsd_Out_Of_Range_Time", "cb_cpbPsd_Out_Of_Range_Time");
  out.outOfRangeTimeout =
      SettingOf(&page, "lb_cpbUif_Out_Of_Range_Timeout", "cb_cpbUif_Out_Of_Range_Timeout");
  out.priorityAlertPattern = SettingOf(&page, "lb_cpwMpc_Priority_Alert_pattern_index",
                                       "cb_cpwMpc_Priority_Alert_pattern_index");
  // A radio group gives both halves of the row: its caption is the label, and its checked item is
  // the value, which is empty when no item is checked.
  out.alertMode = SettingOf(&page, "rg_cpfMpc_Alert_mode", "rg_cpfMpc_Alert_mode");
  out.vibrateInterval =
      SettingOf(&page, "rg_cpfMpc_Vibrate_Interval", "rg_cpfMpc_Vibrate_Interval");
  out.alertVolume = SettingOf(&page, "rg_cpfMpc_Alert_Volume", "rg_cpfMpc_Alert_Volume");
  out.priorityLeadCode = SettingOf(&page, "lb_cpbPsd_Dynamic_Priority_Alert_Leadcode",
                                   "ed_cpbPsd_Dynamic_Priority_Alert_Leadcode");
  out.reminderAlert = SettingOf(&page, "rg_cpfPsd_Reminder_Alert", "rg_cpfPsd_Reminder_Alert");
  out.reminderInterval =
      SettingOf(&page, "lb_cpbPsd_Reminder_Alert_interval", "cb_cpbPsd_Reminder_Alert_interval");
  out.reminderTimeout =
      SettingOf(&page, "lb_cpbPfc_Reminder_Timeout_Period", "cb_cpbPfc_Reminder_Timeout_Period");
  out.reminderPattern =
      SettingOf(&page, "lb_reminder_alert_pattern", "cb_cpbPsd_Reminder_Alert_pattern_index");
  out.racAlertDuration =
      SettingOf(&page, "lb_cpbMpc_Rac_Alert_Duration", "cb_cpbMpc_Rac_Alert_Duration");
}

}  // namespace k7
