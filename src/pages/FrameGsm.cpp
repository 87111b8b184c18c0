#include "pages/FrameGsm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <optional>

#include "common/Charset.h"
#include "common/CodePage.h"
#include "common/ErrorCodes.h"
#include "common/Messages.h"
#include "common/ProgramState.h"
#include "pages/PageKit.h"
#include "platform/qt/QtLocale.h"
#include "platform/qt/QtText.h"

namespace k7 {
namespace {

const QStringList kOffOn = {"Off", "On"};
const QStringList kDisableEnable = {"Disable", "Enable"};
const QStringList kSmsGprs = {"SMS", "GPRS"};
const TItemLines kDisableEnableLines = TItemLines::Each({48, 49});
const TItemLines kOffOnLines = TItemLines::Each({50, 51});
const TItemLines kDisableEnable2Lines = TItemLines::Each({52, 53});

QString FromBytes(const std::string& bytes) { return ToQString(WideFromCodePage(bytes)); }

// A container whose rows are a caption and a control.
QFormLayout* Form(QWidget* widget) {
  if (auto* form = qobject_cast<QFormLayout*>(widget->layout())) return form;
  return new QFormLayout(widget);
}

void SetHelpTag(QWidget* widget, int tag) { widget->setProperty(kHelpTagProperty, tag); }

// What a spin edit holds for the collect: the held value unless the user changed the text.
long SpinValue(const TSpinEdit* spin, long held) {
  return spin->IsEdited() ? static_cast<long>(spin->Number().value_or(held)) : held;
}

QLabel* CaptionOf(QWidget* control) {
  return control->parentWidget()->findChild<QLabel*>(CaptionLabelName(control->objectName()));
}

}  // namespace

struct TFrameGsm::ListRow {
  const char* name;
  int tag;
  QStringList items;
  int item;
  TItemLines lines;
  QString caption;
  int captionLine;
  std::uint16_t GsmSettings::*value;
  int labelTag = -1;  // -1: the control's
  const char* labelName = nullptr;
};

struct TFrameGsm::TextRow {
  const char* name;
  int tag;
  int maxLength;
  std::optional<TKeyFilter> filter;
  QString caption;
  int captionLine;
  std::string GsmSettings::*value;  // none: the page reads it by its own rule
  int labelTag = -1;
  const char* labelName = nullptr;
};

struct TFrameGsm::SpinRow {
  const char* name;
  int tag;
  int min;
  int max;
  QString caption;
  int captionLine;
  const char* unitName = nullptr;
  const char* unit = nullptr;
  int labelTag = -1;
  const char* labelName = nullptr;
};

QComboBox* TFrameGsm::AddList(QWidget* parent, const ListRow& row) {
  QComboBox* list = MakeList(parent, {row.name, row.tag}, row.items, row.item, row.lines);
  QLabel* label = MakeCaptionLabel(list, row.caption, row.captionLine,
                                   row.labelName != nullptr ? row.labelName : QString());
  if (row.labelTag >= 0) SetHelpTag(label, row.labelTag);
  Form(parent)->addRow(label, list);
  if (row.value != nullptr) boundLists_.emplace_back(list, row.value);
  return list;
}

QLineEdit* TFrameGsm::AddEdit(QWidget* parent, const TextRow& row) {
  QLineEdit* edit = MakeEdit(parent, {row.name, row.tag}, row.maxLength, row.filter);
  QLabel* label = MakeCaptionLabel(edit, row.caption, row.captionLine,
                                   row.labelName != nullptr ? row.labelName : QString());
  if (row.labelTag >= 0) SetHelpTag(label, row.labelTag);
  Form(parent)->addRow(label, edit);
  if (row.value != nullptr) boundTexts_.emplace_back(edit, row.value);
  return edit;
}

TSpinEdit* TFrameGsm::AddSpin(QWidget* parent, const SpinRow& row) {
  auto* box = new QWidget(parent);
  auto* line = new QHBoxLayout(box);
  line->setContentsMargins(0, 0, 0, 0);
  TSpinEdit* spin = MakeSpin(box, {row.name, row.tag}, row.min, row.max);
  // The largest number, with room for the arrows.
  FitToCharacters(spin, static_cast<int>(QString::number(row.max).size()) + 3);
  line->addWidget(spin);
  if (row.unitName != nullptr) line->addWidget(MakeLabel(box, {row.unitName}, row.unit));
  line->addStretch(1);
  QLabel* label = MakeCaptionLabel(spin, row.caption, row.captionLine,
                                   row.labelName != nullptr ? row.labelName : QString());
  if (row.labelTag >= 0) SetHelpTag(label, row.labelTag);
  Form(parent)->addRow(label, box);
  return spin;
}

TFrameGsm::TFrameGsm(QWidget* parent) : TPageFrame("FrameGsm1", "gsm.l", true, parent) {
  TntPageControl1 = MakeTabs(this, {"TntPageControl1"});
  const auto tab = [this](const char* name, const char* caption, int line) {
    QWidget* page = AddTab(TntPageControl1, {name}, caption, line);
    // The tabs' scroll boxes have no design names.
    return MakeScrollContent(page, QString(), QString());
  };
  // Tab 1 takes line 1, then line 41.
  QWidget* settings = tab("TntTabSheet1", "GSM Settings", 0);
  QWidget* leadCodes = tab("TntTabSheet3", "GSM ACK Leading Code Setting", 41);
  QWidget* canned = tab("tbs_GSM_CAN_Message", "GSM CAN Message", 68);
  QWidget* gprs = tab("TntTabSheet4", "GPRS Setting", 104);
  QWidget* factory = tab("TntTabSheet2", "GSM Manufactory Settings", -1);
  BuildSettingsTab(settings);
  BuildLeadCodeTab(leadCodes);
  BuildCannedTab(canned);
  BuildGprsTab(gprs);
  BuildFactoryTab(factory);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(TntPageControl1);
  SetAddressSeparator(QChar(LocaleDecimalSeparator()));
  Bind();
}

void TFrameGsm::BuildSettingsTab(QWidget* tab) {
  auto* columns = new QHBoxLayout(tab);
  auto* left = new QVBoxLayout;
  auto* right = new QVBoxLayout;
  columns->addLayout(left, 1);
  columns->addLayout(right, 1);

  QGroupBox* identity =
      MakeGroup(tab, {"gb_security_and_pager_identify"}, " Security and Pager Identify", 2);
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
  ed_cpbGsc_Pin_Code =
      AddEdit(info, {"ed_cpbGsc_Pin_Code", 2, gsm_width::kSimPin, TKeyFilter::DigitsPlus,
                     "SIM Card PIN Code Number", 29, &GsmSettings::simPin});
  ed_cpbGsc_Pin_Code->setEchoMode(QLineEdit::Password);
  ed_cpbGss_Cell_Phone_Number = AddEdit(
      info, {"ed_cpbGss_Cell_Phone_Number", 0, gsm_width::kPhoneNumber, TKeyFilter::DigitsPlus,
             "Emergency Call Phone Number", 8, &GsmSettings::cellPhoneNumber});
  ed_cpbGss_SMS_Phone_Number =
      AddEdit(info, {"ed_cpbGss_SMS_Phone_Number", 4, gsm_width::kPhoneNumber,
                     TKeyFilter::DigitsPlus, "SMS Message Call Phone Number", 9, nullptr});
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
  ed_GSM_ACK_Delimiter = AddEdit(info, {"ed_GSM_ACK_Delimiter", 4, 1, TKeyFilter::Printable,
                                        "ACK Message space mark:", 122, nullptr});
  AddList(info, {"cb_cpbDlc_Relay_Auto_ACK_Enable", 29, kOffOn, 0, kOffOnLines,
                 "Relay Status Report ", 60, &GsmSettings::relayAutoAck});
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

void TFrameGsm::BuildLeadCodeTab(QWidget* tab) {
  auto* outer = new QVBoxLayout(tab);
  QGroupBox* group =
      MakeGroup(tab, {"lb_GSM_ACK_Leading_Code_Setting", 28}, "GSM ACK Leading Code Setting", 41);
  outer->addWidget(group);
  outer->addStretch(1);
  auto* grid = new QGridLayout(group);
  struct Column {
    const char* panel;
    const char* label;
    int tag;
    const char* caption;
    int line;
  };
  const Column columns[] = {
      {"Panel20", "lb_cpwFma_Customer_ACK_Leading_Code", 20, "GSM Leading Code", 42},
      {"Panel1", "lb_cpbFma_Customer_ACK_Mode_Selete_b0", 21, "Received ACK", 43},
      {"Panel3", "lb_cpbFma_Customer_ACK_Mode_Selete_b1", 22, "Read ACK", 44},
      {"Panel5", "lb_cpbFma_Customer_ACK_Mode_Selete_b2", 23, "Response ACK", 45},
      {"Panel7", "lb_cpbFma_Customer_ACK_Mode_Selete_b3", 27, " ACK Message Transmission Path", 54},
  };
  for (int c = 0; c < 5; ++c) {
    auto* panel = new QFrame(group);
    panel->setObjectName(columns[c].panel);
    SetHelpTag(panel, 24);
    panel->setFrameShape(QFrame::StyledPanel);
    auto* layout = new QHBoxLayout(panel);
    layout->addWidget(
        MakeLabel(panel, {columns[c].label, columns[c].tag}, columns[c].caption, columns[c].line));
    grid->addWidget(panel, 0, c + 1);
  }
  for (int i = 0; i < kGsmAckCodeCount; ++i) {
    const QString n = QString::number(i + 1);
    grid->addWidget(MakeLabel(group, {"lb_GSM_ACK_Leading_Code_Setting_ACK" + n, 189}, "ACK " + n),
                    i + 1, 0);
    ackCodeEdits_[i] = MakeEdit(group, {"ed_cpwFma_Customer_ACK_Leading_Code" + n, 20}, 2,
                                TKeyFilter::PrintableSpace);
    grid->addWidget(ackCodeEdits_[i], i + 1, 1);
    for (int b = 0; b < 3; ++b) {
      ackKindBoxes_[i][b] =
          MakeCheck(group, {QString("ck_cpbFma_Customer_ACK_Mode_Selete_b%1_%2").arg(b).arg(n), 0});
      grid->addWidget(ackKindBoxes_[i][b], i + 1, b + 2, Qt::AlignCenter);
    }
    ackPathLists_[i] = MakeList(group, {"cb_cpbFma_Customer_ACK_Mode_Selete_b3_" + n, 27}, kSmsGprs,
                                0, TItemLines::Each({55, 56}));
    grid->addWidget(ackPathLists_[i], i + 1, 5);
  }
}

void TFrameGsm::BuildCannedTab(QWidget* tab) {
  auto* outer = new QVBoxLayout(tab);
  auto* lists = new QWidget(tab);
  cb_GSM_CAN_Message_ACK_Function = AddList(
      lists, {"cb_GSM_CAN_Message_ACK_Function", 12, kDisableEnable, 0, kDisableEnable2Lines,
              "Canned Message ACK in Folder List", 69, &GsmSettings::cannedAckFunction, 32});
  cb_GSM_CAN_Message_Transmitted_Path = AddList(lists, {"cb_GSM_CAN_Message_Transmitted_Path",
                                                        12,
                                                        kSmsGprs,
                                                        0,
                                                        {},
                                                        "GSM CAN Message Transmitted Path",
                                                        70,
                                                        &GsmSettings::cannedAckPath,
                                                        -1,
                                                        "lb_GSM_CAN_MESSAGE_Transmitted_Path"});
  outer->addWidget(lists);
  QGroupBox* content =
      MakeGroup(tab, {"gb_GSM_CAN_Message_Content"}, "GSM CAN Message Content", 71);
  const char* const numbers[] = {"TntLabel16", "TntLabel18", "TntLabel17", "TntLabel19",
                                 "TntLabel20", "TntLabel21", "TntLabel22", "TntLabel23",
                                 "TntLabel24", "TntLabel25"};
  for (int i = 0; i < kGsmCannedAckCount; ++i) {
    const int tag = i == 0 ? 2 : 4;
    cannedAckEdits_[i] = MakeEdit(
        content, {QString("ed_GSM_CAN_Message_Content_%1").arg(i + 1, 2, 10, QChar('0')), tag},
        gsm_width::kCannedAck);
    Form(content)->addRow(MakeLabel(content, {numbers[i], tag}, QString::number(i + 1) + "."),
                          cannedAckEdits_[i]);
  }
  outer->addWidget(content);
  outer->addStretch(1);
}

void TFrameGsm::BuildSide(QWidget* parent, Side& side, bool gprs) {
  struct Attribute {
    const char* sms[3];
    const char* gprs[3];
    int panelTag;
    int labelTag;
    const char* caption;
    int line;
  };
  const Attribute attributes[] = {
      {{"pl_SMS_Folder", "lb_cpbPsd_Fma_Msg_Info_Tbl_folder", "cb_SMS_Folder"},
       {"pl_GPRS_Folder", "lab_Folder", "cb_GPRS_Folder"},
       17,
       6,
       "Folder",
       72},
      {{"pl_SMS_Priority", "lb_priority", "ck_SMS_priority"},
       {"pl_GPRS_Priority", "lab_Priority", "ck_GPRS_Priority"},
       20,
       9,
       "Priority",
       73},
      {{"pl_SMS_Escalating", "lb_escalating", "ck_SMS_Escalating"},
       {"pl_GPRS_Escalating", "lab_Escalating", "ck_GPRS_Escalating"},
       22,
       11,
       "Escalating",
       76},
      {{"pl_SMS_Fix_Alert", "lb_fixAlert", "ck_SMS_fixAlert"},
       {"pl_GPRS_Fix_Alert", "lab_FixAlert", "ck_GPRS_Fix_Alert"},
       21,
       10,
       "Fix Alert",
       74},
      {{"pl_SMS_Vibration_Interval", "lb_interruptVib", "ck_SMS_Vibration_Interval"},
       {"pl_GPRS_Vibration_Interval", "lab_VibrationInterval", "ck_GPRS_Vibration_Interval"},
       23,
       12,
       "Vibration Interval",
       77},
      {{"pl_SMS_Alert_Mode", "lb_alertMode", "cb_SMS_Alert_Mode"},
       {"pl_GPRS_Alert_Mode", "lab_AlertMode", "cb_GPRS_Alert_Mode"},
       24,
       13,
       "Alert Mode",
       78},
      {{"pl_SMS_Alert_Pattern", "lb_alertPattern", "cb_SMS_Alert_Pattern"},
       {"pl_GPRS_Alert_Pattern", "lab_AlertPattern", "cb_GPRS_Alert_Pattern"},
       25,
       14,
       "Alert Pattern",
       79},
      {{"pl_SMS_Paging_Backlight", "lb_pagingBacklight", "cb_SMS_Paging_Backlight"},
       {"pl_GPRS_Paging_Backlight", "lab_PagingBacklight", "cb_GPRS_Paging_Backlight"},
       19,
       8,
       "Paging Backlight",
       88},
  };
  QStringList tones;
  for (int n = 1; n <= 18; ++n) tones << "STD Tone " + QString::number(n);
  const QStringList listItems[3] = {
      {"Alert", "Vibrate", "Silent", "Chrip", "Vibrate + Alert", "Alert + Vibrate"},
      tones,
      {"No Backlight", "Red", "Green", "Yellow", "Blue", "Purple", "Cyan", "White"}};
  const TItemLines listLines[3] = {TItemLines::From(80), TItemLines::Numbered(87),
                                   TItemLines::From(89)};
  auto* layout = new QVBoxLayout(parent);
  for (int a = 0; a < 8; ++a) {
    const Attribute& at = attributes[a];
    const char* const* names = gprs ? at.gprs : at.sms;
    auto* panel = new QFrame(parent);
    panel->setObjectName(names[0]);
    SetHelpTag(panel, at.panelTag);
    panel->setFrameShape(QFrame::StyledPanel);
    auto* row = new QHBoxLayout(panel);
    row->addWidget(MakeLabel(panel, {names[1], at.labelTag}, at.caption, gprs ? at.line : -1), 1);
    QWidget* control = nullptr;
    if (a == 0) {
      side.folder = MakeList(panel, {names[2], at.panelTag}, {}, -1);
      control = side.folder;
    } else if (a <= 4) {
      side.checks[a - 1] = MakeCheck(panel, {names[2], at.panelTag});
      control = side.checks[a - 1];
    } else {
      side.lists[a - 5] = MakeList(panel, {names[2], at.panelTag}, listItems[a - 5], 0,
                                   gprs ? listLines[a - 5] : TItemLines{});
      control = side.lists[a - 5];
    }
    row->addWidget(control, 1);
    layout->addWidget(panel);
    receptionControls_.push_back(panel);
    receptionControls_.push_back(control);
  }
  layout->addStretch(1);
}

void TFrameGsm::BuildGprsTab(QWidget* tab) {
  auto* outer = new QVBoxLayout(tab);
  auto* columns = new QHBoxLayout;
  outer->addLayout(columns);
  auto* left = new QVBoxLayout;
  auto* right = new QVBoxLayout;
  columns->addLayout(left, 1);
  columns->addLayout(right, 1);

  QGroupBox* parameter = MakeGroup(tab, {"gb_parameter"}, "GPRS Parameter", 10);
  cb_cpbGss_GPRS_Enable =
      AddList(parameter, {"cb_cpbGss_GPRS_Enable", 5, kOffOn, 0, kOffOnLines,
                          "GPRS ACK Message Function", 11, &GsmSettings::gprsEnable});
  ed_cpbGsc_GPRS_IP_Address =
      AddEdit(parameter,
              {"ed_cpbGsc_GPRS_IP_Address", 6, 32767, {}, "GPRS Server IP Address", 12, nullptr});
  ed_cpbGsc_GPRS_IP_PORT =
      AddEdit(parameter, {"ed_cpbGsc_GPRS_IP_PORT", 7, gsm_width::kPort, TKeyFilter::DigitsPlus,
                          "GPRS Server Port Number", 13, nullptr});
  AddEdit(parameter,
          {"ed_cpbGss_GPRS_APN", 8, gsm_width::kApn, {}, "GPRS APN Server", 14, &GsmSettings::apn});
  AddEdit(parameter, {"ed_cpbGss_GPRS_Name",
                      9,
                      gsm_width::kApnName,
                      {},
                      "GPRS APN Name",
                      26,
                      &GsmSettings::apnName});
  AddEdit(parameter, {"ed_cpbGss_GPRS_Username",
                      10,
                      gsm_width::kApnUser,
                      {},
                      "GPRS APN UserName",
                      27,
                      &GsmSettings::apnUser});
  AddEdit(parameter, {"ed_cpbGss_GPRS_Password", 11, gsm_width::kApnPassword,
                      TKeyFilter::AlnumSpace, "GPRS APN Password", 28, &GsmSettings::apnPassword})
      ->setEchoMode(QLineEdit::Password);
  left->addWidget(parameter);

  QGroupBox* redundancy =
      MakeGroup(tab, {"gb_GPRSServerRedundancySetting"}, "GPRS Server Redundancy Setting", 61);
  cb_GPRS_Server_Redundancy_Function =
      AddList(redundancy, {"cb_GPRS_Server_Redundancy_Function", 12, kDisableEnable, 1,
                           kDisableEnableLines, "GPRS Server Redundancy Function", 62,
                           &GsmSettings::serverRedundancy, -1, "lb_GPRSServerRedundancyFunction"});
  ed_2rd_GPRS_Received_Server_IP_Address =
      AddEdit(redundancy, {"ed_2rd_GPRS_Received_Server_IP_Address",
                           6,
                           32767,
                           {},
                           "2nd GPRS Received Server IP Address",
                           63,
                           nullptr,
                           13,
                           "lb_2rdGPRSReceivedServerIPAddress"});
  ed_2rd_GPRS_Received_Server_Port_Number =
      AddEdit(redundancy, {"ed_2rd_GPRS_Received_Server_Port_Number", 7, gsm_width::kPort,
                           TKeyFilter::DigitsPlus, "2nd GPRS Received Server Port Number", 115,
                           nullptr, 13, "lb_2nd_GPRS_Received_Server_Port_Number"});
  cb_cpbGss_GPRS_Server_Total_Retry = AddList(redundancy, {"cb_cpbGss_GPRS_Server_Total_Retry",
                                                           12,
                                                           NumberedItems(0, 255),
                                                           0,
                                                           {},
                                                           "GPRS Server Total Retry",
                                                           -1,
                                                           nullptr,
                                                           -1,
                                                           "lab_cpbGss_GPRS_Server_Total_Retry"});
  left->addWidget(redundancy);

  QGroupBox* received =
      MakeGroup(tab, {"gb_GPRS_Received_Server_Setting"}, "GPRS Received Server Setting", 111);
  ed_GPRS_Received_Server_IP_Address = AddEdit(received, {"ed_GPRS_Received_Server_IP_Address",
                                                          6,
                                                          32767,
                                                          {},
                                                          "GPRS Received Server IP Address",
                                                          112,
                                                          nullptr,
                                                          29});
  ed_GPRS_Received_Server_IP_Port_Number = AddEdit(
      received, {"ed_GPRS_Received_Server_IP_Port_Number", 7, gsm_width::kPort,
                 TKeyFilter::DigitsPlus, "GPRS Received Server IP Port Number", 113, nullptr, 29});
  cs_GPRS_Received_Signal_Check_Time =
      AddSpin(received, {"cs_GPRS_Received_Signal_Check_Time", 16, 30, 255,
                         "GPRS Received Signal Check Time", 114, nullptr, nullptr, 29});
  cb_GPRSReceiveAliveMessage =
      AddList(received, {"cb_GPRSReceiveAliveMessage", 12, kDisableEnable, 1, kDisableEnableLines,
                         "GPRS Receive Alive Message", 102, &GsmSettings::aliveMessage});
  cs_GPRS_Received_Alive_Message_Interval =
      AddSpin(received, {"cs_GPRS_Received_Alive_Message_Interval", 16, 1, 255,
                         "GPRS Received Alive Message Interval", 66, "TntLabel13", "min", 13,
                         "lb_GPRSReceivedAliveMessageInterval"});
  QComboBox* idType = AddList(received, {"cb_GPRS_Received_Message_ID_Type",
                                         12,
                                         {"IMEI", "IMSI"},
                                         0,
                                         TItemLines::Each({118, 119}),
                                         "GPRS Received Message ID Type",
                                         67,
                                         &GsmSettings::messageIdType,
                                         13,
                                         "lb_GPRSReceivedMessageIDType"});
  QComboBox* txConnect = AddList(
      received, {"cb_GPRSReceiveTXConnectMessage", 12, kDisableEnable, 1, kDisableEnableLines,
                 "GPRS Receive TX Connect Message", 100, &GsmSettings::txConnectMessage});
  QComboBox* txDisconnect = AddList(
      received, {"cb_GPRSReceiveTXDisconnectMessage", 12, kDisableEnable, 1, kDisableEnableLines,
                 "GPRS Receive TX Disconnect Message", 101, &GsmSettings::txDisconnectMessage});
  re_GPRS_Connect_Message = new QPlainTextEdit(received);
  re_GPRS_Connect_Message->setObjectName("re_GPRS_Connect_Message");
  re_GPRS_Connect_Disconnect_Message = new QPlainTextEdit(received);
  re_GPRS_Connect_Disconnect_Message->setObjectName("re_GPRS_Connect_Disconnect_Message");
  for (auto [memo, caption, line] :
       {std::tuple{re_GPRS_Connect_Message, "GPRS Connect Message", 116},
        std::tuple{re_GPRS_Connect_Disconnect_Message, "GPRS Disconnect Message", 117}}) {
    memo->setFixedHeight(48);
    Form(received)->addRow(MakeCaptionLabel(memo, caption, line), memo);
    SetHelpTag(CaptionOf(memo), 11);
  }
  QComboBox* connectFormat = AddList(received, {"cb_GPRS_Connect_Message_Format",
                                                12,
                                                {"None", "Tranvex"},
                                                0,
                                                {},
                                                "GPRS Connect Message Format",
                                                -1,
                                                &GsmSettings::connectMessageFormat});
  QComboBox* messageFormat = AddList(received, {"cb_GPRS_Message_Format",
                                                12,
                                                {"ASCII", "Unicode"},
                                                0,
                                                {},
                                                "GPRS Message Format",
                                                -1,
                                                &GsmSettings::messageFormat});
  left->addWidget(received);
  left->addStretch(1);

  auto* periods = new QWidget(tab);
  QComboBox* inRange =
      AddList(periods, {"cb_In_Range_RX_GPRS_Function", 12, kDisableEnable, 1, kDisableEnableLines,
                        "In Range RX GPRS Function", 97, &GsmSettings::inRangeFunction});
  cb_In_Range_RX_GPRS_Interval = AddList(periods, {"cb_In_Range_RX_GPRS_Interval",
                                                   12,
                                                   NumberedItems(1, 120, " min"),
                                                   -1,
                                                   {},
                                                   "In Range RX GPRS Interval",
                                                   98,
                                                   nullptr});
  cb_In_Range_RX_GPRS_Duration = AddList(periods, {"cb_In_Range_RX_GPRS_Duration",
                                                   12,
                                                   NumberedItems(1, 250, " sec"),
                                                   -1,
                                                   {},
                                                   "In Range RX GPRS Duration",
                                                   99,
                                                   nullptr});
  QComboBox* outRange = AddList(periods, {"cb_cpbUif_OutRange_GPRS_Period_Enable",
                                          12,
                                          kDisableEnable,
                                          1,
                                          {},
                                          "Out Range RX GPRS Function",
                                          -1,
                                          &GsmSettings::outRangeEnable});
  cb_cpbUif_OutRange_GPRS_Period_Interval =
      AddList(periods, {"cb_cpbUif_OutRange_GPRS_Period_Interval",
                        12,
                        NumberedItems(3, 120, " min"),
                        -1,
                        {},
                        "Out Range RX GPRS Interval",
                        -1,
                        nullptr});
  cb_cpbUif_OutRange_GPRS_Preiod_Duration =
      AddList(periods, {"cb_cpbUif_OutRange_GPRS_Preiod_Duration",
                        12,
                        NumberedItems(3, 250, " sec"),
                        -1,
                        {},
                        "Out Range RX GPRS Duration",
                        -1,
                        nullptr});
  QComboBox* outOfRange = AddList(periods, {"cb_Out_Of_GPRS_Range_Enable",
                                            12,
                                            {"No", "Yes"},
                                            0,
                                            {},
                                            "Out Of GPRS Range Enable",
                                            -1,
                                            &GsmSettings::outOfGprsRangeEnable});
  cs_Out_Of_GPRS_Counter = AddSpin(periods, {"cs_Out_Of_GPRS_Counter", 16, 0, 15,
                                             "Out Of GPRS Counter", -1, nullptr, nullptr, 12});
  right->addWidget(periods);
  right->addStretch(1);

  // Each way of receiving heads the folder and alerts its messages get.
  auto* sides = new QHBoxLayout;
  QWidget* boxes[2];
  QWidget* heads[2];
  for (int k = 0; k < 2; ++k) {
    boxes[k] = new QWidget(tab);
    auto* box = new QVBoxLayout(boxes[k]);
    box->setContentsMargins(0, 0, 0, 0);
    heads[k] = new QWidget(boxes[k]);
    box->addWidget(heads[k]);
    sides->addWidget(boxes[k], 1);
  }
  outer->addLayout(sides);
  outer->addStretch(1);
  cb_Receive_Message_by_SMS = AddList(heads[0], {"cb_Receive_Message_by_SMS",
                                                 29,
                                                 {"OFF", "Local", "SIM Card", "Both"},
                                                 -1,
                                                 {},
                                                 "Receive Message by SMS",
                                                 -1,
                                                 &GsmSettings::receiveBySms});
  cb_Receive_Message_by_GPRS = AddList(heads[1], {"cb_Receive_Message_by_GPRS",
                                                  29,
                                                  {"OFF", "ON"},
                                                  0,
                                                  kOffOnLines,
                                                  "Receive Message by GPRS",
                                                  103,
                                                  &GsmSettings::receiveByGprs});
  for (int k = 0; k < 2; ++k) {
    auto* panels = new QWidget(boxes[k]);
    BuildSide(panels, k == 0 ? smsSide_ : gprsSide_, k == 1);
    boxes[k]->layout()->addWidget(panels);
  }

  receptionControls_.insert(receptionControls_.end(), {redundancy, received});
  for (QWidget* control : std::initializer_list<QWidget*>{
           cb_GPRSReceiveAliveMessage, cs_GPRS_Received_Alive_Message_Interval, idType, txConnect,
           txDisconnect, re_GPRS_Connect_Message, re_GPRS_Connect_Disconnect_Message, messageFormat,
           inRange, cb_In_Range_RX_GPRS_Interval, cb_In_Range_RX_GPRS_Duration, outRange,
           cb_cpbUif_OutRange_GPRS_Period_Interval, cb_cpbUif_OutRange_GPRS_Preiod_Duration,
           outOfRange, cs_Out_Of_GPRS_Counter, cb_Receive_Message_by_GPRS,
           cb_Receive_Message_by_SMS}) {
    receptionControls_.push_back(control);
    QLabel* label = CaptionOf(control);
    if (label == nullptr)
      label = control->parentWidget()->parentWidget()->findChild<QLabel*>(
          CaptionLabelName(control->objectName()));
    if (label != nullptr) receptionControls_.push_back(label);
  }
  receptionControls_.push_back(tab->findChild<QLabel*>("TntLabel13"));
  receptionControls_.push_back(tab->findChild<QLabel*>("lb_GPRSReceivedAliveMessageInterval"));
  receptionControls_.push_back(tab->findChild<QLabel*>("lb_GPRSReceivedMessageIDType"));
  connectFormat->hide();
  CaptionOf(connectFormat)->hide();
}

void TFrameGsm::BuildFactoryTab(QWidget* tab) {
  auto* outer = new QVBoxLayout(tab);
  auto* loose = new QWidget(tab);
  AddList(loose, {"cb_cpbGsc_SMS_Format",
                  0,
                  {"Text MODE", "PDU MODE"},
                  1,
                  TItemLines::Each({6, 7}),
                  "GSM Message ACK Data Format",
                  5,
                  &GsmSettings::smsFormat});
  ed_cpbFma_GSM_ACK_Leading_Code =
      AddEdit(loose, {"ed_cpbFma_GSM_ACK_Leading_Code", 0, 1, TKeyFilter::PrintableSpace,
                      "GSM ACK Protocol Delimiter Code", 36, nullptr});
  AddList(loose, {"cb_cpbGss_GSM_Service_Active_ACK_Path",
                  0,
                  kSmsGprs,
                  0,
                  {},
                  "GSM Service ACK Path",
                  -1,
                  &GsmSettings::serviceAckPath});
  AddList(loose, {"cb_cpbGsc_NewDtrPinDefine_Enable",
                  0,
                  {"OLD PIN18", "NEW PIN71"},
                  0,
                  {},
                  "GSM Module DTR Control PIN Selection Option",
                  -1,
                  &GsmSettings::newDtrPin});
  outer->addWidget(loose);

  QGroupBox* box1 = MakeGroup(tab, {"gb_gsm_box1"}, "");
  AddEdit(box1, {"ed_cpbGsc_Password", 0, gsm_width::kFactoryPassword, TKeyFilter::UpperAlnumSpace,
                 "GSM Password", 15, &GsmSettings::factoryPassword})
      ->setEchoMode(QLineEdit::Password);
  AddList(box1, {"cb_cpbGsc_Freq_Band",
                 0,
                 {"Band (900/1800)", "Band (850/1900) ", "BAND 900Dual", "BAND 1800Dual",
                  "BAND 1900", "BAND 850", "Dual Band (850/1800)", "Dual Band (900/1900)",
                  "Triple Band (850/900/1800)", "Triple Band (900/1800/1900)",
                  "Triple Band (850/900/1900) ", "Triple Band (850/1800/1900)",
                  "Quad Band (850/900/1800/1900) "},
                 0,
                 {},
                 "GSM Frequency Band Selection",
                 16,
                 &GsmSettings::freqBand});
  for (const char* name : {"ed_cpbGsc_Password", "lb_cpbGsc_Password"}) {
    box1->findChild<QWidget*>(name)->hide();
  }
  outer->addWidget(box1);

  QGroupBox* box2 = MakeGroup(tab, {"gb_gsm_box2"}, "Manufactory Parameter Setting", 17);
  const SpinRow spins[] = {
      {"cs_cpbGsc_Check_Sys_Reg_Time_Out", 0, 1, 255, "GSM Service Registered Timeout Time", 18},
      {"cs_cpbGsc_Pin_Code_Err_Time_Out", 0, 1, 15, "SIM Card PIN Code Error Response Timeout", 19},
      {"cs_cpbGsc_Dial_Phone_Time_Out_Cnt", 0, 1, 15, "Dial Phone Timeout Time", 20},
      {"cs_cpbGsc_SMS_Tx_Time_Out_Cnt", 0, 1, 15, "SMS Message Transmitted Timeout Time", 21},
      {"cs_cpbGsc_Idle_Auto_Turn_Off_GSM_Time", 0, 1, 15, "Idle Auto Turn Off GSM Module Time", 22},
  };
  for (std::size_t i = 0; i < factorySpins_.size(); ++i) factorySpins_[i] = AddSpin(box2, spins[i]);
  outer->addWidget(box2);

  QGroupBox* box3 = MakeGroup(tab, {"gb_gsm_box3"}, "GSM POCSAG Protocol Setting", 23);
  AddList(box3, {"cb_cpfFma_Uni_Msg_Type1_Disabled",
                 0,
                 {"On", "Off"},
                 0,
                 {},
                 "GSM Message ACK On/Off",
                 24,
                 &GsmSettings::uniMsgType1Disabled});
  ed_cpbFma_Uni_Msg_Type1_Subheader = AddEdit(box3, {"ed_cpbFma_Uni_Msg_Type1_Subheader",
                                                     0,
                                                     gsm_width::kSubheader,
                                                     {},
                                                     "GSM Message ACK Subheader",
                                                     25,
                                                     &GsmSettings::subheader});
  // Six codes of two digits with a space between them.
  show_cpbFma_Uni_Msg_Type1_Subheader =
      MakeEdit(box3, {"show_cpbFma_Uni_Msg_Type1_Subheader"}, 3 * gsm_width::kSubheader - 1);
  show_cpbFma_Uni_Msg_Type1_Subheader->setReadOnly(true);
  Form(box3)->addRow(QString(), show_cpbFma_Uni_Msg_Type1_Subheader);
  outer->addWidget(box3);
  outer->addStretch(1);
}

void TFrameGsm::Bind() {
  for (QLineEdit* edit :
       {ed_cpbGsc_GPRS_IP_Address, ed_GPRS_Received_Server_IP_Address,
        ed_2rd_GPRS_Received_Server_IP_Address, ed_2nd_GSM_ACK_Server_IP_Address}) {
    LeaveCheck(edit, &TFrameGsm::CheckIpAddresses);
  }
  for (QLineEdit* edit :
       {ed_cpbGsc_GPRS_IP_PORT, ed_GPRS_Received_Server_IP_Port_Number,
        ed_2rd_GPRS_Received_Server_Port_Number, ed_2nd_GSM_ACK_Server_Port_Number}) {
    LeaveCheck(edit, &TFrameGsm::CheckPorts);
  }
  LeaveCheck(ed_cpbGsc_Msg_PagerID, &TFrameGsm::CheckGsmPagerIdEdit);
  LeaveCheck(ed_cpbGsc_Pin_Code, &TFrameGsm::CheckSimPinEdit);
  LeaveCheck(ed_GSM_SMS_Spam_Parser_Leading_String, &TFrameGsm::CheckSpamLeadingStringEdit);

  const auto gprsRule = [this] { SetGprsControlsEnabled(cb_cpbGss_GPRS_Enable->currentIndex()); };
  for (const char* name :
       {"cb_cpbGss_GPRS_Enable", "cb_Receive_Message_by_GPRS", "cb_Receive_Message_by_SMS",
        "cb_cpbDlc_Relay_Auto_ACK_Enable", "cb_GSM_Received_Mode_Enable", "cb_Power_Off_Ack",
        "cb_OnOff_Duty_Ack"}) {
    connect(findChild<QComboBox*>(name), &QComboBox::activated, this, gprsRule);
  }
  connect(cb_cpfUif_Emergency_ACK_Message_Option, &QComboBox::activated, this,
          [this](int index) { SetEmergencyTextEnabled(index); });
  for (QComboBox* list : {cb_Manual_ACK_Timeout_Function, cb_Manual_ACK_Win_Enable}) {
    connect(list, &QComboBox::activated, this, [this] { ManualAckTimeoutClosedUp(); });
  }
  connect(cs_Manual_ACK_Timeout_Time, &QAbstractSpinBox::editingFinished, this, [this] {
    const auto value = cs_Manual_ACK_Timeout_Time->Number();
    if (value && *value < 1 && cb_Manual_ACK_Timeout_Function->currentIndex() == 1) {
      cs_Manual_ACK_Timeout_Time->SetValue(1);
    }
  });
  for (QComboBox* list : {cb_GSM_ACK_Server_Redundancy_Function, cb_GPRS_Server_Redundancy_Function,
                          cb_cpbGss_GPRS_Server_Total_Retry, cb_GPRSReceiveAliveMessage,
                          cb_GSM_SMS_Spam_Filter_Func_Enable, cb_GSM_CAN_Message_ACK_Function}) {
    connect(list, &QComboBox::activated, this, [this] { ApplySwitchRules(); });
  }
  for (QLineEdit* edit : ackCodeEdits_) {
    connect(edit, &QLineEdit::textChanged, this, [this] { UpdateLeadingCodeRows(); });
  }
  connect(ed_cpbFma_Uni_Msg_Type1_Subheader, &QLineEdit::textChanged, this, [this] {
    show_cpbFma_Uni_Msg_Type1_Subheader->setText(FromBytes(
        SubheaderHex(CodePageFromWide(ToWide(ed_cpbFma_Uni_Msg_Type1_Subheader->text())))));
  });
}

void TFrameGsm::LeaveCheck(QLineEdit* edit, int (TFrameGsm::*check)()) {
  // The message of a leave check waits until the focus change is over, and a check never runs
  // inside another one.
  connect(edit, &QLineEdit::editingFinished, this, [this, check] {
    QTimer::singleShot(0, this, [this, check] {
      if (checking_) return;
      checking_ = true;
      (this->*check)();
      checking_ = false;
    });
  });
}

int TFrameGsm::FocusOn(QWidget* edit, int code) {
  ShowCodeMessage(State().LanguageId, code, TMessageKind::Error);
  for (QWidget* w = edit; w != nullptr; w = w->parentWidget()) {
    if (const int tab = TntPageControl1->indexOf(w); tab >= 0) {
      TntPageControl1->setCurrentIndex(tab);
      break;
    }
  }
  edit->setFocus();
  return code;
}

void TFrameGsm::LoadFromCodeplug(const CodeplugFields& f) { settings_ = LoadGsmSettings(f); }

void TFrameGsm::StoreToCodeplug(CodeplugFields& f) { StoreGsmSettings(settings_, f); }

void TFrameGsm::SetAddressSeparator(QChar separator) {
  separator_ = separator;
  const QString group = "000";
  const QString mask = group + separator + group + separator + group + separator + group + "; ";
  for (QLineEdit* edit :
       {ed_cpbGsc_GPRS_IP_Address, ed_GPRS_Received_Server_IP_Address,
        ed_2rd_GPRS_Received_Server_IP_Address, ed_2nd_GSM_ACK_Server_IP_Address}) {
    SetEditMask(edit, mask);
    FitToCharacters(edit, static_cast<int>(gsm_width::kAddress) + 1);
  }
}

void TFrameGsm::ShowAddress(QLineEdit* edit, const std::string& working, bool gprsServer) {
  QString text = FromBytes(AddressEditText(working, gprsServer));
  edit->setText(text.replace(u'.', separator_));
}

QString TFrameGsm::AddressText(const QLineEdit* edit) const {
  // The groups sit at fixed positions; blanks stay blanks.
  return edit->inputMask().isEmpty() ? edit->text() : edit->displayText();
}

void TFrameGsm::ShowSettings() {
  const GsmSettings& s = settings_;
  for (auto [edit, member] : boundTexts_) edit->setText(FromBytes(s.*member));
  for (auto [list, member] : boundLists_) ShowItem(list, s.*member);
  ed_cpbGsc_Msg_PagerID->setText(FromBytes(s.pagerId));
  ed_cpbGss_SMS_Phone_Number->setText(FromBytes(s.smsNumber));
  ed_cpbGsc_GPRS_IP_PORT->setText(FromBytes(PortEditText(s.gprsServerPort, true)));
  ShowAddress(ed_cpbGsc_GPRS_IP_Address, s.gprsServerAddress, true);
  const std::array<long, 5> factory = {s.checkSysRegTimeOut, s.pinCodeErrTimeOut,
                                       s.dialPhoneTimeOutCnt, s.smsTxTimeOutCnt,
                                       s.idleAutoTurnOffTime};
  for (std::size_t i = 0; i < factory.size(); ++i) factorySpins_[i]->SetValue(factory[i]);
  ed_cpbGss_Emergency_ACK_Context->setText(
      ToQString(characterSet_ != 0 ? PagerTextToWide(s.emergencyText, characterSet_)
                                   : WideFromCodePage(s.emergencyText)));
  // A text longer than the edit shows its start.
  ed_cpbGss_Emergency_ACK_Context->setCursorPosition(0);
  ed_cpbGss_GSM_ACK_Format->setText(FromBytes(s.ackFormat));
  cs_cpbGss_Max_ACK_Timeout_Timer->SetValue(s.maxAckTimeout);
  cs_cpbFma_OTA_Dummy_Max_Period_Timer->SetValue(s.otaDummyMaxPeriod);
  cs_cpbFma_OTA_Dummy_Min_Period_Timer->SetValue(s.otaDummyMinPeriod);
  cs_cpbPfc_OTA_Dummy_Out_Range_Cnt->SetValue(s.otaDummyOutRangeCnt);
  cs_cpbPfc_OTA_Dummy_In_Range_Cnt->SetValue(s.otaDummyInRangeCnt);
  ed_cpbFma_GSM_ACK_Leading_Code->setText(FromBytes(s.factoryAckLeadingCode));
  ShowLeadingCodes();
  ShowAddress(ed_GPRS_Received_Server_IP_Address, s.receivedServerAddress, false);
  ed_GPRS_Received_Server_IP_Port_Number->setText(
      FromBytes(PortEditText(s.receivedServerPort, false)));
  cs_GPRS_Received_Signal_Check_Time->SetValue(s.signalCheckTime);
  re_GPRS_Connect_Message->setPlainText(FromBytes(s.connectMessage));
  re_GPRS_Connect_Disconnect_Message->setPlainText(FromBytes(s.disconnectMessage));
  ShowAddress(ed_2rd_GPRS_Received_Server_IP_Address, s.secondReceivedServerAddress, false);
  ed_2rd_GPRS_Received_Server_Port_Number->setText(
      FromBytes(PortEditText(s.secondReceivedServerPort, false)));
  cs_Manual_ACK_Timeout_Time->SetValue(s.manualAckTimeoutTime);
  cs_GPRS_Received_Alive_Message_Interval->SetValue(s.aliveInterval);
  for (int i = 0; i < kGsmCannedAckCount; ++i) {
    cannedAckEdits_[i]->setText(FromBytes(s.cannedAck[i]));
  }
  ShowSide(smsSide_, s.sms);
  ShowSide(gprsSide_, s.gprs);
  ShowItem(cb_cpbGss_GPRS_Server_Total_Retry,
           PeriodIndex(GsmPeriodList::ServerRetry, s.serverTotalRetry));
  ShowItem(cb_In_Range_RX_GPRS_Interval,
           PeriodIndex(GsmPeriodList::InRangeInterval, s.inRangeInterval));
  ShowItem(cb_In_Range_RX_GPRS_Duration,
           PeriodIndex(GsmPeriodList::InRangeDuration, s.inRangeDuration));
  ShowItem(cb_cpbUif_OutRange_GPRS_Period_Interval,
           PeriodIndex(GsmPeriodList::OutRangeInterval, s.outRangeInterval));
  ShowItem(cb_cpbUif_OutRange_GPRS_Preiod_Duration,
           PeriodIndex(GsmPeriodList::OutRangeDuration, s.outRangeDuration));
  ShowAddress(ed_2nd_GSM_ACK_Server_IP_Address, s.secondAckServerAddress, false);
  ed_2nd_GSM_ACK_Server_Port_Number->setText(FromBytes(PortEditText(s.secondAckServerPort, false)));
  ed_GSM_ACK_Delimiter->setText(
      s.ackDelimiter != 0
          ? QString(QChar(WideFromCodePage(static_cast<std::uint8_t>(s.ackDelimiter))))
          : QString());
  cs_Out_Of_GPRS_Counter->SetValue(s.outOfGprsCounter);
  SetReceptionControlsVisible(WindowFields() != nullptr &&
                              WindowFields()->cpfZel_Support_GSM_Message_Receives != 0);
  // The spam filter is never offered: every show turns it off.
  ShowItem(cb_GSM_SMS_Spam_Filter_Func_Enable, 0);
  ed_GSM_SMS_Spam_Parser_Leading_String->setText(FromBytes(s.spamString));
}

void TFrameGsm::ShowSide(const Side& side, const GsmSourceAttributes& v) {
  const std::uint8_t checks[] = {v.priority, v.escalating, v.fixAlert, v.vibrationInterval};
  for (int i = 0; i < 4; ++i) side.checks[i]->setChecked(checks[i] != 0);
  const std::uint8_t lists[] = {v.alertMode, v.alertPattern, v.backlight};
  for (int i = 0; i < 3; ++i) ShowItem(side.lists[i], lists[i]);
  ShowItem(side.folder, folderList_.count > 0 ? FolderListIndex(folderList_, v.folder) : -1);
}

void TFrameGsm::CollectSide(const Side& side, GsmSourceAttributes& v) {
  std::uint8_t* checks[] = {&v.priority, &v.escalating, &v.fixAlert, &v.vibrationInterval};
  for (int i = 0; i < 4; ++i) *checks[i] = side.checks[i]->isChecked() ? 1 : 0;
  std::uint8_t* lists[] = {&v.alertMode, &v.alertPattern, &v.backlight};
  for (int i = 0; i < 3; ++i) TakeIndex(side.lists[i], *lists[i]);
}

void TFrameGsm::ShowLeadingCodes() {
  for (int i = 0; i < kGsmAckCodeCount; ++i) {
    ackCodeEdits_[i]->setText(FromBytes(AckCodeText(settings_.ack.codes, i)));
    ackKindBoxes_[i][0]->setChecked(settings_.ack.received[i] != 0);
    ackKindBoxes_[i][1]->setChecked(settings_.ack.read[i] != 0);
    ackKindBoxes_[i][2]->setChecked(settings_.ack.response[i] != 0);
    ShowItem(ackPathLists_[i], settings_.ack.path[i]);
  }
}

void TFrameGsm::UpdateLeadingCodeRows() {
  for (int i = 0; i < kGsmAckCodeCount; ++i) {
    const bool used = !ackCodeEdits_[i]->text().isEmpty();
    for (QCheckBox* box : ackKindBoxes_[i]) {
      if (!used) box->setChecked(false);
      box->setEnabled(used);
    }
    ackPathLists_[i]->setEnabled(used);
  }
}

void TFrameGsm::CollectLeadingCodes() {
  UpdateLeadingCodeRows();
  GsmAckCodes& ack = settings_.ack;
  for (int i = 0; i < kGsmAckCodeCount; ++i) {
    SetAckCode(ack.codes, i, CodePageFromWide(ToWide(ackCodeEdits_[i]->text())));
    ack.received[i] = ackKindBoxes_[i][0]->isChecked() ? 1 : 0;
    ack.read[i] = ackKindBoxes_[i][1]->isChecked() ? 1 : 0;
    ack.response[i] = ackKindBoxes_[i][2]->isChecked() ? 1 : 0;
    TakeIndex(ackPathLists_[i], ack.path[i]);
  }
}

void TFrameGsm::SetGprsControlsEnabled(int index) {
  for (QWidget* edit : std::initializer_list<QWidget*>{
           ed_cpbGsc_GPRS_IP_Address, ed_cpbGsc_GPRS_IP_PORT,
           findChild<QWidget*>("ed_cpbGss_GPRS_APN"), findChild<QWidget*>("ed_cpbGss_GPRS_Name"),
           findChild<QWidget*>("ed_cpbGss_GPRS_Username"),
           findChild<QWidget*>("ed_cpbGss_GPRS_Password")}) {
    edit->setEnabled(index != 0);
    CaptionOf(edit)->setEnabled(index != 0);
  }
}

void TFrameGsm::SetEmergencyTextEnabled(int index) {
  ed_cpbGss_Emergency_ACK_Context->setEnabled(index != 0);
  CaptionOf(ed_cpbGss_Emergency_ACK_Context)->setEnabled(index != 0);
  if (index == 0) ed_cpbGss_Emergency_ACK_Context->clear();
}

void TFrameGsm::SetReceptionControlsVisible(bool visible) {
  for (QWidget* control : receptionControls_) control->setVisible(visible);
}

void TFrameGsm::ApplySwitchRules() {
  const bool ackServer = cb_GSM_ACK_Server_Redundancy_Function->currentIndex() > 0;
  ed_2nd_GSM_ACK_Server_IP_Address->setEnabled(ackServer);
  ed_2nd_GSM_ACK_Server_Port_Number->setEnabled(ackServer);
  const bool receivedServer = cb_GPRS_Server_Redundancy_Function->currentIndex() > 0;
  ed_2rd_GPRS_Received_Server_IP_Address->setEnabled(receivedServer);
  ed_2rd_GPRS_Received_Server_Port_Number->setEnabled(receivedServer);
  cs_GPRS_Received_Alive_Message_Interval->setEnabled(cb_GPRSReceiveAliveMessage->currentIndex() >
                                                      0);
  ed_GSM_SMS_Spam_Parser_Leading_String->setEnabled(
      cb_GSM_SMS_Spam_Filter_Func_Enable->currentIndex() > 0);
  cb_GSM_CAN_Message_Transmitted_Path->setEnabled(cb_GSM_CAN_Message_ACK_Function->currentIndex() >
                                                  0);
}

void TFrameGsm::ManualAckTimeoutClosedUp() {
  const bool on = cb_Manual_ACK_Timeout_Function->currentIndex() > 0;
  cs_Manual_ACK_Timeout_Time->setEnabled(on);
  cs_Manual_ACK_Timeout_Time->SetValue(on ? 1 : 0);
}

void TFrameGsm::InitPage() {
  for (QWidget* box : std::initializer_list<QWidget*>{
           findChild<QWidget*>("gb_gsm_box1"), findChild<QWidget*>("gb_gsm_box2"),
           findChild<QWidget*>("gb_gsm_box3"), ed_cpbFma_GSM_ACK_Leading_Code,
           CaptionOf(ed_cpbFma_GSM_ACK_Leading_Code), findChild<QWidget*>("cb_Power_Off_Ack"),
           findChild<QWidget*>("lb_Power_Off_Ack"), findChild<QWidget*>("cb_OnOff_Duty_Ack"),
           findChild<QWidget*>("lb_OnOff_Duty_Ack")}) {
    box->hide();
  }
  TntPageControl1->setTabVisible(4, false);
  SetGprsControlsEnabled(cb_cpbGss_GPRS_Enable->currentIndex());
  SetEmergencyTextEnabled(cb_cpfUif_Emergency_ACK_Message_Option->currentIndex());
  UpdateLeadingCodeRows();
  cs_Manual_ACK_Timeout_Time->setEnabled(cb_Manual_ACK_Timeout_Function->currentIndex() > 0);
  TntPageControl1->setCurrentIndex(0);
  SelectFolders();
  ApplySwitchRules();
  SetReceptionControlsVisible(WindowFields() != nullptr &&
                              WindowFields()->cpfZel_Support_GSM_Message_Receives != 0);
}

void TFrameGsm::SelectFolders() {
  folderList_ = BuildGsmFolderList(folderEnables_);
  for (QComboBox* list : {smsSide_.folder, gprsSide_.folder}) {
    list->clear();
    for (int k = 0; k < folderList_.count; ++k) {
      const int folder = folderList_.entries[k] - 1;
      list->addItem(FromBytes(FolderItemText(folder, folderPrompts_[folder])));
    }
  }
  settings_.sms.folder = ValidateFolder(folderList_, settings_.sms.folder);
  settings_.gprs.folder = ValidateFolder(folderList_, settings_.gprs.folder);
  ShowItem(smsSide_.folder,
           folderList_.count > 0 ? FolderListIndex(folderList_, settings_.sms.folder) : -1);
  ShowItem(gprsSide_.folder,
           folderList_.count > 0 ? FolderListIndex(folderList_, settings_.gprs.folder) : -1);
}

void TFrameGsm::FillFolderLists() {
  SelectFolders();
  if (WindowFields() != nullptr) WriteSourceFolders(settings_, *WindowFields());
}

void TFrameGsm::CollectFolderSelection() {
  settings_.sms.folder =
      FolderFromListIndex(folderList_, smsSide_.folder->currentIndex(), settings_.sms.folder);
  settings_.gprs.folder =
      FolderFromListIndex(folderList_, gprsSide_.folder->currentIndex(), settings_.gprs.folder);
  if (WindowFields() != nullptr) WriteSourceFolders(settings_, *WindowFields());
}

int TFrameGsm::CheckGsmPagerIdEdit() {
  const std::string id = CodePageFromWide(ToWide(ed_cpbGsc_Msg_PagerID->text()));
  if (CheckGsmPagerId(id) != kOk) return FocusOn(ed_cpbGsc_Msg_PagerID, kErrGsmPagerIdEmpty);
  ed_cpbGsc_Msg_PagerID->setText(FromBytes(PadGsmPagerId(id)));
  return kOk;
}

int TFrameGsm::CheckSimPinEdit() {
  if (ed_cpbGsc_Pin_Code->text().size() < 4) return FocusOn(ed_cpbGsc_Pin_Code, kErrGsmShortText);
  return kOk;
}

int TFrameGsm::CheckSpamLeadingStringEdit() {
  if (ed_GSM_SMS_Spam_Parser_Leading_String->text().size() < 4 &&
      cb_GSM_SMS_Spam_Filter_Func_Enable->currentIndex() == 1) {
    return FocusOn(ed_GSM_SMS_Spam_Parser_Leading_String, kErrGsmShortText);
  }
  return kOk;
}

int TFrameGsm::CheckIpAddresses() {
  for (auto [edit, gprsServer] : {std::pair{ed_cpbGsc_GPRS_IP_Address, true},
                                  std::pair{ed_GPRS_Received_Server_IP_Address, false},
                                  std::pair{ed_2rd_GPRS_Received_Server_IP_Address, false},
                                  std::pair{ed_2nd_GSM_ACK_Server_IP_Address, false}}) {
    const auto clamped = ClampAddressText(CodePageFromWide(ToWide(AddressText(edit))), gprsServer);
    if (clamped) edit->setText(FromBytes(*clamped).replace(u'.', separator_));
  }
  return kOk;
}

int TFrameGsm::CheckPorts() {
  int result = kOk;
  // The GPRS ports only; the second ACK server's port is taken as typed.
  for (QLineEdit* edit : {ed_cpbGsc_GPRS_IP_PORT, ed_GPRS_Received_Server_IP_Port_Number,
                          ed_2rd_GPRS_Received_Server_Port_Number}) {
    const std::string text = CodePageFromWide(ToWide(edit->text()));
    if (text.empty()) result = FocusOn(edit, kErrGsmPortEmpty);
    if (result == kOk && CheckPortText(text) != kOk) result = FocusOn(edit, kErrPortNumberRange);
  }
  return result;
}

int TFrameGsm::CollectSettings() {
  GsmSettings& s = settings_;
  const auto bytes = [](const QString& text, std::size_t width) {
    return CodePageTextOf(ToWide(text), width);
  };
  // What the user sees is what a save stores: the pager ID as padded and the addresses as
  // clamped on leaving their edits, even when the save comes before the leave.
  if (CheckGsmPagerId(bytes(ed_cpbGsc_Msg_PagerID->text(), gsm_width::kPagerId)) == kOk) {
    ed_cpbGsc_Msg_PagerID->setText(
        FromBytes(PadGsmPagerId(bytes(ed_cpbGsc_Msg_PagerID->text(), gsm_width::kPagerId))));
  }
  CheckIpAddresses();

  for (auto [edit, member] : boundTexts_) {
    s.*member = bytes(edit->text(), static_cast<std::size_t>(edit->maxLength()));
  }
  for (auto [list, member] : boundLists_) TakeIndex(list, s.*member);
  s.pagerId = bytes(ed_cpbGsc_Msg_PagerID->text(), gsm_width::kPagerId);
  s.cellPhoneNumberLen = static_cast<std::uint16_t>(s.cellPhoneNumber.size());
  ed_cpbGss_SMS_Phone_Number->setText(FromBytes(
      CleanSmsNumber(bytes(ed_cpbGss_SMS_Phone_Number->text(), gsm_width::kPhoneNumber))));
  s.smsNumber = bytes(ed_cpbGss_SMS_Phone_Number->text(), gsm_width::kPhoneNumber);
  CollectSmsNumberFlags(s);
  s.gprsServerPort = PortTextFromEdit(bytes(ed_cpbGsc_GPRS_IP_PORT->text(), gsm_width::kPort));
  s.gprsServerAddress = IpTextFromMask(bytes(AddressText(ed_cpbGsc_GPRS_IP_Address), 15));
  std::uint16_t* factory[] = {&s.checkSysRegTimeOut, &s.pinCodeErrTimeOut, &s.dialPhoneTimeOutCnt,
                              &s.smsTxTimeOutCnt, &s.idleAutoTurnOffTime};
  for (std::size_t i = 0; i < factorySpins_.size(); ++i) {
    if (!factorySpins_[i]->IsEdited()) continue;
    const long value =
        FactoryValueOnCollect(SpinValue(factorySpins_[i], *factory[i]), i == 0 ? 255 : 15);
    factorySpins_[i]->SetValue(value);
    *factory[i] = static_cast<std::uint16_t>(value);
  }

  int result = kOk;
  for (int (TFrameGsm::*check)() :
       {&TFrameGsm::CheckGsmPagerIdEdit, &TFrameGsm::CheckSimPinEdit, &TFrameGsm::CheckIpAddresses,
        &TFrameGsm::CheckPorts, &TFrameGsm::CheckSpamLeadingStringEdit}) {
    if (result == kOk) result = (this->*check)();
  }

  if (ed_cpbGss_Emergency_ACK_Context->text().isEmpty()) {
    ed_cpbGss_Emergency_ACK_Context->setText(kDefaultEmergencyText);
  }
  const WideText emergency = ToWide(ed_cpbGss_Emergency_ACK_Context->text());
  s.emergencyText =
      characterSet_ != 0 ? WideToPager(emergency, characterSet_) : CodePageFromWide(emergency);
  if (s.emergencyText.size() > gsm_width::kEmergencyEdit) {
    s.emergencyText.resize(gsm_width::kEmergencyEdit);
  }
  if (IsAckFormatBlank(bytes(ed_cpbGss_GSM_ACK_Format->text(), gsm_width::kAckFormat))) {
    ed_cpbGss_GSM_ACK_Format->setText(kDefaultAckFormat);
  }
  s.ackFormat = bytes(ed_cpbGss_GSM_ACK_Format->text(), gsm_width::kAckFormat);
  s.maxAckTimeout =
      AckTimeoutOnCollect(SpinValue(cs_cpbGss_Max_ACK_Timeout_Timer, s.maxAckTimeout));
  cs_cpbGss_Max_ACK_Timeout_Timer->SetValue(s.maxAckTimeout);
  const OtaDummyValues ota =
      OtaDummyOnCollect({SpinValue(cs_cpbFma_OTA_Dummy_Max_Period_Timer, s.otaDummyMaxPeriod),
                         SpinValue(cs_cpbFma_OTA_Dummy_Min_Period_Timer, s.otaDummyMinPeriod),
                         SpinValue(cs_cpbPfc_OTA_Dummy_Out_Range_Cnt, s.otaDummyOutRangeCnt),
                         SpinValue(cs_cpbPfc_OTA_Dummy_In_Range_Cnt, s.otaDummyInRangeCnt)});
  const std::pair<TSpinEdit*, std::uint16_t*> otaSpins[] = {
      {cs_cpbFma_OTA_Dummy_Max_Period_Timer, &s.otaDummyMaxPeriod},
      {cs_cpbFma_OTA_Dummy_Min_Period_Timer, &s.otaDummyMinPeriod},
      {cs_cpbPfc_OTA_Dummy_Out_Range_Cnt, &s.otaDummyOutRangeCnt},
      {cs_cpbPfc_OTA_Dummy_In_Range_Cnt, &s.otaDummyInRangeCnt}};
  const long otaValues[] = {ota.duration, ota.interval, ota.outRange, ota.inRange};
  for (int i = 0; i < 4; ++i) {
    *otaSpins[i].second = static_cast<std::uint16_t>(otaValues[i]);
    otaSpins[i].first->SetValue(otaValues[i]);
  }
  if (ed_cpbFma_GSM_ACK_Leading_Code->text().isEmpty()) {
    ed_cpbFma_GSM_ACK_Leading_Code->setText(kDefaultFactoryAckLeadingCode);
  }
  s.factoryAckLeadingCode = bytes(ed_cpbFma_GSM_ACK_Leading_Code->text(), 1);

  if (result == kOk) {
    AckCodeRows rows;
    for (int i = 0; i < kGsmAckCodeCount; ++i) {
      rows.codes[i] = CodePageFromWide(ToWide(ackCodeEdits_[i]->text()));
      for (QCheckBox* box : ackKindBoxes_[i]) rows.anyKind[i] = rows.anyKind[i] || box->isChecked();
    }
    const AckCodeCheck check = CheckLeadingCodes(rows, folderLeadCodes_);
    if (check.result == kOk) {
      CollectLeadingCodes();
    } else {
      result = FocusOn(ackCodeEdits_[check.row], check.result);
    }
  }

  s.receivedServerAddress =
      IpTextFromMask(bytes(AddressText(ed_GPRS_Received_Server_IP_Address), 15));
  s.receivedServerPort =
      PortTextFromEdit(bytes(ed_GPRS_Received_Server_IP_Port_Number->text(), gsm_width::kPort));
  for (auto [memo, member] :
       {std::pair{re_GPRS_Connect_Message, &GsmSettings::connectMessage},
        std::pair{re_GPRS_Connect_Disconnect_Message, &GsmSettings::disconnectMessage}}) {
    s.*member = bytes(memo->toPlainText(), gsm_width::kConnectMessage);
    if (FromBytes(s.*member) != memo->toPlainText()) memo->setPlainText(FromBytes(s.*member));
  }
  TakeSpin(cs_GPRS_Received_Signal_Check_Time, s.signalCheckTime);
  s.secondReceivedServerAddress =
      IpTextFromMask(bytes(AddressText(ed_2rd_GPRS_Received_Server_IP_Address), 15));
  s.secondReceivedServerPort =
      PortTextFromEdit(bytes(ed_2rd_GPRS_Received_Server_Port_Number->text(), gsm_width::kPort));
  TakeSpin(cs_Manual_ACK_Timeout_Time, s.manualAckTimeoutTime);
  TakeSpin(cs_GPRS_Received_Alive_Message_Interval, s.aliveInterval);
  for (int i = 0; i < kGsmCannedAckCount; ++i) {
    s.cannedAck[i] = bytes(cannedAckEdits_[i]->text(), gsm_width::kCannedAck);
  }
  s.serverTotalRetry =
      PeriodValue(GsmPeriodList::ServerRetry, cb_cpbGss_GPRS_Server_Total_Retry->currentIndex(),
                  s.serverTotalRetry);
  CollectSide(smsSide_, s.sms);
  CollectSide(gprsSide_, s.gprs);
  CollectFolderSelection();
  s.inRangeInterval = PeriodValue(GsmPeriodList::InRangeInterval,
                                  cb_In_Range_RX_GPRS_Interval->currentIndex(), s.inRangeInterval);
  s.inRangeDuration = PeriodValue(GsmPeriodList::InRangeDuration,
                                  cb_In_Range_RX_GPRS_Duration->currentIndex(), s.inRangeDuration);
  s.outRangeInterval =
      PeriodValue(GsmPeriodList::OutRangeInterval,
                  cb_cpbUif_OutRange_GPRS_Period_Interval->currentIndex(), s.outRangeInterval);
  s.outRangeDuration =
      PeriodValue(GsmPeriodList::OutRangeDuration,
                  cb_cpbUif_OutRange_GPRS_Preiod_Duration->currentIndex(), s.outRangeDuration);
  s.secondAckServerPort =
      PortTextFromEdit(bytes(ed_2nd_GSM_ACK_Server_Port_Number->text(), gsm_width::kPort));
  s.secondAckServerAddress =
      IpTextFromMask(bytes(AddressText(ed_2nd_GSM_ACK_Server_IP_Address), 15));
  const std::string delimiter = bytes(ed_GSM_ACK_Delimiter->text(), 1);
  s.ackDelimiter = delimiter.empty() ? 0 : static_cast<std::uint8_t>(delimiter[0]);
  TakeSpin(cs_Out_Of_GPRS_Counter, s.outOfGprsCounter);
  return result;
}

}  // namespace k7
