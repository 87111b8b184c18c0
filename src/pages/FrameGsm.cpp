/*
 * The GSM page builds five tabs of form rows, keeps every value in one GsmSettings (settings_),
 * and moves it between the codeplug, the controls and back. LoadFromCodeplug only replaces
 * settings_, ShowSettings pushes it into the controls, and CollectSettings reads the controls
 * back, normalizes them and runs the checks, so edits reach StoreToCodeplug only after a collect.
 * Rows built with a value pointer are bound in boundTexts_ and boundLists_ and handled in loops;
 * the rest are moved one by one. Leave checks on single edits are deferred and coordinated with
 * the page check through checking_ and pageChecks_, while the switch rules grey out controls whose
 * function list is at item 0.
 */
#include "pages/FrameGsm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QTimer>
#include <QVBoxLayout>
#include <utility>

#include "common/Charset.h"
#include "common/CodePage.h"
#include "common/ErrorCodes.h"
#include "common/Messages.h"
#include "common/ProgramState.h"
#include "common/qt/EditLeave.h"
#include "common/qt/QtLocale.h"
#include "common/qt/QtText.h"
#include "pages/FrameGsmRows.h"
#include "pages/PageKit.h"

namespace k7 {

using namespace gsm_page;

// Builds a captioned list row; with a non-null value pointer the list joins boundLists_, so
// ShowSettings shows and CollectSettings takes the index of that GsmSettings member without
// further code. A negative labelTag leaves the caption without a help tag.
QComboBox* TFrameGsm::AddList(QWidget* parent, const ListRow& row) {
  QComboBox* list = MakeList(parent, {row.name, row.tag}, row.items, row.item, row.lines);
  QLabel* label = MakeCaptionLabel(list, row.caption, row.captionLine,
                                   row.labelName != nullptr ? row.labelName : QString());
  if (row.labelTag >= 0) SetHelpTag(label, row.labelTag);
  Form(parent)->addRow(label, list);
  if (row.value != nullptr) boundLists_.emplace_back(list, row.value);
  return list;
}

// Same as AddList for text rows; bound edits are collected through CollectText cut to the edit's
// LengthLimit, so the edit's maximum length also sets the stored byte width.
QLineEdit* TFrameGsm::AddEdit(QWidget* parent, const TextRow& row) {
  QLineEdit* edit = MakeEdit(parent, {row.name, row.tag}, row.maxLength, row.filter);
  QLabel* label = MakeCaptionLabel(edit, row.caption, row.captionLine,
                                   row.labelName != nullptr ? row.labelName : QString());
  if (row.labelTag >= 0) SetHelpTag(label, row.labelTag);
  Form(parent)->addRow(label, edit);
  if (row.value != nullptr) {
    boundTexts_.emplace_back(edit, row.value);
    if (const GsmEditText* text = GsmTextOf(row.value)) ShowsText(edit, *text);
  }
  return edit;
}

// The spin and its optional unit label share a margin-free box, and the box, not the spin, goes
// into the form. Spins are never bound: each is shown and taken by hand.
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
  // The factory tab is built like the others but hidden in InitPage, where it is tab index 4
  // because it is added fifth.
  QWidget* factory = tab("TntTabSheet2", "GSM Manufactory Settings", -1);
  BuildSettingsTab(settings);
  BuildLeadCodeTab(leadCodes);
  BuildCannedTab(canned);
  BuildGprsTab(gprs);
  BuildFactoryTab(factory);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(TntPageControl1);
  // Address edits show the locale's decimal mark in place of the dots; CheckIpAddresses puts
  // separator_ back in place of each dot it finds.
  SetAddressSeparator(QChar(LocaleDecimalSeparator()));
  // Bind looks controls up by design name as well as by member, so it runs only after every Build
  // call has made them.
  Bind();
}

void TFrameGsm::Bind() {
  for (QLineEdit* edit :
       {ed_cpbGsc_GPRS_IP_Address, ed_GPRS_Received_Server_IP_Address,
        ed_2rd_GPRS_Received_Server_IP_Address, ed_2nd_GSM_ACK_Server_IP_Address}) {
    LeaveCheck(edit, &TFrameGsm::CheckIpAddresses);
  }
  for (const PortEdit& port : PortEdits()) LeaveCheck(port.edit, &TFrameGsm::CheckPorts);
  LeaveCheck(ed_cpbGsc_Msg_PagerID, &TFrameGsm::CheckGsmPagerIdEdit);
  LeaveCheck(ed_cpbGsc_Pin_Code, &TFrameGsm::CheckSimPinEdit);
  LeaveCheck(ed_GSM_SMS_Spam_Parser_Leading_String, &TFrameGsm::CheckSpamLeadingStringEdit);

  // The rule reads only the GPRS Enable list, yet all seven lists trigger it, so the GPRS server
  // controls are re-enabled or greyed whenever any of them is picked.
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
  // When the timeout function is item 1, a value below 1 is raised to 1, e.g. a typed 0 becomes 1;
  // an empty spin, which gives no Number, is left alone.
  connect(cs_Manual_ACK_Timeout_Time, &TSpinEdit::Changed, this, [this] {
    const auto value = cs_Manual_ACK_Timeout_Time->Number();
    if (value && *value < 1 && cb_Manual_ACK_Timeout_Function->currentIndex() == 1) {
      cs_Manual_ACK_Timeout_Time->PutValue(1);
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
  // The preview under the subheader edit shows the hex of the code-page bytes as typed, refreshed
  // on every change.
  connect(ed_cpbFma_Uni_Msg_Type1_Subheader, &QLineEdit::textChanged, this, [this] {
    ShowText(show_cpbFma_Uni_Msg_Type1_Subheader,
             FromBytes(SubheaderHex(
                 CodePageFromWide(ToWide(ed_cpbFma_Uni_Msg_Type1_Subheader->text())))));
  });
}

void TFrameGsm::LeaveCheck(QLineEdit* edit, int (TFrameGsm::*check)()) {
  // The message of a leave check waits until the focus change is over, and a check never runs
  // inside another one. The page's own check, run meanwhile by a command or the page being
  // left, has said what there was to say; a focus that went on meanwhile to another window
  // leaves the refusal to the page's check, when the user comes back.
  OnLeave(edit, [this, edit, check] {
    if (checking_) return;
    // The count of page checks is captured at leave time; CollectSettings raises it, so a page
    // check that ran before the timer fired cancels this deferred check.
    QTimer::singleShot(0, this, [this, edit, check, asked = pageChecks_] {
      if (checking_ || pageChecks_ != asked || !FocusIsInWindowOf(edit)) return;
      // The flag stays set while the check runs, so the focus move of a refusal cannot start
      // another leave check.
      checking_ = true;
      (this->*check)();
      checking_ = false;
    });
  });
}

// Walks up the parent chain until a widget is a page of the tab control; -1 when the control lies
// on no tab.
int TFrameGsm::TabOf(QWidget* control) const {
  for (QWidget* w = control; w != nullptr; w = w->parentWidget()) {
    if (const int tab = TntPageControl1->indexOf(w); tab >= 0) return tab;
  }
  return -1;
}

// The values are the caption, trimmed, and the tab's text in that order; the caption is the last
// label under the control's parent whose buddy is the control, empty if none.
std::vector<WideText> TFrameGsm::PlaceOf(QWidget* control) const {
  QString caption;
  for (const QLabel* label : control->parentWidget()->findChildren<QLabel*>()) {
    if (label->buddy() == control) caption = label->text();
  }
  const int tab = TabOf(control);
  return {ToWide(caption.trimmed()), ToWide(tab >= 0 ? TntPageControl1->tabText(tab) : QString())};
}

// Returns the text's code, so each check can return a refusal in one statement.
int TFrameGsm::FocusOn(QWidget* control, CodeText text, const std::vector<WideText>& values) {
  ShowCodeText(text, TMessageKind::Error, values);
  FocusRefused(control);
  return text.code;
}

void TFrameGsm::LoadFromCodeplug(const CodeplugFields& f) { settings_ = LoadGsmSettings(f); }

void TFrameGsm::StoreToCodeplug(CodeplugFields& f) { StoreGsmSettings(settings_, f); }

// Bound rows are shown first, then the members that need conversion, period lists or side groups.
void TFrameGsm::ShowSettings() {
  const GsmSettings& s = settings_;
  for (auto [edit, member] : boundTexts_) ShowText(edit, FromBytes(s.*member));
  for (auto [list, member] : boundLists_) ShowItem(list, s.*member);
  ShowText(ed_cpbGsc_Msg_PagerID, FromBytes(s.pagerId));
  ShowText(ed_cpbGss_SMS_Phone_Number, FromBytes(s.smsNumber));
  ShowText(ed_cpbGsc_GPRS_IP_PORT, FromBytes(PortEditText(s.gprsServerPort, true)));
  ShowAddress(ed_cpbGsc_GPRS_IP_Address, s.gprsServerAddress, true);
  const std::array<long, 5> factory = {s.checkSysRegTimeOut, s.pinCodeErrTimeOut,
                                       s.dialPhoneTimeOutCnt, s.smsTxTimeOutCnt,
                                       s.idleAutoTurnOffTime};
  // The order of the five factory values matches factorySpins_ and the pointer array
  // CollectSettings uses.
  for (std::size_t i = 0; i < factory.size(); ++i) factorySpins_[i]->SetValue(factory[i]);
  // With a character set the emergency text is decoded in the pager's encoding, otherwise through
  // the code page; CollectSettings encodes it the same way.
  ShowText(ed_cpbGss_Emergency_ACK_Context,
           ToQString(characterSet_ != 0 ? PagerTextToWide(s.emergencyText, characterSet_)
                                        : WideFromCodePage(s.emergencyText)));
  // A text longer than the edit shows its start.
  ed_cpbGss_Emergency_ACK_Context->setCursorPosition(0);
  ShowText(ed_cpbGss_GSM_ACK_Format, FromBytes(s.ackFormat));
  cs_cpbGss_Max_ACK_Timeout_Timer->SetValue(s.maxAckTimeout);
  cs_cpbFma_OTA_Dummy_Max_Period_Timer->SetValue(s.otaDummyMaxPeriod);
  cs_cpbFma_OTA_Dummy_Min_Period_Timer->SetValue(s.otaDummyMinPeriod);
  cs_cpbPfc_OTA_Dummy_Out_Range_Cnt->SetValue(s.otaDummyOutRangeCnt);
  cs_cpbPfc_OTA_Dummy_In_Range_Cnt->SetValue(s.otaDummyInRangeCnt);
  ShowText(ed_cpbFma_GSM_ACK_Leading_Code, FromBytes(s.factoryAckLeadingCode));
  ShowLeadingCodes();
  ShowAddress(ed_GPRS_Received_Server_IP_Address, s.receivedServerAddress, false);
  ShowText(ed_GPRS_Received_Server_IP_Port_Number,
           FromBytes(PortEditText(s.receivedServerPort, false)));
  cs_GPRS_Received_Signal_Check_Time->SetValue(s.signalCheckTime);
  re_GPRS_Connect_Message->Show(FromBytes(s.connectMessage));
  re_GPRS_Connect_Disconnect_Message->Show(FromBytes(s.disconnectMessage));
  ShowAddress(ed_2rd_GPRS_Received_Server_IP_Address, s.secondReceivedServerAddress, false);
  ShowText(ed_2rd_GPRS_Received_Server_Port_Number,
           FromBytes(PortEditText(s.secondReceivedServerPort, false)));
  cs_Manual_ACK_Timeout_Time->SetValue(s.manualAckTimeoutTime);
  cs_GPRS_Received_Alive_Message_Interval->SetValue(s.aliveInterval);
  for (int i = 0; i < kGsmCannedAckCount; ++i) {
    ShowText(cannedAckEdits_[i], FromBytes(s.cannedAck[i]));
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
  ShowText(ed_2nd_GSM_ACK_Server_Port_Number,
           FromBytes(PortEditText(s.secondAckServerPort, false)));
  // A delimiter of 0 shows as an empty edit, and CollectSettings turns an empty edit back into 0.
  ShowText(ed_GSM_ACK_Delimiter,
           s.ackDelimiter != 0
               ? QString(QChar(WideFromCodePage(static_cast<std::uint8_t>(s.ackDelimiter))))
               : QString());
  cs_Out_Of_GPRS_Counter->SetValue(s.outOfGprsCounter);
  // Reception controls appear only when the window's fields say GSM message receives are
  // supported; without window fields they stay hidden.
  SetReceptionControlsVisible(WindowFields() != nullptr &&
                              WindowFields()->cpfZel_Support_GSM_Message_Receives != 0);
  // The spam filter is never offered: every show turns it off.
  ShowItem(cb_GSM_SMS_Spam_Filter_Func_Enable, 0);
  ShowText(ed_GSM_SMS_Spam_Parser_Leading_String, FromBytes(s.spamString));
}

// Item 0 of GPRS Enable greys the six server and account edits together with their captions; any
// other item enables them.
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

// Turning the option off also clears the text; a later collect then fills the empty edit with the
// default emergency text.
void TFrameGsm::SetEmergencyTextEnabled(int index) {
  ed_cpbGss_Emergency_ACK_Context->setEnabled(index != 0);
  CaptionOf(ed_cpbGss_Emergency_ACK_Context)->setEnabled(index != 0);
  if (index == 0) ed_cpbGss_Emergency_ACK_Context->clear();
}

void TFrameGsm::SetReceptionControlsVisible(bool visible) {
  for (QWidget* control : receptionControls_) control->setVisible(visible);
}

// Each function list at item 0 greys its dependent controls and any later item enables them; only
// enabling changes, and the values stay as typed.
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

// Either list resets the time, to 1 when the function is on and 0 when off, overwriting any typed
// value; the window-enable list takes no part in the rule.
void TFrameGsm::ManualAckTimeoutClosedUp() {
  const bool on = cb_Manual_ACK_Timeout_Function->currentIndex() > 0;
  cs_Manual_ACK_Timeout_Time->setEnabled(on);
  cs_Manual_ACK_Timeout_Time->PutValue(on ? 1 : 0);
}

// Hides the boxes, rows and tab that are never offered, then applies every enabling rule from the
// lists' current items and opens on the first tab.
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

// Rebuilds both folder lists from the enabled folders. Entries are folder numbers from 1, so entry
// 3 shows the prompt of folder index 2. The stored SMS and GPRS folders are then validated against
// the list and selected; with no folders both lists are left without a selection.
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

// Besides refilling the lists, writes the folders chosen into the window's fields for the other
// pages.
void TFrameGsm::FillFolderLists() {
  SelectFolders();
  if (WindowFields() != nullptr) WriteSourceFolders(settings_, *WindowFields());
}

// Turns each list index back into a folder number, with the previous folder as the fallback, and
// passes both to the window's fields.
void TFrameGsm::CollectFolderSelection() {
  settings_.sms.folder =
      FolderFromListIndex(folderList_, smsSide_.folder->currentIndex(), settings_.sms.folder);
  settings_.gprs.folder =
      FolderFromListIndex(folderList_, gprsSide_.folder->currentIndex(), settings_.gprs.folder);
  if (WindowFields() != nullptr) WriteSourceFolders(settings_, *WindowFields());
}

// A valid ID is shown back padded, so the edit matches what a save stores.
int TFrameGsm::CheckGsmPagerIdEdit() {
  const std::string id = CodePageFromWide(ToWide(ed_cpbGsc_Msg_PagerID->text()));
  if (CheckGsmPagerId(id) != kOk) {
    return FocusOn(ed_cpbGsc_Msg_PagerID, OwnText(kErrGsmPagerIdEmpty));
  }
  ShowText(ed_cpbGsc_Msg_PagerID, FromBytes(PadGsmPagerId(id)));
  return kOk;
}

// Refuses a PIN of fewer than 4 characters, counted in the edit's text.
int TFrameGsm::CheckSimPinEdit() {
  if (ed_cpbGsc_Pin_Code->text().size() < 4) {
    return FocusOn(ed_cpbGsc_Pin_Code, OwnText(kErrGsmShortText));
  }
  return kOk;
}

// Applies only while the spam filter list is at item 1; ShowSettings always sets it to 0, so after
// a show this check passes until the user turns the filter on.
int TFrameGsm::CheckSpamLeadingStringEdit() {
  if (ed_GSM_SMS_Spam_Parser_Leading_String->text().size() < 4 &&
      cb_GSM_SMS_Spam_Filter_Func_Enable->currentIndex() == 1) {
    return FocusOn(ed_GSM_SMS_Spam_Parser_Leading_String, OwnText(kErrGsmShortText));
  }
  return kOk;
}

// Always returns kOk; it only rewrites the edits whose text the clamp returns a value for, with
// each dot turned into the address separator.
int TFrameGsm::CheckIpAddresses() {
  for (auto [edit, gprsServer] : {std::pair{ed_cpbGsc_GPRS_IP_Address, true},
                                  std::pair{ed_GPRS_Received_Server_IP_Address, false},
                                  std::pair{ed_2rd_GPRS_Received_Server_IP_Address, false},
                                  std::pair{ed_2nd_GSM_ACK_Server_IP_Address, false}}) {
    const auto clamped = ClampAddressText(CodePageFromWide(ToWide(AddressText(edit))), gprsServer);
    if (clamped) ShowText(edit, FromBytes(*clamped).replace(u'.', separator_));
  }
  return kOk;
}

// Each port comes with the list whose item greys it; the received server's port has none and is
// always refused in place.
std::array<TFrameGsm::PortEdit, 4> TFrameGsm::PortEdits() const {
  // The second ACK server's port too: a port above 65535 must never reach the pager.
  return {{{ed_cpbGsc_GPRS_IP_PORT, cb_cpbGss_GPRS_Enable},
           {ed_GPRS_Received_Server_IP_Port_Number, nullptr},
           {ed_2rd_GPRS_Received_Server_Port_Number, cb_GPRS_Server_Redundancy_Function},
           {ed_2nd_GSM_ACK_Server_Port_Number, cb_GSM_ACK_Server_Redundancy_Function}}};
}

// The range check runs only while no earlier port has failed, so the range message names the first
// port out of range.
int TFrameGsm::CheckPorts() {
  int result = kOk;
  for (const PortEdit& port : PortEdits()) {
    const std::string text = CodePageFromWide(ToWide(port.edit->text()));
    if (text.empty()) result = RefuseEmptyPort(port);
    if (result == kOk && CheckPortText(text) != kOk) {
      result = FocusOn(port.edit, OwnText(kErrPortNumberRange), PlaceOf(port.edit));
    }
  }
  return result;
}

// The message values are the edit's caption and tab, then the switch's caption and tab, its
// current item and its item 1.
int TFrameGsm::RefuseEmptyPort(const PortEdit& port) {
  // The port may lie on a tab the user is not looking at: the message names it and its tab.
  std::vector<WideText> values = PlaceOf(port.edit);
  if (port.switchedBy == nullptr || port.edit->isEnabledTo(this)) {
    return FocusOn(port.edit, OwnText(kErrGsmPortEmpty), values);
  }
  // A greyed-out edit is reached through its switch, where the focus goes.
  const std::vector<WideText> switchPlace = PlaceOf(port.switchedBy);
  values.insert(values.end(), switchPlace.begin(), switchPlace.end());
  values.push_back(ToWide(port.switchedBy->currentText()));
  values.push_back(ToWide(port.switchedBy->itemText(1)));
  return FocusOn(port.switchedBy, kPortOfASwitchedOffEdit, values);
}

// Raises pageChecks_ first, which drops any leave check still waiting. Every field is collected
// even after a check fails; the result is the first failure, and only the leading codes wait for
// the checks to pass.
int TFrameGsm::CollectSettings() {
  ++pageChecks_;
  GsmSettings& s = settings_;
  // Converts a control's text to code-page bytes cut to the given width.
  const auto bytes = [](const QString& text, std::size_t width) {
    return CodePageTextOf(ToWide(text), width);
  };
  // What the user sees is what a save stores: the pager ID as padded and the addresses as
  // clamped on leaving their edits, even when the save comes before the leave.
  if (CheckGsmPagerId(bytes(ed_cpbGsc_Msg_PagerID->text(), gsm_width::kPagerId)) == kOk) {
    ShowText(ed_cpbGsc_Msg_PagerID,
             FromBytes(PadGsmPagerId(bytes(ed_cpbGsc_Msg_PagerID->text(), gsm_width::kPagerId))));
  }
  CheckIpAddresses();

  for (auto [edit, member] : boundTexts_) {
    s.*member = bytes(CollectText(edit), static_cast<std::size_t>(LengthLimit(edit)));
  }
  for (auto [list, member] : boundLists_) TakeIndex(list, s.*member);
  s.pagerId = bytes(ed_cpbGsc_Msg_PagerID->text(), gsm_width::kPagerId);
  // The length is set after the bound rows, so it follows the phone number text as it stands after
  // them.
  s.cellPhoneNumberLen = static_cast<std::uint16_t>(s.cellPhoneNumber.size());
  // The SMS number is cleaned and shown first, then read back from the edit, so the stored bytes
  // equal what is shown.
  ShowText(ed_cpbGss_SMS_Phone_Number,
           FromBytes(CleanSmsNumber(
               bytes(CollectText(ed_cpbGss_SMS_Phone_Number), gsm_width::kPhoneNumber))));
  s.smsNumber = bytes(ed_cpbGss_SMS_Phone_Number->text(), gsm_width::kPhoneNumber);
  CollectSmsNumberFlags(s);
  s.gprsServerPort = PortTextFromEdit(bytes(ed_cpbGsc_GPRS_IP_PORT->text(), gsm_width::kPort));
  s.gprsServerAddress = IpTextFromMask(bytes(AddressText(ed_cpbGsc_GPRS_IP_Address), 15));
  std::uint16_t* factory[] = {&s.checkSysRegTimeOut, &s.pinCodeErrTimeOut, &s.dialPhoneTimeOutCnt,
                              &s.smsTxTimeOutCnt, &s.idleAutoTurnOffTime};
  for (std::size_t i = 0; i < factorySpins_.size(); ++i) {
    // A factory spin the user did not edit keeps its loaded value; edited ones are limited to 255
    // for the first and 15 for the others, then shown as stored.
    if (!factorySpins_[i]->IsEdited()) continue;
    const long value =
        FactoryValueOnCollect(SpinValue(factorySpins_[i], *factory[i]), i == 0 ? 255 : 15);
    factorySpins_[i]->SetValue(value);
    *factory[i] = static_cast<std::uint16_t>(value);
  }

  // The checks run in this order and stop at the first that fails, so only one refusal is shown.
  int result = kOk;
  for (int (TFrameGsm::*check)() :
       {&TFrameGsm::CheckGsmPagerIdEdit, &TFrameGsm::CheckSimPinEdit, &TFrameGsm::CheckIpAddresses,
        &TFrameGsm::CheckPorts, &TFrameGsm::CheckSpamLeadingStringEdit}) {
    if (result == kOk) result = (this->*check)();
  }

  // An empty emergency text is replaced by the default before encoding, and the bytes are cut to
  // the emergency width.
  if (ed_cpbGss_Emergency_ACK_Context->text().isEmpty()) {
    ShowText(ed_cpbGss_Emergency_ACK_Context, kDefaultEmergencyText);
  }
  const WideText emergency = ToWide(ed_cpbGss_Emergency_ACK_Context->text());
  s.emergencyText =
      characterSet_ != 0 ? WideToPager(emergency, characterSet_) : CodePageFromWide(emergency);
  if (s.emergencyText.size() > gsm_width::kEmergencyEdit) {
    s.emergencyText.resize(gsm_width::kEmergencyEdit);
  }
  // A blank ACK format is replaced by the default, shown, and then read back.
  if (IsAckFormatBlank(bytes(ed_cpbGss_GSM_ACK_Format->text(), gsm_width::kAckFormat))) {
    ShowText(ed_cpbGss_GSM_ACK_Format, kDefaultAckFormat);
  }
  s.ackFormat = bytes(ed_cpbGss_GSM_ACK_Format->text(), gsm_width::kAckFormat);
  s.maxAckTimeout =
      AckTimeoutOnCollect(SpinValue(cs_cpbGss_Max_ACK_Timeout_Timer, s.maxAckTimeout));
  cs_cpbGss_Max_ACK_Timeout_Timer->SetValue(s.maxAckTimeout);
  // The four OTA dummy values are corrected together; duration goes to the maximum period,
  // interval to the minimum period, then the out and in range counts, each written both to the
  // settings and back to its spin.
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
    ShowText(ed_cpbFma_GSM_ACK_Leading_Code, kDefaultFactoryAckLeadingCode);
  }
  // Only the first byte of the factory leading code is kept; an empty edit gets the default code
  // first.
  s.factoryAckLeadingCode = bytes(ed_cpbFma_GSM_ACK_Leading_Code->text(), 1);

  // Leading codes are checked only after every earlier check passed; a failing row moves the focus
  // to its edit, and the codes are collected only when all rows pass.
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
      result = FocusOn(ackCodeEdits_[check.row], OwnText(check.result));
    }
  }

  s.receivedServerAddress =
      IpTextFromMask(bytes(AddressText(ed_GPRS_Received_Server_IP_Address), 15));
  s.receivedServerPort =
      PortTextFromEdit(bytes(ed_GPRS_Received_Server_IP_Port_Number->text(), gsm_width::kPort));
  for (auto [memo, member] :
       {std::pair{re_GPRS_Connect_Message, &GsmSettings::connectMessage},
        std::pair{re_GPRS_Connect_Disconnect_Message, &GsmSettings::disconnectMessage}}) {
    // Each connect message is cut to its byte width; when cutting changed the text, the memo shows
    // the stored version.
    const QString text = memo->Text();
    s.*member = bytes(text, gsm_width::kConnectMessage);
    if (FromBytes(s.*member) != text) memo->Show(FromBytes(s.*member));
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
  // The SMS and GPRS sides are collected before the folder selection, which then overrides their
  // folders with the lists' choices.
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
  const std::string delimiter = bytes(CollectText(ed_GSM_ACK_Delimiter), 1);
  // Only the first byte of the delimiter is kept; an empty edit stores 0.
  s.ackDelimiter = delimiter.empty() ? 0 : static_cast<std::uint8_t>(delimiter[0]);
  TakeSpin(cs_Out_Of_GPRS_Counter, s.outOfGprsCounter);
  return result;
}

}  // namespace k7
