// The GSM page's first tab: the module's settings, its numbers and the ACK servers.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "pages/FrameGsmRows.h"
#include "pages/PageKit.h"

namespace k7 {

using namespace gsm_page;

// Splits the tab into two equal columns. The left holds the identity, GSM information and
// emergency groups; the right holds the ACK message, OTA dummy, manual timeout, ACK server and
// spam groups. Each column ends in a stretch.
void TFrameGsm::BuildSettingsTab(QWidget* tab) {
  auto* columns = new QHBoxLayout(tab);
  auto* left = new QVBoxLayout;
  auto* right = new QVBoxLayout;
  columns->addLayout(left, 1);
  columns->addLayout(right, 1);

  QGroupBox* identity =
      MakeGroup(tab, {"gb_security_and_pager_identify"}, " Security and Pager Identify", 2);
  // The pager ID edit allows letters, digits and space up to gsm_width::kPagerId characters. No
  // member is bound, so the page handles it itself.
  ed_cpbGsc_Msg_PagerID = AddEdit(identity, {"ed_cpbGsc_Msg_PagerID", 1, gsm_width::kPagerId,
                                             TKeyFilter::AlnumSpace, "GSM Pager ID", 3, nullptr});
  AddList(identity, {"cb_cpbGss_GSM_ACK_ID_Options",
                     15,
                     {"Pager ID", "GSM IMEI Number"},
                     0,
                     TItemLines::Each({57, 58}),
                     "GSM ACK Pager Identity Option",
                     35,
                     &GsmSettings::ackIdOption});
  left->addWidget(identity);

  QGroupBox* info = MakeGroup(tab, {"gb_gsm_information"}, "GSM Information", 4);
  // The SIM PIN is bound to simPin, accepts digits through DigitsPlus, and is echoed as password
  // dots.
  ed_cpbGsc_Pin_Code =
      AddEdit(info, {"ed_cpbGsc_Pin_Code", 2, gsm_width::kSimPin, TKeyFilter::DigitsPlus,
                     "SIM Card PIN Code Number", 29, &GsmSettings::simPin});
  ed_cpbGsc_Pin_Code->setEchoMode(QLineEdit::Password);
  // The emergency phone row is bound to cellPhoneNumber but is hidden by the loop below.
  ed_cpbGss_Cell_Phone_Number = AddEdit(
      info, {"ed_cpbGss_Cell_Phone_Number", 0, gsm_width::kPhoneNumber, TKeyFilter::DigitsPlus,
             "Emergency Call Phone Number", 8, &GsmSettings::cellPhoneNumber});
  // No member is bound, so ShowsText points the edit at where GsmTextOf says smsNumber is stored
  // and applies that text's upper-case setting. GsmTextOf's result is dereferenced, so it must
  // find smsNumber.
  ed_cpbGss_SMS_Phone_Number =
      AddEdit(info, {"ed_cpbGss_SMS_Phone_Number", 4, gsm_width::kPhoneNumber,
                     TKeyFilter::DigitsPlus, "SMS Message Call Phone Number", 9, nullptr});
  ShowsText(ed_cpbGss_SMS_Phone_Number, *GsmTextOf(&GsmSettings::smsNumber));
  AddList(info, {"cb_cpbGss_Emergency_ACK_Send_Path",
                 0,
                 kSmsGprs,
                 0,
                 {},
                 "Sending Emergency ACK Message via:",
                 120,
                 &GsmSettings::emergencySendPath});
  AddList(info, {"cb_cpbGss_ACK_With_String",
                 0,
                 {"No", "With String"},
                 0,
                 {},
                 "Show Manual ACK Message Content.",
                 121,
                 &GsmSettings::ackWithString,
                 30});
  // The delimiter edit takes one character, filtered to upper-case printable characters, and takes
  // its storage and case from GsmAckDelimiterText.
  ed_GSM_ACK_Delimiter = AddEdit(info, {"ed_GSM_ACK_Delimiter", 4, 1, TKeyFilter::UpperPrintable,
                                        "ACK Message space mark:", 122, nullptr});
  ShowsText(ed_GSM_ACK_Delimiter, GsmAckDelimiterText());
  AddList(info, {"cb_cpbDlc_Relay_Auto_ACK_Enable", 29, kOffOn, 0, kOffOnLines,
                 "Relay Status Report ", 60, &GsmSettings::relayAutoAck});
  // This row has no bound member and no caption line, and it is hidden below.
  AddList(info, {"cb_GSM_Received_Mode_Enable", 29, kDisableEnable, 0, kDisableEnableLines,
                 "Receive Message by GPRS ", -1, nullptr});
  AddList(info, {"cb_SwitchToAckOptionsAfterReadingMessage", 29, kDisableEnable, 0,
                 kDisableEnableLines, "One Button ACK", 124, &GsmSettings::oneButtonAck, 33});
  cb_Manual_ACK_Win_Enable =
      AddList(info, {"cb_Manual_ACK_Win_Enable", 12, kDisableEnable, 1, kDisableEnableLines,
                     "Manual ACK pop-up Window", 123, &GsmSettings::manualAckWindow, 31});
  AddList(info,
          {"cb_Power_Off_Ack", 29, kOffOn, 0, {}, "Power Off Ack ", -1, &GsmSettings::powerOffAck});
  AddList(
      info,
      {"cb_OnOff_Duty_Ack", 29, kOffOn, 0, {}, "On/Off Duty Ack ", -1, &GsmSettings::onOffDutyAck});
  // Both the control and its caption are hidden, so both must exist under info, because neither
  // lookup result is checked.
  for (const char* name : {"ed_cpbGss_Cell_Phone_Number", "cb_GSM_Received_Mode_Enable"}) {
    QWidget* control = info->findChild<QWidget*>(name);
    control->hide();
    CaptionOf(control)->hide();
  }
  left->addWidget(info);

  QGroupBox* emergency =
      MakeGroup(tab, {"gb_cpfUif_Emergency_ACK_Message_Option"}, "GSM Emergency ACK Setting", 59);
  cb_cpfUif_Emergency_ACK_Message_Option =
      AddList(emergency,
              {"cb_cpfUif_Emergency_ACK_Message_Option", 12, kDisableEnable, 1, kDisableEnableLines,
               "Emergency Message ACK Option", 30, &GsmSettings::emergencyOption});
  ed_cpbGss_Emergency_ACK_Context = AddEdit(emergency, {"ed_cpbGss_Emergency_ACK_Context",
                                                        13,
                                                        gsm_width::kEmergencyEdit,
                                                        {},
                                                        "Emergency Message ACK Context",
                                                        31,
                                                        nullptr});
  left->addWidget(emergency);
  left->addStretch(1);

  QGroupBox* ackMessage =
      MakeGroup(tab, {"lb_GSM_ACK_Message_Setting"}, "GSM ACK Message Setting", 46);
  // The timeout spin allows 30 to 200, with unit label "TntLabel1" showing "sec".
  cs_cpbGss_Max_ACK_Timeout_Timer =
      AddSpin(ackMessage, {"cs_cpbGss_Max_ACK_Timeout_Timer", 14, 30, 200,
                           "GSM ACK Timeout Counter", 32, "TntLabel1", "sec"});
  ed_cpbGss_GSM_ACK_Format = AddEdit(ackMessage, {"ed_cpbGss_GSM_ACK_Format",
                                                  24,
                                                  gsm_width::kAckFormat,
                                                  {},
                                                  "GSM ACK Data Format",
                                                  33,
                                                  nullptr});
  right->addWidget(ackMessage);

  QGroupBox* dummy =
      MakeGroup(tab, {"lb_OTA_Dummy_Message_ACK_Setting"}, "OTA Dummy Message Setting", 47);
  AddList(dummy, {"cb_cpbFma_Dummy_Msg_ACK_Enable", 26, kDisableEnable, 0, kDisableEnable2Lines,
                  "OTA Dummy ACK Option", 34, &GsmSettings::dummyAckEnable});
  // The duration spin allows 1 to 1440 minutes; the other three dummy spins allow 1 to 255.
  cs_cpbFma_OTA_Dummy_Max_Period_Timer =
      AddSpin(dummy, {"cs_cpbFma_OTA_Dummy_Max_Period_Timer", 16, 1, 1440,
                      "OTA Dummy Message Duration", 37, "TntLabel7", "min"});
  cs_cpbFma_OTA_Dummy_Min_Period_Timer =
      AddSpin(dummy, {"cs_cpbFma_OTA_Dummy_Min_Period_Timer", 17, 1, 255,
                      "OTA Dummy Message Interval", 38, "TntLabel2", "min"});
  cs_cpbPfc_OTA_Dummy_Out_Range_Cnt =
      AddSpin(dummy, {"cs_cpbPfc_OTA_Dummy_Out_Range_Cnt", 18, 1, 255,
                      "OTA Dummy Message Out of Range Counter", 39, "TntLabel3", "min"});
  cs_cpbPfc_OTA_Dummy_In_Range_Cnt =
      AddSpin(dummy, {"cs_cpbPfc_OTA_Dummy_In_Range_Cnt", 19, 1, 255,
                      "OTA Dummy Message In Range Counter", 40, "TntLabel4", "min"});
  // The two counters are built with "min" unit labels, and those labels are then hidden by name.
  for (const char* unit : {"TntLabel3", "TntLabel4"}) dummy->findChild<QLabel*>(unit)->hide();
  right->addWidget(dummy);

  QGroupBox* manual = MakeGroup(tab, {"gb_ManualACKTimeout"}, "Manual ACK Timeout", 64);
  cb_Manual_ACK_Timeout_Function = AddList(
      manual, {"cb_Manual_ACK_Timeout_Function", 12, kDisableEnable, 1, kDisableEnable2Lines,
               "Manual ACK Timeout Function", 105, &GsmSettings::manualAckTimeoutSwitch});
  cs_Manual_ACK_Timeout_Time =
      AddSpin(manual, {"cs_Manual_ACK_Timeout_Time", 16, 0, 255, "Manual ACK Timeout Time", 65,
                       "TntLabel11", "min", 13, "lb_ManualACKTimeoutTime"});
  right->addWidget(manual);

  QGroupBox* ackServer = MakeGroup(tab, {"gb_GSM_ACK_Server_Redundancy_Setting"},
                                   " GSM ACK Server Redundancy Setting", 106);
  cb_GSM_ACK_Server_Redundancy_Function =
      AddList(ackServer,
              {"cb_GSM_ACK_Server_Redundancy_Function", 12, kDisableEnable, 1, kDisableEnableLines,
               "GSM ACK Server Redundancy Function", 107, &GsmSettings::ackServerRedundancy});
  // The caption label uses tag 29 and its own object name instead of the edit's tag 6.
  ed_2nd_GSM_ACK_Server_IP_Address = AddEdit(ackServer, {"ed_2nd_GSM_ACK_Server_IP_Address",
                                                         6,
                                                         32767,
                                                         {},
                                                         "2nd GSM ACK Server IP Address",
                                                         108,
                                                         nullptr,
                                                         29,
                                                         "lb_GSM_ACK_Server_IP_Address"});
  ed_2nd_GSM_ACK_Server_Port_Number =
      AddEdit(ackServer, {"ed_2nd_GSM_ACK_Server_Port_Number", 7, gsm_width::kPort,
                          TKeyFilter::DigitsPlus, "2nd GSM ACK Server Port Number", 109, nullptr,
                          29, "lb_GSM_ACK_Server_Port_Number"});
  right->addWidget(ackServer);

  // The spam group is kept in a member. It is built with its rows and bindings and then hidden,
  // along with a check box that is not stored.
  gb_GSM_SMS_Spam_Filter_Func_Setting =
      MakeGroup(tab, {"gb_GSM_SMS_Spam_Filter_Func_Setting"}, "GSM SMS Spam Function Setting");
  cb_GSM_SMS_Spam_Filter_Func_Enable =
      AddList(gb_GSM_SMS_Spam_Filter_Func_Setting, {"cb_GSM_SMS_Spam_Filter_Func_Enable",
                                                    29,
                                                    kDisableEnable,
                                                    0,
                                                    {},
                                                    "GSM SMS Spam Filter Function",
                                                    -1,
                                                    &GsmSettings::spamFilterEnable,
                                                    14});
  ed_GSM_SMS_Spam_Parser_Leading_String =
      AddEdit(gb_GSM_SMS_Spam_Filter_Func_Setting, {"ed_GSM_SMS_Spam_Parser_Leading_String",
                                                    24,
                                                    gsm_width::kSpamString,
                                                    {},
                                                    "GSM SMS Spam Parser Leading String",
                                                    -1,
                                                    &GsmSettings::spamString});
  MakeCheck(gb_GSM_SMS_Spam_Filter_Func_Setting, {"ck_GSM_SMS_Spam_Filter_Func_Enable"})->hide();
  gb_GSM_SMS_Spam_Filter_Func_Setting->hide();
  right->addWidget(gb_GSM_SMS_Spam_Filter_Func_Setting);
  right->addStretch(1);
}

}  // namespace k7
