#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>

#include "codeplug/FieldTypes.h"

// The editor variables of block 2's settings: alerts, features, display and menus, the
// passwords, the 32 profiles, the folder lead codes, the standby prompts and the key lock.
namespace k7 {

inline constexpr std::size_t kProfileCount = 32;
inline constexpr std::size_t kProfileSourceBytes = 64;  // 512 source bits per profile
inline constexpr std::size_t kPasswordLength = 10;
inline constexpr std::size_t kStandbyPromptSize = 22;
inline constexpr std::size_t kSerialNumberLength = 21;
inline constexpr std::size_t kAesKeyLength = 16;

// Per profile: 2 active, 0 inactive.
using TProfileStates = std::array<std::uint8_t, kProfileCount>;
inline constexpr std::uint8_t kProfileActive = 2;

using ProfileSourceMap = std::array<std::array<std::uint8_t, kProfileSourceBytes>, kProfileCount>;

struct SettingsFields {
  // 0x0F90-0x0F91: reminder alert.
  std::uint16_t cpbPsd_Reminder_Alert_alert_mode = 0;
  std::uint16_t cpbPsd_Reminder_Alert_pattern_index = 19;  // tone number, 19 and up
  std::uint16_t cpfPsd_Reminder_vib_interval = 0;
  std::uint16_t cpfPsd_Reminder_escalating = 0;
  std::uint16_t cpfPsd_Reminder_Alert = 0;
  std::uint16_t cpbPsd_Reminder_Alert_duration = 0;
  std::uint16_t cpbPsd_Reminder_Alert_interval = 0;
  std::uint16_t cpbPfc_Reminder_Timeout_Period = 0;

  // 0x0F93: alert flags.
  std::uint16_t cpfMpc_Alert_mode = 0;    // 0 Audible, 1 Vibration, 2 Silent
  std::uint16_t cpfMpc_Alert_Volume = 0;  // 0-4
  std::uint16_t cpf_Alert_Item0 = 0;
  std::uint16_t cpfMpc_Out_Of_Range = 0;
  std::uint16_t cpfFma_Pfc_Mpc_Alert_By_Folder = 0;

  // 0x0F94: vibration.
  std::uint16_t cpfMpc_chirp = 0;
  std::uint16_t cpfMpc_Vibrate_Interval = 0;
  std::uint16_t cpfMpc_Vibrator_Alert_Delay = 1;  // seconds, 1-15

  std::uint16_t cpbPsd_Out_Of_Range_Time = 3;  // list index 0-8
  std::array<std::uint8_t, 2> cpbPsd_Dynamic_Priority_Alert_Leadcode{};
  std::uint16_t cpb_Field_0F98 = 0;
  std::uint16_t cpb_Field_0F99 = 0;
  std::uint16_t cpbUif_Low_Batt_Tone_index = 19;
  std::uint16_t cpb_Field_0F9A = 0;

  TextBytes<kPasswordLength + 1> cpbZel_Ota_Password{};  // ten digits
  std::array<std::uint8_t, 6> cpb_Field_0FAB{};
  std::array<std::uint8_t, 6> cpb_Field_0FB1{};
  TextBytes<kPasswordLength + 1> cpbDlc_Password{};  // as typed; the image holds it scrambled

  // Message passwords: owner keys 2-9 (0x0FC1, 0x0FC8), administrator 12 keys (0x0FCA).
  std::uint16_t cpwPfc_Rd_Msg_Ower_Pswd_Len = 2;
  std::uint16_t cpfPfc_Rd_Msg_Ower_Pswd_Flag = 0;
  std::uint16_t cpwPfc_Rd_Msg_Valid_Duration = 0;  // seconds
  std::uint16_t cpwPfc_Rd_Msg_Ower_Pswd = 0;
  std::uint32_t cpbPfc_Rd_Msg_Super_Pswd = 0;
  std::string OwnerKeyText;  // letters L, R, U, D
  std::string AdminKeyText;

  // 0x0FC4: the network ID RIC.
  std::uint16_t cpbFma_OOR_Act_Source_Index = 0;
  std::uint16_t cpf_Feature_Item16 = 0;
  std::uint16_t cpbUif_Out_Of_Range_Timeout = 3;  // minutes

  // 0x0FCD: duplicate-message flags.
  std::uint16_t cpf_Feature_Item0 = 0;
  std::uint16_t cpf_Feature_Item1 = 0;
  std::uint16_t cpf_Field_0FCD_B2 = 0;
  std::uint16_t cpf_Feature_Item7 = 0;
  std::uint16_t cpfFma_Rmm_duplication = 0;
  std::uint16_t cpf_Feature_Item2 = 0;
  std::uint16_t cpfFma_Duplication_Recorrect = 0;
  std::uint16_t cpfPfc_Multi_Profile_Active = 0;

  std::uint16_t cpwFma_Repeat_Allow_Match_CharNum = 0;  // 0 = don't care
  std::uint16_t cpbFma_Repeat_Allow_Error_CharNum = 0;
  std::uint16_t cpbFma_Max_Msgs_In_Folder = 3;  // list index: 25, 50, 75, 99
  std::uint16_t cpbFma_Seq_Lockout_Period = 0;  // minutes

  // 0x0FD4: message flags.
  std::uint16_t cpf_Field_0FD4_B0 = 0;
  std::uint16_t cpf_Feature_Item3 = 0;
  std::uint16_t cpf_Feature_Item4 = 0;
  std::uint16_t cpf_Field_0FD4_B3 = 0;
  std::uint16_t cpf_Feature_Item13 = 0;
  std::uint16_t cpfPfc_Rd_Msg_Pswd_Enable = 0;
  std::uint16_t cpfPfc_Rd_Msg_Pswd_Level = 0;
  std::uint16_t cpbPfc_Rd_Msg_Pswd_User_Change = 0;

  // 0x0FD5-0x0FD6: menu groups 0-7, two items each.
  std::uint16_t cpf_Menu_G0_0 = 0;
  std::uint16_t cpf_Menu_G0_1 = 0;
  std::uint16_t cpf_Menu_G1_0 = 0;
  std::uint16_t cpf_Menu_G1_1 = 0;
  std::uint16_t cpf_Menu_G2_0 = 0;
  std::uint16_t cpf_Menu_G2_1 = 0;
  std::uint16_t cpf_Menu_G3_0 = 0;
  std::uint16_t cpf_Menu_G3_1 = 0;
  std::uint16_t cpf_Menu_G4_0 = 0;
  std::uint16_t cpf_Menu_G4_1 = 0;
  std::uint16_t cpf_Menu_G5_0 = 0;
  std::uint16_t cpf_Menu_G5_1 = 0;
  std::uint16_t cpf_Menu_G6_0 = 0;
  std::uint16_t cpf_Menu_G6_1 = 0;
  std::uint16_t cpf_Menu_G7_0 = 0;
  std::uint16_t cpf_Menu_G7_1 = 0;

  // 0x0FD7: alert and feature switches.
  std::uint16_t cpf_Alert_Item2 = 0;
  std::uint16_t cpf_Feature_Item5 = 0;
  std::uint16_t cpf_Feature_Item6 = 0;
  std::uint16_t cpf_Feature_Item8 = 0;
  std::uint16_t cpf_Alert_Item3 = 0;
  std::uint16_t cpf_Alert_Item4 = 0;
  std::uint16_t cpbPfc_Show_Toolbar_Prompt = 0;

  // 0x0FD8: display.
  std::uint16_t cpfDis_Display_Format = 0;  // 0 MM/DD/YYYY, 1 DD/MM/YYYY, 2 YYYY/MM/DD
  std::uint16_t cpf_Field_0FD8_B2 = 0;
  std::uint16_t cpf_Feature_Item15 = 0;
  std::uint16_t cpf_Feature_Item14 = 0;
  std::uint16_t cpf_Alert_Item5 = 0;
  std::uint16_t cpf_Alert_Item1 = 0;

  // 0x0FD9-0x0FDC: backlight, contrast, turn-on.
  std::uint16_t cpfBlc_Normal_Backlight = 0;  // colour 0-7
  std::uint16_t cpf_Field_0FD9_B3 = 0;
  std::uint16_t cpbDis_Optimal_Contrast = 4;  // level - 1
  std::uint16_t cpfPfc_Turn_On_Pager = 0;     // list index: 1, 2, 3 s
  std::uint16_t cpf_Field_0FDB_B5 = 0;
  std::uint16_t cpf_Feature_Item9 = 0;
  std::uint16_t cpf_Feature_Item10 = 0;
  std::uint16_t cpbBlc_Normal_Backlight_Duty = 0;  // seconds
  std::uint16_t cpbUif_Saved_Window_Timeout = 0;   // seconds
  std::uint16_t cpb_Field_0FDD = 0;
  std::uint16_t cpbUif_State_Timeout = 0;  // the whole byte of 0x0FDE
  std::uint16_t cpbUif_State_Timeout_Value = 0;
  std::uint16_t cpb_Field_0FDF = 0;

  // Profiles.
  ProfileSourceMap cpbPsd_Profile_Source_Map{};  // row p = profile p + 1
  // Word k holds the enable bits of profiles 8k+1 to 8k+8 in its low byte.
  std::array<std::uint16_t, 4> cplPsd_Profile_Enable{};
  std::uint16_t EnabledProfileCount = 0;
  std::uint16_t SpProfileEnabled = 0;
  std::uint16_t OtaProfileEnabled = 0;
  std::array<std::uint8_t, 4> cplPsd_Profile_Active{};  // as decoded
  TProfileStates ProfileStates{};                       // what the encoder writes back
  std::array<std::uint16_t, 27> cpbPsd_Profile_Week_Cycle_Set{};
  // Word 2p the minute, word 2p + 1 the hour with bit 7 "schedule set by the user".
  std::array<std::uint16_t, 2 * kProfileCount> cpwPsd_Profile_Schedule_On_Time{};
  std::array<std::uint8_t, 2 * kProfileCount> cpbPsd_Dynamic_Folder_Leadcode{};

  // 0x1888: option flags 1.
  std::uint16_t cpf_Field_1888_B0 = 0;
  std::uint16_t cpfUif_Today_Option = 0;
  std::uint16_t cpf_Field_1888_B2 = 0;
  std::uint16_t cpf_Field_1888_B3 = 0;
  std::uint16_t cpf_Field_1888_B4 = 0;
  std::uint16_t cpf_Field_1888_B5 = 0;
  std::uint16_t cpfUif_User_Guide_Option = 0;
  std::uint16_t cpfUif_Emergency_ACK_Message_Option = 0;

  // 0x1889-0x188A: option flags 2.
  std::uint16_t cpf_Field_1889_B0 = 0;
  std::uint16_t cpf_Field_1889_B1 = 0;
  std::uint16_t cpf_Field_1889_B2 = 0;
  std::uint16_t cpfUif_On_Off_Duty_Option = 0;
  std::uint16_t cpf_Field_1889_B4 = 0;
  std::uint16_t cpfUif_Alert_Setting_Option = 0;
  std::uint16_t cpf_Field_1889_B6 = 0;
  std::uint16_t cpf_Field_1889_B7 = 0;
  std::uint16_t cpf_Field_188A_B0 = 0;
  std::uint16_t cpf_Field_188A_B1 = 0;
  std::uint16_t cpf_Field_188A_B2 = 0;
  std::uint16_t cpf_Field_188A_B3 = 0;
  std::uint16_t cpf_Field_188A_B4 = 0;
  std::uint16_t cpfUif_RF_Test_Option = 0;
  std::uint16_t cpfUif_Self_Prgm_Option = 0;  // the Features page's copy of SelfProgOption
  std::uint16_t cpf_Field_188A_B7 = 0;
  std::uint16_t cpb_Field_188B = 0;

  std::uint16_t cpbIlc_Indicator_Led_Red_Cycle = 0;  // list index: OFF, 0.5-10.0 s
  std::uint16_t cpbIlc_Indicator_Led_Green_Cycle = 0;
  std::uint16_t cpw_Field_188E = 0;
  std::uint16_t cpw_Field_1890 = 0;
  std::uint16_t cpb_Field_1892 = 0;
  std::uint16_t cpbMpc_Alert_Duration = 1;  // list index: 2, 8, 15, 30 s
  std::uint16_t cpb_Field_1894 = 0;
  std::uint16_t cpb_Field_1895 = 0;
  std::uint16_t cpb_Field_1896 = 0;
  std::uint16_t cpb_Field_1897 = 0;
  std::uint16_t cpb_Field_1898 = 0;
  std::uint16_t cpbUif_OOR_Tone_index = 19;
  std::uint16_t cpb_Field_1899 = 0;
  std::uint16_t cpb_Field_189A = 0;
  std::uint16_t cpb_Field_189B = 0;

  // 0x189C: the whole word; the priority tone is bits 3-7 of its first byte.
  std::uint16_t cpwMpc_Priority_Alert_pattern_index = 0;
  std::uint16_t cpbMpc_Priority_Alert_Tone = 0;
  std::uint16_t cpbMpc_gac_tone_index = 19;
  std::uint16_t cpbMpc_mac_tone_index = 19;
  std::uint16_t cpb_Field_18A0 = 0;

  // 0x18A1: download security.
  std::uint16_t cpbDlc_security = 0;  // 0 Disable, 1 Enable
  std::uint16_t cpbDlc_Relay_On_By_Capcode = 0;

  // 0x18A2-0x18E4: toolbar and standby prompts.
  std::uint16_t cpbUif_Toolbar_Prompt_Timeout = 1;  // seconds
  std::uint16_t cpf_Field_18A2_B4 = 0;
  std::uint16_t cpfUif_Show_Standby_Prompt1 = 0;
  std::uint16_t cpfUif_Show_Standby_Prompt2 = 0;
  std::uint16_t cpfUif_Show_Standby_Prompt3 = 0;
  TextBytes<kStandbyPromptSize + 1> cpbUif_Standby_Prompt_Line_1{};
  TextBytes<kStandbyPromptSize + 1> cpbUif_Standby_Prompt_Line_2{};
  TextBytes<kStandbyPromptSize + 1> cpbUif_Standby_Prompt_Line_3{};

  std::uint16_t cpbDlc_Relay_Auto_Off_Timeout = 0;  // seconds, 0 = manual

  // 0x18E6: backlight and operation mode; bits 3, 4 and 7 stay as the image has them.
  std::uint16_t cpbUif_Backlight_Op_Control_Flag = 0;  // Always Off, Always On, Auto Detect
  std::uint16_t cpbUif_UI_Operation_Mode = 0;          // Normal, Simple
  std::uint16_t cpbBlc_Backlight_Flash_Enable = 0;
  std::uint16_t cpfFma_Rf_Silent_Program = 0;

  // 0x18E7-0x18EB: list indexes of 3, 6, ..., 30 s.
  std::uint16_t cpbMpc_Gac_Alert_Duration = 0;
  std::uint16_t cpbMpc_Mac_Alert_Duration = 0;
  std::uint16_t cpbMpc_Rac_Alert_Duration = 0;
  std::uint16_t cpbMpc_Oor_Alert_Duration = 0;
  std::uint16_t cpbMpc_Low_Batt_Alert_Duration = 0;

  // 0x18EC: key lock.
  std::uint16_t cpbUif_Auto_Key_Lock_Time = 0;  // 1-127
  std::uint16_t cpbUif_Key_Lock_Enable = 0;

  TextBytes<kSerialNumberLength + 1> cpbCns_Customer_Serial_Number_Str{};
  std::uint16_t cpbUif_Read_Msg_State_Timeout = 0;

  // 0x1906: universal alert; bits 5-7 stay as the image has them.
  std::uint16_t cpfUif_Universal_Alert_Option = 0;
  std::uint16_t cpf_Field_1906_B1 = 0;
  std::uint16_t cpf_Field_1906_B2 = 0;
  std::uint16_t cpf_Field_1906_B3 = 0;
  std::uint16_t cpf_Field_1906_B4 = 0;

  // Editor values the pages keep that have no field in the image.
  std::uint16_t cpbPfc_Text_Message_Print_Func_Enable = 0;
  TextBytes<kAesKeyLength + 1> cpbMdc_Aes_Decryption_Key{};
};

}  // namespace k7
