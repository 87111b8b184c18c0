// The GSM page's canned ACK messages tab and its manufactory settings tab.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QVBoxLayout>

#include "pages/FrameGsmRows.h"
#include "pages/PageKit.h"

namespace k7 {

using namespace gsm_page;

// Builds the canned ACK tab top to bottom: two list rows in a plain widget, then a group holding
// kGsmCannedAckCount numbered text edits, and finally a stretch that keeps everything pushed to
// the top of the tab.
void TFrameGsm::BuildCannedTab(QWidget* tab) {
  auto* outer = new QVBoxLayout(tab);
  auto* lists = new QWidget(tab);
  cb_GSM_CAN_Message_ACK_Function = AddList(
      lists, {"cb_GSM_CAN_Message_ACK_Function", 12, kDisableEnable, 0, kDisableEnable2Lines,
              "Canned Message ACK in Folder List", 69, &GsmSettings::cannedAckFunction, 32});
  // The label tag is -1, so the label takes the control's tag. The last field gives the caption
  // label its own object name instead of a derived one.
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
  // These are the object names of the number labels, in the order the rows are built. The loop
  // reads numbers[i] for every row, so kGsmCannedAckCount must stay at ten or below.
  const char* const numbers[] = {"TntLabel16", "TntLabel18", "TntLabel17", "TntLabel19",
                                 "TntLabel20", "TntLabel21", "TntLabel22", "TntLabel23",
                                 "TntLabel24", "TntLabel25"};
  for (int i = 0; i < kGsmCannedAckCount; ++i) {
    // The first canned edit and its label get tag 2; every later row gets tag 4.
    const int tag = i == 0 ? 2 : 4;
    // The object name pads the row number to two digits: i = 0 gives
    // "ed_GSM_CAN_Message_Content_01" and i = 9 gives "ed_GSM_CAN_Message_Content_10".
    cannedAckEdits_[i] = MakeEdit(
        content, {QString("ed_GSM_CAN_Message_Content_%1").arg(i + 1, 2, 10, QChar('0')), tag},
        gsm_width::kCannedAck);
    // Form returns the group's existing QFormLayout or creates one on the first call, so every row
    // lands in the same form. The captions run "1.", "2.", and so on.
    Form(content)->addRow(MakeLabel(content, {numbers[i], tag}, QString::number(i + 1) + "."),
                          cannedAckEdits_[i]);
  }
  outer->addWidget(content);
  outer->addStretch(1);
}

// Builds the manufactory tab as four stacked parts: loose rows without a frame, an untitled group,
// a group of timeout spins and a POCSAG group. A final stretch keeps them at the top.
void TFrameGsm::BuildFactoryTab(QWidget* tab) {
  auto* outer = new QVBoxLayout(tab);
  auto* loose = new QWidget(tab);
  // The item field is 1, which names "PDU MODE" in this two-item list. The combo is not kept, so
  // it is reached only through its bound member smsFormat.
  AddList(loose, {"cb_cpbGsc_SMS_Format",
                  0,
                  {"Text MODE", "PDU MODE"},
                  1,
                  TItemLines::Each({6, 7}),
                  "GSM Message ACK Data Format",
                  5,
                  &GsmSettings::smsFormat});
  // The maximum length of 1 allows a single character, filtered to printable characters and space.
  // No settings member is bound here.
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

  // This group has an empty caption and no caption line.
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
  // The password row is built, and keeps whatever AddEdit bound to it, but is then hidden. Both
  // names must match children of box1, because the findChild result is used without a check.
  for (const char* name : {"ed_cpbGsc_Password", "lb_cpbGsc_Password"}) {
    box1->findChild<QWidget*>(name)->hide();
  }
  outer->addWidget(box1);

  QGroupBox* box2 = MakeGroup(tab, {"gb_gsm_box2"}, "Manufactory Parameter Setting", 17);
  // The SpinRow fields are name, tag, min, max, caption and caption line. The first timeout allows
  // 1 to 255; the other four allow 1 to 15.
  const SpinRow spins[] = {
      {"cs_cpbGsc_Check_Sys_Reg_Time_Out", 0, 1, 255, "GSM Service Registered Timeout Time", 18},
      {"cs_cpbGsc_Pin_Code_Err_Time_Out", 0, 1, 15, "SIM Card PIN Code Error Response Timeout", 19},
      {"cs_cpbGsc_Dial_Phone_Time_Out_Cnt", 0, 1, 15, "Dial Phone Timeout Time", 20},
      {"cs_cpbGsc_SMS_Tx_Time_Out_Cnt", 0, 1, 15, "SMS Message Transmitted Timeout Time", 21},
      {"cs_cpbGsc_Idle_Auto_Turn_Off_GSM_Time", 0, 1, 15, "Idle Auto Turn Off GSM Module Time", 22},
  };
  // The loop runs to factorySpins_.size() and reads spins[i], so spins needs at least that many
  // entries; here there are five.
  for (std::size_t i = 0; i < factorySpins_.size(); ++i) factorySpins_[i] = AddSpin(box2, spins[i]);
  outer->addWidget(box2);

  QGroupBox* box3 = MakeGroup(tab, {"gb_gsm_box3"}, "GSM POCSAG Protocol Setting", 23);
  // Item 0 of this list is "On" and item 1 is "Off", in that order.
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
  // The display is only shown, never typed into. Each two-digit code takes three characters with
  // its separating space, and the last code has none, hence 3 * n - 1; for n = 6 that is 17.
  show_cpbFma_Uni_Msg_Type1_Subheader->setReadOnly(true);
  // An empty caption lets the formatted display sit directly under the subheader edit in the same
  // form.
  Form(box3)->addRow(QString(), show_cpbFma_Uni_Msg_Type1_Subheader);
  outer->addWidget(box3);
  outer->addStretch(1);
}

}  // namespace k7
