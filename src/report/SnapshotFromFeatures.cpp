/*
 * Fills the features section from the features page. The menu options and feature switches come
 * from the page's print exports, and the menu header from the header of vst1. The rest are label
 * and control pairs whose names share one suffix and are built by the Setting and Switch helpers.
 * The two radio groups give both halves of their own rows.
 */
#include <string>

#include "pages/FrameFeature.h"
#include "report/PageControls.h"
#include "report/SnapshotFillers.h"

namespace k7 {
namespace {

// Label lb_X and its value control: "cb_", "ed_" or "cs_" + X.
TReportText Setting(TFrameFeature& page, const char* prefix, const std::string& name) {
  // Builds both names from one suffix: Setting(page, "cs_", "X") reads the caption of lb_X and the
  // value of cs_X. The prefix is only the value control's name prefix.
  return SettingOf(&page, ("lb_" + name).c_str(), (prefix + name).c_str());
}

// The same for an on/off row: the caption of lb_X and the checked state of ck_X.
TReportSwitch Switch(TFrameFeature& page, const std::string& name) {
  return SwitchOf(&page, ("lb_" + name).c_str(), ("ck_" + name).c_str());
}

}  // namespace

void FillFeaturesSnapshot(TFrameFeature& page, TFeaturesSnapshot& out) {
  out.menuOptions = page.GetPrintMenuOptions();
  out.switches = page.GetPrintFeatureSwitches();
  out.menuHeader = HeaderTextOf(&page, "vst1");
  // The standby prompt boxes are numbered from 1, so index 0 reads ck_cpfUif_Show_Standby_Prompt1.
  // The array's size sets how many boxes are read, and a box the page lacks reads as unchecked.
  for (std::size_t i = 0; i < out.standbyPromptShown.size(); ++i) {
    out.standbyPromptShown[i] =
        IsCheckedOn(&page, ("ck_cpfUif_Show_Standby_Prompt" + std::to_string(i + 1)).c_str());
  }
  out.normalBacklight = Setting(page, "cb_", "cpfBlc_Normal_Backlight");
  out.backlightOpControl = Setting(page, "cb_", "cpbUif_Backlight_Op_Control_Flag");
  out.backlightFlash = Setting(page, "cb_", "cpbBlc_Backlight_Flash_Enable");
  out.maxMsgsInFolder = Setting(page, "cb_", "cpbFma_Max_Msgs_In_Folder");
  out.optimalContrast = Setting(page, "cb_", "cpbDis_Optimal_Contrast");
  out.displayFormat = Setting(page, "cb_", "cpfDis_Display_Format");
  out.normalBacklightDuty = Setting(page, "cb_", "cpbBlc_Normal_Backlight_Duty");
  out.savedWindowTimeout = Setting(page, "cb_", "cpbUif_Saved_Window_Timeout");
  out.stateTimeout = Setting(page, "cb_", "cpbUif_State_Timeout");
  out.toolbarPromptTimeout = Setting(page, "cb_", "cpbUif_Toolbar_Prompt_Timeout");
  out.ledRedCycle = Setting(page, "cb_", "cpbIlc_Indicator_Led_Red_Cycle");
  out.ledGreenCycle = Setting(page, "cb_", "cpbIlc_Indicator_Led_Green_Cycle");
  out.endOfMessageChar = Setting(page, "ed_", "cpbPsd_Fma_Rmm_Eot_Char");
  out.uiOperationMode = Setting(page, "cb_", "cpbUif_UI_Operation_Mode");
  out.keyLockEnable = Setting(page, "cb_", "cpbUif_Key_Lock_Enable");
  out.autoKeyLockTime = Setting(page, "cs_", "cpbUif_Auto_Key_Lock_Time");
  out.readMsgStateTimeout = Setting(page, "cs_", "cpbUif_Read_Msg_State_Timeout");
  out.duplication = Switch(page, "cpfFma_Rmm_duplication");
  out.duplicationRecorrect = Switch(page, "cpfFma_Duplication_Recorrect");
  out.seqLockoutPeriod = Setting(page, "cs_", "cpbFma_Seq_Lockout_Period");
  out.repeatAllowErrorChars = Setting(page, "cb_", "cpbFma_Repeat_Allow_Error_CharNum");
  out.repeatAllowMatchChars = Setting(page, "cs_", "cpwFma_Repeat_Allow_Match_CharNum");
  out.onOffDutyOption = Switch(page, "cpfUif_On_Off_Duty_Option");
  out.alertSettingOption = Switch(page, "cpfUif_Alert_Setting_Option");
  out.selfProgOption = Switch(page, "cpfUif_Self_Prgm_Option");
  out.relayOnByCapcode = Switch(page, "cpbDlc_Relay_On_By_Capcode");
  out.relayAutoOffTimeout = Setting(page, "cs_", "cpbDlc_Relay_Auto_Off_Timeout");
  // A radio group is passed as both label and control: the group's caption names the row, and its
  // checked item is the value.
  out.addressDecodeErrors = SettingOf(&page, "rg_cpbPsd_Addr_Dec_Err", "rg_cpbPsd_Addr_Dec_Err");
  out.dataDecodeErrors = SettingOf(&page, "rg_cpbPsd_Data_Dec_Err", "rg_cpbPsd_Data_Dec_Err");
}

}  // namespace k7
