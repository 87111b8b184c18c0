#pragma once

#include <QChar>
#include <QString>
#include <array>
#include <cstdint>
#include <vector>

#include "common/Messages.h"
#include "pages/PageFrame.h"
#include "pages/core/GsmSettings.h"
#include "pages/core/PageTypes.h"

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QTabWidget;

namespace k7 {

class TMemo;
class TSpinEdit;

// The GSM page: the GSM/GPRS module of a GSM pager, on five tabs (the factory tab hidden). Its
// working copy and rules live in the core (GsmSettings); the page moves values between its
// controls and that copy. Its ACK leading codes go to the Folder page; the folders' enables,
// prompts and lead codes come from there.
class TFrameGsm : public TPageFrame {
  Q_OBJECT

 public:
  explicit TFrameGsm(QWidget* parent = nullptr);

  void LoadFromCodeplug(const CodeplugFields& fields) override;
  void StoreToCodeplug(CodeplugFields& fields) override;
  void ShowSettings() override;
  void InitPage() override;

  // 1, or the code of the first check that failed (its message shown, the focus in its edit).
  int CollectSettings();

  TAckLeadCodes GetAckLeadCodes() const { return settings_.ack.codes; }
  void SetFolderLeadCodes(const TFolderLeadCodes& codes) { folderLeadCodes_ = codes; }
  void SetFolderEnables(const TFolderEnableMask& mask) { folderEnables_ = mask; }
  void SetFolderPrompts(const TFolderPromptTable& prompts) { folderPrompts_ = prompts; }
  void SetCharacterSet(std::uint16_t value) { characterSet_ = value; }
  const TFolderLeadCodes& FolderLeadCodes() const { return folderLeadCodes_; }
  const TFolderEnableMask& FolderEnables() const { return folderEnables_; }
  const TFolderPromptTable& FolderPrompts() const { return folderPrompts_; }
  const GsmSettings& Settings() const { return settings_; }

  // The folder lists rebuilt from the folder values; the two folders written into the
  // window's per-source table at once.
  void FillFolderLists();
  // The selected folders, validated and written into the window's per-source table at once.
  void CollectFolderSelection();
  // The address edits' mask with the locale's decimal separator between the groups.
  void SetAddressSeparator(QChar separator);

  // Leave checks (they show their message and put the focus back).
  int CheckGsmPagerIdEdit();
  int CheckSimPinEdit();
  int CheckSpamLeadingStringEdit();
  int CheckIpAddresses();
  int CheckPorts();

 private:
  struct ListRow;
  struct TextRow;
  struct SpinRow;
  // The folder and alert controls of messages received one way (SMS or GPRS).
  struct Side {
    QComboBox* folder = nullptr;
    std::array<QCheckBox*, 4> checks{};  // priority, escalating, fix alert, vibration interval
    std::array<QComboBox*, 3> lists{};   // alert mode, alert pattern, paging backlight
  };

  void BuildSettingsTab(QWidget* tab);
  void BuildLeadCodeTab(QWidget* tab);
  void BuildCannedTab(QWidget* tab);
  void BuildGprsTab(QWidget* tab);
  void BuildFactoryTab(QWidget* tab);
  void BuildSide(QWidget* parent, Side& side, bool gprs);
  void ShowSide(const Side& side, const GsmSourceAttributes& values);
  void CollectSide(const Side& side, GsmSourceAttributes& values);
  QComboBox* AddList(QWidget* parent, const ListRow& row);
  QLineEdit* AddEdit(QWidget* parent, const TextRow& row);
  TSpinEdit* AddSpin(QWidget* parent, const SpinRow& row);
  void Bind();

  void ShowLeadingCodes();
  void UpdateLeadingCodeRows();
  void CollectLeadingCodes();
  void SetGprsControlsEnabled(int index);
  void SetEmergencyTextEnabled(int index);
  void SetReceptionControlsVisible(bool visible);
  void ApplySwitchRules();
  void ManualAckTimeoutClosedUp();
  void ShowAddress(QLineEdit* edit, const std::string& working, bool gprsServer);
  QString AddressText(const QLineEdit* edit) const;
  void SelectFolders();
  // A port edit and the switch that greys it out (null: none does).
  struct PortEdit {
    QLineEdit* edit;
    QComboBox* switchedBy;
  };
  std::array<PortEdit, 4> PortEdits() const;
  // Says that a port is missing, and where to reach it; the code.
  int RefuseEmptyPort(const PortEdit& port);
  // Shows the text (with its values) and puts the focus into the control, its tab in front;
  // the text's code.
  int FocusOn(QWidget* control, CodeText text, const std::vector<WideText>& values = {});
  // The tab that holds a control (-1: none).
  int TabOf(QWidget* control) const;
  // The caption of a control and of its tab: the message about a port names where it lies.
  std::vector<WideText> PlaceOf(QWidget* control) const;
  void LeaveCheck(QLineEdit* edit, int (TFrameGsm::*check)());

  GsmSettings settings_;
  GsmFolderList folderList_;
  TFolderLeadCodes folderLeadCodes_{};
  TFolderEnableMask folderEnables_{};
  TFolderPromptTable folderPrompts_{};
  std::uint16_t characterSet_ = 0;
  QChar separator_ = u'.';
  bool checking_ = false;
  // Counts the page's checks, so that a leave check still waiting when one ran is dropped.
  std::uint64_t pageChecks_ = 0;

  std::vector<std::pair<QComboBox*, std::uint16_t GsmSettings::*>> boundLists_;
  std::vector<std::pair<QLineEdit*, std::string GsmSettings::*>> boundTexts_;

  QTabWidget* TntPageControl1;
  QLineEdit* ed_cpbGsc_Msg_PagerID;
  QLineEdit* ed_cpbGsc_Pin_Code;
  QLineEdit* ed_cpbGss_Cell_Phone_Number;
  QLineEdit* ed_cpbGss_SMS_Phone_Number;
  QComboBox* cb_cpfUif_Emergency_ACK_Message_Option;
  QLineEdit* ed_cpbGss_Emergency_ACK_Context;
  TSpinEdit* cs_cpbGss_Max_ACK_Timeout_Timer;
  QLineEdit* ed_cpbGss_GSM_ACK_Format;
  TSpinEdit* cs_cpbFma_OTA_Dummy_Max_Period_Timer;
  TSpinEdit* cs_cpbFma_OTA_Dummy_Min_Period_Timer;
  TSpinEdit* cs_cpbPfc_OTA_Dummy_Out_Range_Cnt;
  TSpinEdit* cs_cpbPfc_OTA_Dummy_In_Range_Cnt;
  QLineEdit* ed_GSM_ACK_Delimiter;
  QComboBox* cb_Manual_ACK_Win_Enable;
  QComboBox* cb_Manual_ACK_Timeout_Function;
  TSpinEdit* cs_Manual_ACK_Timeout_Time;
  QComboBox* cb_GSM_ACK_Server_Redundancy_Function;
  QLineEdit* ed_2nd_GSM_ACK_Server_IP_Address;
  QLineEdit* ed_2nd_GSM_ACK_Server_Port_Number;
  QGroupBox* gb_GSM_SMS_Spam_Filter_Func_Setting;
  QComboBox* cb_GSM_SMS_Spam_Filter_Func_Enable;
  QLineEdit* ed_GSM_SMS_Spam_Parser_Leading_String;

  std::array<QLineEdit*, kGsmAckCodeCount> ackCodeEdits_{};
  std::array<std::array<QCheckBox*, 3>, kGsmAckCodeCount> ackKindBoxes_{};
  std::array<QComboBox*, kGsmAckCodeCount> ackPathLists_{};

  QComboBox* cb_GSM_CAN_Message_ACK_Function;
  QComboBox* cb_GSM_CAN_Message_Transmitted_Path;
  std::array<QLineEdit*, kGsmCannedAckCount> cannedAckEdits_{};

  QComboBox* cb_cpbGss_GPRS_Enable;
  QLineEdit* ed_cpbGsc_GPRS_IP_Address;
  QLineEdit* ed_cpbGsc_GPRS_IP_PORT;
  QComboBox* cb_GPRS_Server_Redundancy_Function;
  QLineEdit* ed_2rd_GPRS_Received_Server_IP_Address;
  QLineEdit* ed_2rd_GPRS_Received_Server_Port_Number;
  QComboBox* cb_cpbGss_GPRS_Server_Total_Retry;
  QLineEdit* ed_GPRS_Received_Server_IP_Address;
  QLineEdit* ed_GPRS_Received_Server_IP_Port_Number;
  TSpinEdit* cs_GPRS_Received_Signal_Check_Time;
  QComboBox* cb_GPRSReceiveAliveMessage;
  TSpinEdit* cs_GPRS_Received_Alive_Message_Interval;
  TMemo* re_GPRS_Connect_Message;
  TMemo* re_GPRS_Connect_Disconnect_Message;
  QComboBox* cb_In_Range_RX_GPRS_Interval;
  QComboBox* cb_In_Range_RX_GPRS_Duration;
  QComboBox* cb_cpbUif_OutRange_GPRS_Period_Interval;
  QComboBox* cb_cpbUif_OutRange_GPRS_Preiod_Duration;
  TSpinEdit* cs_Out_Of_GPRS_Counter;
  QComboBox* cb_Receive_Message_by_GPRS;
  QComboBox* cb_Receive_Message_by_SMS;
  Side smsSide_;
  Side gprsSide_;
  std::vector<QWidget*> receptionControls_;

  QLineEdit* ed_cpbFma_GSM_ACK_Leading_Code;
  QLineEdit* ed_cpbFma_Uni_Msg_Type1_Subheader;
  QLineEdit* show_cpbFma_Uni_Msg_Type1_Subheader;
  std::array<TSpinEdit*, 5> factorySpins_{};
};

}  // namespace k7
