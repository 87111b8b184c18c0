#pragma once

#include <array>
#include <cstdint>

#include "codeplug/FieldTypes.h"

namespace k7 {

// The settings of the GSM/GPRS module: a few in block 2, most in the GSM block, a few in the
// upper area. Texts hold one byte more than their field so that they always end with a zero.
struct GsmFields {
  // Block 2.
  std::uint16_t GSM_SMS_Spam_Filter_Func_Enable = 0;
  std::array<std::uint8_t, 4> GSM_SMS_Spam_Parser_Leading_String{};
  std::uint16_t Manual_ACK_Timeout_Time = 0;
  std::uint16_t Manual_ACK_Win_Enable = 0;                  // 0x1905 bit 0
  std::uint16_t GSM_CAN_Message_ACK_Function = 0;           // 0x1905 bit 1
  std::uint16_t SwitchToAckOptionsAfterReadingMessage = 0;  // 0x1905 bit 2
  TextBytes<16> _2nd_GSM_ACK_Server_IP_Address{};
  TextBytes<7> _2nd_GSM_ACK_Server_Port_Number{};

  // GSM block: identity, flags, SIM and GPRS log-in.
  std::uint16_t In_Range_RX_GPRS_Interval = 0;  // 0x7D08 bits 0-6
  std::uint16_t In_Range_RX_GPRS_Function = 0;  // 0x7D08 bit 7
  std::uint16_t In_Range_RX_GPRS_Duration = 0;
  TextBytes<9> cpbGsc_Msg_PagerID{};
  // 0x7D12, bits 0 to 7.
  std::uint16_t cpbGss_GPRS_Enable = 0;
  std::uint16_t cpbGsc_SMS_Format = 0;  // 0 Text, 1 PDU
  std::uint16_t cpfGss_SMS_International = 0;
  std::uint16_t cpbGss_ACK_With_String = 0;
  std::uint16_t cpbGss_Emergency_ACK_Send_Path = 0;
  std::uint16_t cpbFma_Dummy_Msg_ACK_Enable = 0;
  std::uint16_t cpbGss_GSM_ACK_ID_Options = 0;
  std::uint16_t Receive_Message_by_GPRS = 0;
  std::uint16_t cpbGsc_Check_Sys_Reg_Time_Out = 0;
  std::uint16_t cpb_Field_7D14 = 0;
  std::uint16_t cpb_Field_7D15 = 0;
  TextBytes<10> cpbGsc_Pin_Code{};
  TextBytes<33> cpbGss_GPRS_APN{};
  TextBytes<21> cpbGss_GPRS_Name{};
  TextBytes<17> cpbGss_GPRS_Username{};
  TextBytes<17> cpbGss_GPRS_Password{};
  TextBytes<16> cpbGsc_GPRS_IP_Address{};
  TextBytes<7> cpbGsc_GPRS_IP_PORT{};
  std::uint16_t cpbGss_Cell_Phone_Number_Len = 0;
  TextBytes<21> cpbGss_Cell_Phone_Number{};
  std::uint16_t cpbGss_SMS_Phone_Number_Len = 0;         // digits, without a leading "+"
  TextBytes<21> cpbGss_SMS_Phone_Number{};               // with its "+" when international in PDU
  std::uint16_t cpbGsc_Dial_Phone_Time_Out_Cnt = 0;      // 0x7DB2 bits 0-3
  std::uint16_t cpbGsc_SMS_Tx_Time_Out_Cnt = 0;          // 0x7DB2 bits 4-7
  std::uint16_t cpbGsc_Idle_Auto_Turn_Off_GSM_Time = 0;  // 0x7DB3 bits 4-7
  std::uint16_t cpb_Field_7DB4 = 0;
  std::uint16_t cpb_Field_7DB5 = 0;
  std::uint16_t cpb_Field_7DB6_Lo = 0;
  std::uint16_t cpb_Field_7DB6_Hi = 0;
  std::uint16_t cpb_Field_7DB7 = 0;
  std::uint16_t cpw_Field_7DB8 = 0;
  std::uint16_t cpb_Field_7DBA = 0;
  std::array<std::uint8_t, 2> cpbFma_can_revsion_check{};  // canned table revision R0.x.y
  std::array<std::uint8_t, 401> cpb_Field_7DBD{};

  // GSM block: canned ACK messages, connect messages, ACK settings.
  std::uint16_t cpbZel_GSM_CAN_Message_Count = 0;  // set by the GSM page, never decoded
  std::array<TextBytes<33>, 10> GSM_CAN_Message_Content{};
  TextBytes<71> GPRS_Connect_Message{};
  TextBytes<71> GPRS_Connect_Disconnect_Message{};
  TextBytes<105> cpbGss_Emergency_ACK_Context{};
  std::uint16_t GPRS_Received_Alive_Message_Interval = 0;  // 0x818D bits 0-6
  std::uint16_t GPRSReceiveAliveMessage = 0;               // 0x818D bit 7
  // 0x818E, bits 0 to 5, then 6-7.
  std::uint16_t GPRS_Received_Message_ID_Type = 0;
  std::uint16_t GSM_CAN_Message_Transmitted_Path = 0;
  std::uint16_t GPRS_Server_Redundancy_Function = 0;
  std::uint16_t GPRSReceiveTXConnectMessage = 0;
  std::uint16_t GPRSReceiveTXDisconnectMessage = 0;
  std::uint16_t GSM_ACK_Server_Redundancy_Function = 0;
  std::uint16_t Receive_Message_by_SMS = 0;  // Off, Local, SIM Card, Both
  TextBytes<16> _2rd_GPRS_Received_Server_IP_Address{};
  TextBytes<7> _2rd_GPRS_Received_Server_Port_Number{};
  TextBytes<25> cpbGss_GSM_ACK_Format{};
  std::uint16_t cpbGss_Max_ACK_Timeout_Timer = 0;
  std::uint16_t GSM_ACK_Delimiter = 0;
  // 0x81BF, bits 3 to 6.
  std::uint16_t cpbGss_GSM_Service_Active_ACK_Path = 0;
  std::uint16_t cpbDlc_Relay_Auto_ACK_Enable = 0;
  std::uint16_t OnOff_Duty_Ack = 0;
  std::uint16_t Power_Off_Ack = 0;
  // Seven two-character ACK leading codes and, per code, its received, read and response ACK
  // flags and its path (0 SMS, 1 GPRS).
  std::array<std::uint8_t, 14> cpwFma_Customer_ACK_Leading_Code{};
  std::array<std::uint8_t, 7> cpbFma_Customer_ACK_Mode_Selete_b0{};
  std::array<std::uint8_t, 7> cpbFma_Customer_ACK_Mode_Selete_b1{};
  std::array<std::uint8_t, 7> cpbFma_Customer_ACK_Mode_Selete_b2{};
  std::array<std::uint8_t, 7> cpbFma_Customer_ACK_Mode_Selete_b3{};
  std::uint16_t cpbFma_OTA_Dummy_Max_Period_Timer = 0;
  std::uint16_t cpbFma_OTA_Dummy_Min_Period_Timer = 0;
  std::uint16_t cpbPfc_OTA_Dummy_Out_Range_Cnt = 0;
  std::uint16_t cpbPfc_OTA_Dummy_In_Range_Cnt = 0;

  // GSM block: the received-message server and the out-of-range periods.
  TextBytes<16> GPRS_Received_Server_IP_Address{};
  TextBytes<7> GPRS_Received_Server_IP_Port_Number{};
  std::uint16_t GPRS_Received_Signal_Check_Time = 0;
  std::uint16_t cpbGss_GPRS_Server_Total_Retry = 0;
  std::uint16_t GPRS_Message_Format = 0;
  std::uint16_t cpbUif_OutRange_GPRS_Period_Interval = 0;  // 0x81F4 bits 0-6
  std::uint16_t cpbUif_OutRange_GPRS_Period_Enable = 0;    // 0x81F4 bit 7
  std::uint16_t cpbUif_OutRange_GPRS_Preiod_Duration = 0;
  std::uint16_t Out_Of_GPRS_Counter = 0;       // 0x81F6 bits 0-3
  std::uint16_t Out_Of_GPRS_Range_Enable = 0;  // 0x81F6 bit 4

  // Module factory values that no image field holds: they start at zero and only the GSM
  // page changes them.
  TextBytes<11> cpbGsc_Password{};
  std::uint16_t cpbGsc_Freq_Band = 0;
  std::uint16_t cpbGsc_Pin_Code_Err_Time_Out = 0;
  std::uint16_t cpfFma_Uni_Msg_Type1_Disabled = 0;
  TextBytes<7> cpbFma_Uni_Msg_Type1_Subheader{};
  TextBytes<2> cpbFma_GSM_ACK_Leading_Code{};

  // Upper area.
  std::uint16_t GPRS_Connect_Message_Format = 0;    // 0xFF58 bit 0: None, Tranvex
  std::uint16_t cpbGsc_NewDtrPinDefine_Enable = 0;  // 0xFF58 bit 1: old pin 18, new pin 71
  std::uint16_t cpb_Field_FF5B = 0;
  std::uint16_t cpb_Field_FF5E = 0;
};

}  // namespace k7
