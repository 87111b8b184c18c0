#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "common/Text.h"
#include "pages/core/PrintExports.h"

// What the print report reads from the pages of one codeplug window, as plain values. The report
// never looks at a page itself: the print window fills one snapshot from the pages (a small
// filler per page) and the report sections are built from the snapshot alone, so they can be
// tested without windows. A page that is not there yet leaves its part at the defaults below.
//
// Texts are wide as the page shows them, with these exceptions: capcode texts, source, profile
// and standby prompts are handed out by the pages as 8-bit text (the fixed code page) and stay
// 8-bit here; the report widens them. Passwords are given as typed; the report masks them.
// A page's print export may simply return the member type named in its comment.
namespace k7 {

inline constexpr std::size_t kReportProfiles = 32;
inline constexpr std::size_t kReportSectionCount = 10;

// A setting row: the caption of its label (or group box, or radio group) and the text of its
// value: an edit's text, a spin edit's text, a value label's caption, the selected item of a
// list or the checked item of a radio group (empty when nothing is selected).
struct TReportText {
  WideText caption;
  WideText value;
};

// The items of a list, in list order, for values the report looks up by index.
using TReportItems = std::vector<WideText>;

// --- General page (FrameGeneral1) ---

struct TGeneralSnapshot {
  TGeneralPrintOptions options;
  TReportText pagerType;             // info_label1 / caption of info_label4
  TReportText serialNumber;          // lb_cpbPager_Serial_Number / ed_cpbPager_Serial_Number
  TReportText customerSerialNumber;  // lb_ / ed_cpbCns_Customer_Serial_Number_Str
  TReportText codingFormat;          // lb_codingFormat / text of cb_codingFormat
  TReportText frequencyCount;        // lb_ / text of cb_cpbPsd_Support_FreqCnt
  TReportSwitch dataInverse;         // lb_ / ck_cpfPsd_Data_Inverse
  TReportSwitch alertByFolder;       // lb_ / ck_cpfFma_Pfc_Mpc_Alert_By_Folder
  TReportText frequency1;            // title of gb_frequency / ed_frequency
  TReportText frequency2;            // title of gb_frequency2 / ed_frequency2
};

// --- Code page (FrameRic1) ---

struct TCodeSnapshot {
  TPrintRics rics;
  // Captions of the labels over the RIC table's columns.
  WideText encryptionCaption;    // lb_cpbMdc_Encryption_Ric
  WideText f1Caption;            // lb_cpbPsd_Capcode_F1
  WideText f2Caption;            // lb_cpbPsd_Capcode_F2
  WideText sourcePromptCaption;  // lb_sourcePrompt
  WideText functionTypeCaption;  // lb_functionType
  WideText folderCaption;        // lb_cpbPsd_Fma_Msg_Info_Tbl_folder
  WideText priorityCaption;      // lb_priority
  WideText escalatingCaption;    // lb_escalating
  WideText fixAlertCaption;      // lb_fixAlert
  WideText interruptVibCaption;  // lb_interruptVib
  WideText alertModeCaption;     // lb_alertMode
  WideText alertPatternCaption;  // lb_alertPattern
  WideText backlightCaption;     // lb_pagingBacklight
  WideText networkIdCaption;     // lb_cpbFma_OOR_Act_Source_Index
  // Items of the function lists; index k is function k (A-D).
  TReportItems functionItems;                              // cb_function00
  std::array<TReportItems, kReportFunctions> folderItems;  // cb_cpbPsd_Fma_Msg_Info_Tbl_folder1..4
  std::array<TReportItems, kReportFunctions> alertModeItems;     // cb_alertMode1..4
  std::array<TReportItems, kReportFunctions> alertPatternItems;  // cb_alertPattern1..4
  // cb_cpbMpc_Message_Paging_backlight00..03
  std::array<TReportItems, kReportFunctions> backlightItems;
};

// --- Folder page (FrameFolder1) ---

struct TFolderSnapshot {
  TReportFolders folders;
  WideText folderCaption;          // lb_folder
  WideText promptCaption;          // lb_folderPrompt
  WideText priorityCaption;        // lb_folder_priority
  WideText escalatingCaption;      // lb_folder_escalating
  WideText fixAlertCaption;        // lb_folder_fixAlert
  WideText interruptVibCaption;    // lb_folder_interruptVib
  WideText alertModeCaption;       // lb_folder_alertMode
  WideText alertPatternCaption;    // lb_folder_alertPattern
  WideText backlightCaption;       // lb_folder_pagingBacklight
  TReportItems alertModeItems;     // cb_alertMode1
  TReportItems alertPatternItems;  // cb_alertPattern1
  TReportItems backlightItems;     // cb_cpbMpc_Message_Paging_backlight0
};

// --- Profile Option page (FrameProfileEnable1) ---

struct TProfileOptionSnapshot {
  TReportText enabledCount;        // lb_enableProfile1 / selected item of cb_cplPsd_Profile_Enable
  int enabledCountIndex = 0;       // that list's item index (enabled profiles - 1); -1: none
  WideText multiProfileCaption;    // lb_cpfPfc_Multi_Profile_Active
  TReportItems multiProfileItems;  // cb_cpfPfc_Multi_Profile_Active
  std::uint16_t multiProfile = 0;  // TFrameProfileEnable::GetMultiProfile: 0 Off, 1 On
};

// --- Profile page (FrameProfile1) ---

struct TProfileSnapshot {
  std::array<std::string, kReportProfiles> prompts;    // GetPrintProfiles: 8-bit profile names
  std::array<std::uint8_t, kReportProfiles> states{};  // GetPrintProfiles: 2 = active
  std::array<TReportProfileSources, kReportProfiles> sources{};  // GetPrintSources(p)
  WideText treeHeader;  // the text of column 0 of profileTree32's header
};

// --- Alert page (FrameAlert1) ---

struct TAlertSnapshot {
  TReportText alertDuration;         // lb_ / cb_cpbMpc_Alert_Duration
  TReportText vibratorAlertDelay;    // lb_Vibrator_Alert_Delay / cb_cpfMpc_Vibrator_Alert_Delay
  TReportText outOfRange;            // lb_ / cb_cpfMpc_Out_Of_Range
  TReportText outOfRangeTime;        // lb_ / cb_cpbPsd_Out_Of_Range_Time
  TReportText outOfRangeTimeout;     // lb_ / cb_cpbUif_Out_Of_Range_Timeout
  TReportText priorityAlertPattern;  // lb_ / cb_cpwMpc_Priority_Alert_pattern_index
  TReportText alertMode;             // radio group rg_cpfMpc_Alert_mode
  TReportText vibrateInterval;       // radio group rg_cpfMpc_Vibrate_Interval
  TReportText alertVolume;           // radio group rg_cpfMpc_Alert_Volume
  TReportText priorityLeadCode;      // lb_ / ed_cpbPsd_Dynamic_Priority_Alert_Leadcode
  TReportText reminderAlert;         // radio group rg_cpfPsd_Reminder_Alert
  TReportText reminderInterval;      // lb_ / cb_cpbPsd_Reminder_Alert_interval
  TReportText reminderTimeout;       // lb_ / cb_cpbPfc_Reminder_Timeout_Period
  TReportText
      reminderPattern;  // lb_reminder_alert_pattern / cb_cpbPsd_Reminder_Alert_pattern_index
  TReportText racAlertDuration;           // lb_ / cb_cpbMpc_Rac_Alert_Duration
  std::array<TReportSwitch, 6> switches;  // TFrameAlert::GetPrintSwitches: the nodes of alert_vst
};

// --- Password / OTA page (FramePwd1) ---

struct TPasswordSnapshot {
  TReportText security;             // radio group rg_cpbDlc_security
  TReportText programmingPassword;  // group box gb_cpbDlc_Password / ed_cpbDlc_Password
  WideText otaProgrammingCaption;   // group box rg_cpfFma_Rf_Programming_Disabled
  TReportSwitch otaDisable;   // radio button rb_cpfFma_Rf_Programming_Disable: caption, checked
  TReportSwitch otaEnable;    // radio button rb_cpfFma_Rf_Programming_Enable
  TReportText otaPassword;    // group box gb_otaPassword / ed_otaPassword
  TReportText silentProgram;  // radio group rg_cpfFma_Rf_Silent_Program
  TReportText readPasswordEnable;      // lb_ / cb_cpfPfc_Rd_Msg_Pswd_Enable
  TReportText readPasswordUserChange;  // lb_ / cb_cpbPfc_Rd_Msg_Pswd_User_Change
  TReportText adminPassword;           // lb_cpwFc_Password_LRUD / ed_cpbPfc_Rd_Msg_Super_Pswd
  TReportText ownerPassword;           // lb_ / ed_cpwPfc_Rd_Msg_Ower_Pswd
  WideText validDurationCaption;       // lb_cpwPfc_Rd_Msg_Valid_Duration
  WideText validHours;                 // ed_cpwPfc_Rd_Msg_Valid_Duration_h
  WideText validMinutes;               // ed_cpwPfc_Rd_Msg_Valid_Duration_m
  WideText validSeconds;               // ed_cpwPfc_Rd_Msg_Valid_Duration_s
};

// --- Features page (FrameFeature1) ---

struct TFeaturesSnapshot {
  TReportMenuOptions menuOptions;
  std::array<TReportSwitch, 17> switches;    // TFrameFeature::GetPrintFeatureSwitches: list vst2
  WideText menuHeader;                       // the text of column 0 of vst1's header
  std::array<bool, 3> standbyPromptShown{};  // ck_cpfUif_Show_Standby_Prompt1..3
  // Label lb_X with the selected item of cb_X, the text of ed_X / cs_X, or on/off of ck_X.
  TReportText normalBacklight;         // cb_cpfBlc_Normal_Backlight
  TReportText backlightOpControl;      // cb_cpbUif_Backlight_Op_Control_Flag
  TReportText backlightFlash;          // cb_cpbBlc_Backlight_Flash_Enable
  TReportText maxMsgsInFolder;         // cb_cpbFma_Max_Msgs_In_Folder
  TReportText optimalContrast;         // cb_cpbDis_Optimal_Contrast
  TReportText displayFormat;           // cb_cpfDis_Display_Format
  TReportText normalBacklightDuty;     // cb_cpbBlc_Normal_Backlight_Duty
  TReportText savedWindowTimeout;      // cb_cpbUif_Saved_Window_Timeout
  TReportText stateTimeout;            // cb_cpbUif_State_Timeout
  TReportText toolbarPromptTimeout;    // cb_cpbUif_Toolbar_Prompt_Timeout
  TReportText ledRedCycle;             // cb_cpbIlc_Indicator_Led_Red_Cycle
  TReportText ledGreenCycle;           // cb_cpbIlc_Indicator_Led_Green_Cycle
  TReportText endOfMessageChar;        // ed_cpbPsd_Fma_Rmm_Eot_Char
  TReportText uiOperationMode;         // cb_cpbUif_UI_Operation_Mode
  TReportText keyLockEnable;           // cb_cpbUif_Key_Lock_Enable
  TReportText autoKeyLockTime;         // cs_cpbUif_Auto_Key_Lock_Time
  TReportText readMsgStateTimeout;     // cs_cpbUif_Read_Msg_State_Timeout
  TReportSwitch duplication;           // ck_cpfFma_Rmm_duplication
  TReportSwitch duplicationRecorrect;  // ck_cpfFma_Duplication_Recorrect
  TReportText seqLockoutPeriod;        // cs_cpbFma_Seq_Lockout_Period
  TReportText repeatAllowErrorChars;   // cb_cpbFma_Repeat_Allow_Error_CharNum
  TReportText repeatAllowMatchChars;   // cs_cpwFma_Repeat_Allow_Match_CharNum
  TReportSwitch onOffDutyOption;       // ck_cpfUif_On_Off_Duty_Option
  TReportSwitch alertSettingOption;    // ck_cpfUif_Alert_Setting_Option
  TReportSwitch selfProgOption;        // ck_cpfUif_Self_Prgm_Option
  TReportSwitch relayOnByCapcode;      // ck_cpbDlc_Relay_On_By_Capcode
  TReportText relayAutoOffTimeout;     // cs_cpbDlc_Relay_Auto_Off_Timeout (seconds)
  TReportText addressDecodeErrors;     // radio group rg_cpbPsd_Addr_Dec_Err
  TReportText dataDecodeErrors;        // radio group rg_cpbPsd_Data_Dec_Err
};

// --- Rapid Call page (FrameRapid1) ---

struct TRapidSnapshot {
  TReportSwitch delimiterDisable;  // lb_ / ck_rcDelimterDisable
  TReportText ricDelimiter;        // lb_ / ed_rcRicDelimiter
  TReportText ricDelimiterFrame;   // lb_ / ed_rcRicDelimiterFrame
  TReportSwitch delimiterF1;       // lb_ / ck_cpbPsd_Rapid_Del_Capcode_F1
  TReportSwitch delimiterF2;       // lb_ / ck_cpbPsd_Rapid_Del_Capcode_F2
  TReportSwitch alphaDisable;      // lb_ / ck_rcAlphaDisable
  TReportText ricAlpha;            // lb_ / ed_rcRicAlpha
  TReportText ricAlphaFrame;       // lb_ / ed_rcRicAlphaFrame
  TReportSwitch alphaF1;           // lb_ / ck_cpbPsd_Rapid_Alp_Capcode_F1
  TReportSwitch alphaF2;           // lb_ / ck_cpbPsd_Rapid_Alp_Capcode_F2
  TReportText dropPatchNumber;     // group box gb_ / cb_cpwPsd_Rc_Addr_Drop_PatchNum_Index
};

// --- GSM page (FrameGsm1) ---

// One of the seven ACK leading codes (k = 1 to 7).
struct TReportAckCode {
  WideText caption;                // lb_GSM_ACK_Leading_Code_Setting_ACK<k>
  WideText code;                   // ed_cpwFma_Customer_ACK_Leading_Code<k>
  std::array<bool, 3> modeBits{};  // ck_cpbFma_Customer_ACK_Mode_Selete_b0_<k> .. b2_<k>
  WideText modeB3;                 // selected item of cb_cpbFma_Customer_ACK_Mode_Selete_b3_<k>
};

struct TGsmSnapshot {
  TReportText pagerId;                      // lb_ / ed_cpbGsc_Msg_PagerID
  TReportText ackIdOption;                  // lb_ / cb_cpbGss_GSM_ACK_ID_Options
  TReportText simPin;                       // lb_ / ed_cpbGsc_Pin_Code
  TReportText smsPhoneNumber;               // lb_ / ed_cpbGss_SMS_Phone_Number
  TReportText emergencyAckOption;           // lb_ / cb_cpfUif_Emergency_ACK_Message_Option
  TReportText emergencyAckContext;          // lb_ / ed_cpbGss_Emergency_ACK_Context
  TReportText gprsEnable;                   // lb_ / cb_cpbGss_GPRS_Enable
  TReportText gprsIpAddress;                // lb_ / ed_cpbGsc_GPRS_IP_Address
  TReportText gprsIpPort;                   // lb_ / ed_cpbGsc_GPRS_IP_PORT
  TReportText gprsApn;                      // lb_ / ed_cpbGss_GPRS_APN
  TReportText gprsName;                     // lb_ / ed_cpbGss_GPRS_Name
  TReportText gprsUsername;                 // lb_ / ed_cpbGss_GPRS_Username
  TReportText gprsPassword;                 // lb_ / ed_cpbGss_GPRS_Password
  TReportText maxAckTimeout;                // lb_ / cs_cpbGss_Max_ACK_Timeout_Timer
  TReportText ackFormat;                    // lb_ / ed_cpbGss_GSM_ACK_Format
  TReportText dummyAckEnable;               // lb_ / cb_cpbFma_Dummy_Msg_ACK_Enable
  TReportText dummyMaxPeriod;               // lb_ / cs_cpbFma_OTA_Dummy_Max_Period_Timer
  TReportText dummyMinPeriod;               // lb_ / cs_cpbFma_OTA_Dummy_Min_Period_Timer
  TReportText dummyOutRangeCount;           // lb_ / cs_cpbPfc_OTA_Dummy_Out_Range_Cnt
  TReportText dummyInRangeCount;            // lb_ / cs_cpbPfc_OTA_Dummy_In_Range_Cnt
  TReportText relayAutoAck;                 // lb_ / cb_cpbDlc_Relay_Auto_ACK_Enable
  WideText ackCodeCaption;                  // lb_cpwFma_Customer_ACK_Leading_Code
  std::array<WideText, 4> ackModeCaptions;  // lb_cpbFma_Customer_ACK_Mode_Selete_b0 .. b3
  std::array<TReportAckCode, 7> ackCodes;
};

// --- Canned Msg Option page (FrameCannedMsg1) ---

struct TCannedSnapshot {
  // Caption of lb_cpbFma_can_revsion_check1 / caption of lb_cpbFma_can_revsion_check2.
  TReportText version;
  // Column 1 of the page's grid TntStringGrid1, from row 1 on (messages[i - 1] is row i).
  std::vector<WideText> messages;
};

// Everything one report is built from.
struct TReportSnapshot {
  // Section titles: page titles 1-10 (General, Code, Folder, Profile, Alert, Password / OTA,
  // Features, Rapid Call, GSM, Canned Message).
  std::array<WideText, kReportSectionCount> titles;
  WideText offText;  // print.l line 3
  WideText onText;   // print.l line 4

  TGeneralSnapshot general;
  TCodeSnapshot code;
  TFolderSnapshot folder;
  TProfileOptionSnapshot profileOption;
  TProfileSnapshot profile;
  TAlertSnapshot alert;
  TPasswordSnapshot password;
  TFeaturesSnapshot features;
  TRapidSnapshot rapid;
  TGsmSnapshot gsm;
  TCannedSnapshot canned;
};

}  // namespace k7
