// The GSM page's GPRS tab: the GPRS settings, the address texts in their masked edits, and the
// folder and alert attributes of messages received by SMS and by GPRS.
#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "pages/FrameGsmRows.h"
#include "pages/PageKit.h"

namespace k7 {

using namespace gsm_page;

// Fills parent with eight framed panels for one way of receiving, each holding a caption label and
// a control. It stores the folder list, the four check boxes and the three lists in side. gprs
// picks the GPRS object names, and only then are caption lines and item lines given.
void TFrameGsm::BuildSide(QWidget* parent, Side& side, bool gprs) {
  // Holds the object names of the panel, the label and the control for each way, in that order.
  // panelTag tags both the panel and its control; line is used only on the GPRS side.
  struct Attribute {
    const char* sms[3];
    const char* gprs[3];
    int panelTag;
    int labelTag;
    const char* caption;
    int line;
  };
  // The order matters. Entry 0 is the folder, entries 1 to 4 are check boxes and entries 5 to 7
  // are lists, matching the branches below and the field order in ShowSide and CollectSide:
  // priority, escalating, fixAlert and vibrationInterval, then alertMode, alertPattern and
  // backlight.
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
  // This builds the eighteen tone names "STD Tone 1" to "STD Tone 18" for the alert pattern list.
  QStringList tones;
  for (int n = 1; n <= 18; ++n) tones << "STD Tone " + QString::number(n);
  // listItems[i] goes with side.lists[i], where i = a - 5: alert modes, tones and backlight
  // colours.
  const QStringList listItems[3] = {
      {"Alert", "Vibrate", "Silent", "Chrip", "Vibrate + Alert", "Alert + Vibrate"},
      tones,
      {"No Backlight", "Red", "Green", "Yellow", "Blue", "Purple", "Cyan", "White"}};
  // These item lines go with listItems by the same index. Only the GPRS side passes them; the SMS
  // side gets an empty TItemLines.
  const TItemLines listLines[3] = {TItemLines::From(80), TItemLines::Numbered(87),
                                   TItemLines::From(89)};
  auto* layout = new QVBoxLayout(parent);
  // The loop runs over all eight entries of attributes.
  for (int a = 0; a < 8; ++a) {
    const Attribute& at = attributes[a];
    const char* const* names = gprs ? at.gprs : at.sms;
    auto* panel = new QFrame(parent);
    panel->setObjectName(names[0]);
    SetHelpTag(panel, at.panelTag);
    panel->setFrameShape(QFrame::StyledPanel);
    auto* row = new QHBoxLayout(panel);
    // The caption line is passed only on the GPRS side; the SMS side gets -1.
    row->addWidget(MakeLabel(panel, {names[1], at.labelTag}, at.caption, gprs ? at.line : -1), 1);
    QWidget* control = nullptr;
    if (a == 0) {
      // The folder list is created with no items and item -1. ShowSide later selects its entry
      // through FolderListIndex over folderList_.
      side.folder = MakeList(panel, {names[2], at.panelTag}, {}, -1);
      control = side.folder;
    } else if (a <= 4) {
      // a = 1 to 4 maps to checks[0] to checks[3].
      side.checks[a - 1] = MakeCheck(panel, {names[2], at.panelTag});
      control = side.checks[a - 1];
    } else {
      // a = 5 to 7 maps to lists[0] to lists[2].
      side.lists[a - 5] = MakeList(panel, {names[2], at.panelTag}, listItems[a - 5], 0,
                                   gprs ? listLines[a - 5] : TItemLines{});
      control = side.lists[a - 5];
    }
    row->addWidget(control, 1);
    layout->addWidget(panel);
    // Both the panel and its control go into receptionControls_, the same list that BuildGprsTab
    // extends with the server groups and the reception rows.
    receptionControls_.push_back(panel);
    receptionControls_.push_back(control);
  }
  layout->addStretch(1);
}

// Lays out two columns: the parameter, redundancy and received-server groups on the left, and the
// RX period rows on the right. Below them sit the SMS and GPRS boxes, each with a head list over
// the panels BuildSide fills. It ends by collecting the reception-related widgets and their
// captions into receptionControls_.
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
  // The address edits allow up to 32767 characters here; SetAddressSeparator later gives them an
  // input mask and a fitted width. No settings member is bound, so the page reads this edit by its
  // own rule.
  ed_cpbGsc_GPRS_IP_Address =
      AddEdit(parameter,
              {"ed_cpbGsc_GPRS_IP_Address", 6, 32767, {}, "GPRS Server IP Address", 12, nullptr});
  // The port edit accepts digits through the DigitsPlus filter, up to gsm_width::kPort characters.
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
  // The APN password is bound to apnPassword, filtered to letters, digits and space, and echoed as
  // password dots.
  AddEdit(parameter, {"ed_cpbGss_GPRS_Password", 11, gsm_width::kApnPassword,
                      TKeyFilter::AlnumSpace, "GPRS APN Password", 28, &GsmSettings::apnPassword})
      ->setEchoMode(QLineEdit::Password);
  left->addWidget(parameter);

  QGroupBox* redundancy =
      MakeGroup(tab, {"gb_GPRSServerRedundancySetting"}, "GPRS Server Redundancy Setting", 61);
  // The item field is 1, which names "Enable". The label keeps the control's tag but gets its own
  // object name.
  cb_GPRS_Server_Redundancy_Function =
      AddList(redundancy, {"cb_GPRS_Server_Redundancy_Function", 12, kDisableEnable, 1,
                           kDisableEnableLines, "GPRS Server Redundancy Function", 62,
                           &GsmSettings::serverRedundancy, -1, "lb_GPRSServerRedundancyFunction"});
  // The caption label takes tag 13 instead of the edit's tag 6, and its own object name.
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
  // The items come from NumberedItems(0, 255). No member is bound and there is no caption line, so
  // the page handles this combo itself.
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
  // The label tag 29 replaces the edit's tag for the caption only.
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
  // The check time spin allows 30 to 255, with no unit label, and its caption label tag is 29.
  cs_GPRS_Received_Signal_Check_Time =
      AddSpin(received, {"cs_GPRS_Received_Signal_Check_Time", 16, 30, 255,
                         "GPRS Received Signal Check Time", 114, nullptr, nullptr, 29});
  cb_GPRSReceiveAliveMessage =
      AddList(received, {"cb_GPRSReceiveAliveMessage", 12, kDisableEnable, 1, kDisableEnableLines,
                         "GPRS Receive Alive Message", 102, &GsmSettings::aliveMessage});
  // The unit label "TntLabel13" shows "min", and the caption gets the name
  // "lb_GPRSReceivedAliveMessageInterval". Both names are looked up again when the reception
  // labels are gathered at the end.
  cs_GPRS_Received_Alive_Message_Interval =
      AddSpin(received, {"cs_GPRS_Received_Alive_Message_Interval", 16, 1, 255,
                         "GPRS Received Alive Message Interval", 66, "TntLabel13", "min", 13,
                         "lb_GPRSReceivedAliveMessageInterval"});
  // The ID type combo is kept in a local variable only so it can join the reception list below.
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
  // The memos are made bare, so the loop below adds their caption rows itself.
  re_GPRS_Connect_Message = MakeMemo(received, {"re_GPRS_Connect_Message"});
  re_GPRS_Connect_Disconnect_Message = MakeMemo(received, {"re_GPRS_Connect_Disconnect_Message"});
  // For each memo, the loop fixes its height at 48 pixels and appends a caption-and-memo row to
  // the received form. SetHelpTag then finds that caption through CaptionOf, which searches the
  // memo parent's children for the name CaptionLabelName derives from the memo's object name.
  for (auto [memo, caption, line] :
       {std::tuple{re_GPRS_Connect_Message, "GPRS Connect Message", 116},
        std::tuple{re_GPRS_Connect_Disconnect_Message, "GPRS Disconnect Message", 117}}) {
    memo->setFixedHeight(48);
    Form(received)->addRow(MakeCaptionLabel(memo, caption, line), memo);
    SetHelpTag(CaptionOf(memo), 11);
  }
  // The connect format row is built and bound to connectMessageFormat, but it is hidden together
  // with its caption at the end of this method.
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

  // The RX period rows sit in a plain widget without a group box.
  auto* periods = new QWidget(tab);
  QComboBox* inRange =
      AddList(periods, {"cb_In_Range_RX_GPRS_Function", 12, kDisableEnable, 1, kDisableEnableLines,
                        "In Range RX GPRS Function", 97, &GsmSettings::inRangeFunction});
  // The items come from NumberedItems with a " min" suffix, and the item field is -1. No member is
  // bound, so the page fills and reads this list itself.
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
  // This Out Range function row has no item lines and no caption line.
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
  // The counter spin allows 0 to 15, has no unit label, and its caption tag is 12.
  cs_Out_Of_GPRS_Counter = AddSpin(periods, {"cs_Out_Of_GPRS_Counter", 16, 0, 15,
                                             "Out Of GPRS Counter", -1, nullptr, nullptr, 12});
  right->addWidget(periods);
  right->addStretch(1);

  // Each way of receiving heads the folder and alerts its messages get.
  auto* sides = new QHBoxLayout;
  // Each box holds a zero-margin vertical layout with its head widget on top. The attribute panels
  // are appended later, so they always sit below the head list.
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
  // k = 0 builds the SMS side into smsSide_; k = 1 builds the GPRS side into gprsSide_ with gprs
  // set to true.
  for (int k = 0; k < 2; ++k) {
    auto* panels = new QWidget(boxes[k]);
    BuildSide(panels, k == 0 ? smsSide_ : gprsSide_, k == 1);
    boxes[k]->layout()->addWidget(panels);
  }

  // The two group boxes themselves join the reception list, along with all the widgets they
  // contain.
  receptionControls_.insert(receptionControls_.end(), {redundancy, received});
  // Each control is recorded first. Its caption is looked for among the control's siblings through
  // CaptionOf, and if none is found, among the descendants of its grandparent. A control with no
  // caption in either place is recorded alone.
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
  // These named labels are picked from anywhere under the tab: the "min" unit label of the alive
  // interval and the own-named labels of the alive interval and ID type rows.
  receptionControls_.push_back(tab->findChild<QLabel*>("TntLabel13"));
  receptionControls_.push_back(tab->findChild<QLabel*>("lb_GPRSReceivedAliveMessageInterval"));
  receptionControls_.push_back(tab->findChild<QLabel*>("lb_GPRSReceivedMessageIDType"));
  // The connect format combo and its caption are hidden but stay bound to their member.
  connectFormat->hide();
  CaptionOf(connectFormat)->hide();
}

void TFrameGsm::SetAddressSeparator(QChar separator) {
  separator_ = separator;
  const QString group = "000";
  const QString mask = group + separator + group + separator + group + separator + group + "; ";
  for (QLineEdit* edit :
       {ed_cpbGsc_GPRS_IP_Address, ed_GPRS_Received_Server_IP_Address,
        ed_2rd_GPRS_Received_Server_IP_Address, ed_2nd_GSM_ACK_Server_IP_Address}) {
    SetEditMask(edit, mask);
    // Each edit is widened to fit gsm_width::kAddress + 1 characters.
    FitToCharacters(edit, static_cast<int>(gsm_width::kAddress) + 1);
  }
}

void TFrameGsm::ShowAddress(QLineEdit* edit, const std::string& working, bool gprsServer) {
  QString text = FromBytes(AddressEditText(working, gprsServer));
  ShowText(edit, text.replace(u'.', separator_));
}

// An edit with no mask returns its plain text.
QString TFrameGsm::AddressText(const QLineEdit* edit) const {
  // The groups sit at fixed positions; blanks stay blanks.
  return edit->inputMask().isEmpty() ? edit->text() : edit->displayText();
}

// A nonzero byte checks a box, and each list selects by its stored index. The folder shows no
// selection (-1) while folderList_ is empty; otherwise FolderListIndex maps the stored folder to
// its position in the list.
void TFrameGsm::ShowSide(const Side& side, const GsmSourceAttributes& v) {
  const std::uint8_t checks[] = {v.priority, v.escalating, v.fixAlert, v.vibrationInterval};
  for (int i = 0; i < 4; ++i) side.checks[i]->setChecked(checks[i] != 0);
  const std::uint8_t lists[] = {v.alertMode, v.alertPattern, v.backlight};
  for (int i = 0; i < 3; ++i) ShowItem(side.lists[i], lists[i]);
  ShowItem(side.folder, folderList_.count > 0 ? FolderListIndex(folderList_, v.folder) : -1);
}

// Writes back 1 or 0 for each check box and the list indexes through TakeIndex, in the same field
// order ShowSide reads. The folder is not collected here.
void TFrameGsm::CollectSide(const Side& side, GsmSourceAttributes& v) {
  std::uint8_t* checks[] = {&v.priority, &v.escalating, &v.fixAlert, &v.vibrationInterval};
  for (int i = 0; i < 4; ++i) *checks[i] = side.checks[i]->isChecked() ? 1 : 0;
  std::uint8_t* lists[] = {&v.alertMode, &v.alertPattern, &v.backlight};
  for (int i = 0; i < 3; ++i) TakeIndex(side.lists[i], *lists[i]);
}

}  // namespace k7
