#include "pages/core/GsmSettings.h"

#include <algorithm>
#include <cstdio>

#include "common/CodePage.h"
#include "common/ErrorCodes.h"
#include "common/PageRules.h"

namespace k7 {
namespace {

std::string Cut(std::string text, std::size_t width) {
  if (text.size() > width) text.resize(width);
  return text;
}

template <std::size_t N>
std::string Text(const TextBytes<N>& field, std::size_t width) {
  return Cut(TextOf(field), width);
}

GsmSourceAttributes LoadSource(const CodeplugFields& f, std::size_t s) {
  GsmSourceAttributes a;
  a.folder = static_cast<std::int8_t>(f.cpbPsd_Fma_Msg_Info_Tbl_folder[s]);
  a.priority = f.priority[s];
  a.escalating = f.crescendo[s];
  a.fixAlert = f.fixAlert[s];
  a.vibrationInterval = f.interruptVib[s];
  a.alertMode = f.alertMode[s];
  a.alertPattern = f.alertPattern[s];
  a.backlight = f.cpbMpc_Message_Paging_backlight[s];
  return a;
}

void StoreSource(const GsmSourceAttributes& a, CodeplugFields& f, std::size_t s) {
  f.cpbPsd_Fma_Msg_Info_Tbl_folder[s] = static_cast<std::uint8_t>(a.folder);
  f.priority[s] = a.priority;
  f.crescendo[s] = a.escalating;
  f.fixAlert[s] = a.fixAlert;
  f.interruptVib[s] = a.vibrationInterval;
  f.alertMode[s] = a.alertMode;
  f.alertPattern[s] = a.alertPattern;
  f.cpbMpc_Message_Paging_backlight[s] = a.backlight;
}

std::array<std::string, 4> AddressGroups(std::string_view text) {
  std::array<std::string, 4> groups;
  for (std::size_t g = 0; g < 4; ++g) {
    const std::size_t start = 4 * g;
    if (start < text.size()) groups[g] = std::string(text.substr(start, 3));
  }
  return groups;
}

std::string JoinGroups(const std::array<std::string, 4>& groups) {
  return groups[0] + "." + groups[1] + "." + groups[2] + "." + groups[3];
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

GsmSettings LoadGsmSettings(const CodeplugFields& f) {
  namespace w = gsm_width;
  GsmSettings s;
  s.factoryPassword = Text(f.cpbGsc_Password, w::kFactoryPassword);
  s.pagerId = Text(f.cpbGsc_Msg_PagerID, w::kPagerId);
  s.simPin = Text(f.cpbGsc_Pin_Code, w::kSimPin);
  s.freqBand = f.cpbGsc_Freq_Band;
  s.ackIdOption = f.cpbGss_GSM_ACK_ID_Options;

  s.gprsEnable = f.cpbGss_GPRS_Enable;
  s.apn = Text(f.cpbGss_GPRS_APN, w::kApn);
  s.apnName = Text(f.cpbGss_GPRS_Name, w::kApnName);
  s.apnUser = Text(f.cpbGss_GPRS_Username, w::kApnUser);
  s.apnPassword = Text(f.cpbGss_GPRS_Password, w::kApnPassword);
  s.gprsServerAddress = Text(f.cpbGsc_GPRS_IP_Address, w::kAddress);
  s.gprsServerPort = Text(f.cpbGsc_GPRS_IP_PORT, w::kPort);

  s.cellPhoneNumber = Text(f.cpbGss_Cell_Phone_Number, w::kPhoneNumber);
  s.cellPhoneNumberLen = f.cpbGss_Cell_Phone_Number_Len;
  s.smsNumber = Text(f.cpbGss_SMS_Phone_Number, w::kPhoneNumber);
  s.smsNumberLen = f.cpbGss_SMS_Phone_Number_Len;
  s.smsInternational = f.cpfGss_SMS_International;
  s.smsFormat = f.cpbGsc_SMS_Format;

  s.checkSysRegTimeOut = f.cpbGsc_Check_Sys_Reg_Time_Out;
  s.pinCodeErrTimeOut = f.cpbGsc_Pin_Code_Err_Time_Out;
  s.dialPhoneTimeOutCnt = f.cpbGsc_Dial_Phone_Time_Out_Cnt;
  s.smsTxTimeOutCnt = f.cpbGsc_SMS_Tx_Time_Out_Cnt;
  s.idleAutoTurnOffTime = f.cpbGsc_Idle_Auto_Turn_Off_GSM_Time;

  s.uniMsgType1Disabled = f.cpfFma_Uni_Msg_Type1_Disabled;
  s.subheader = Text(f.cpbFma_Uni_Msg_Type1_Subheader, w::kSubheader);
  s.factoryAckLeadingCode = Text(f.cpbFma_GSM_ACK_Leading_Code, 1);
  s.serviceAckPath = f.cpbGss_GSM_Service_Active_ACK_Path;
  s.newDtrPin = f.cpbGsc_NewDtrPinDefine_Enable;

  s.emergencyOption = f.cpfUif_Emergency_ACK_Message_Option;
  s.emergencyText = Text(f.cpbGss_Emergency_ACK_Context, w::kEmergencyLoad);
  s.emergencySendPath = f.cpbGss_Emergency_ACK_Send_Path;
  s.ackWithString = f.cpbGss_ACK_With_String;
  s.ackFormat = Text(f.cpbGss_GSM_ACK_Format, w::kAckFormat);
  s.maxAckTimeout = f.cpbGss_Max_ACK_Timeout_Timer;
  s.dummyAckEnable = f.cpbFma_Dummy_Msg_ACK_Enable;
  s.otaDummyMaxPeriod = f.cpbFma_OTA_Dummy_Max_Period_Timer;
  s.otaDummyMinPeriod = f.cpbFma_OTA_Dummy_Min_Period_Timer;
  s.otaDummyOutRangeCnt = f.cpbPfc_OTA_Dummy_Out_Range_Cnt;
  s.otaDummyInRangeCnt = f.cpbPfc_OTA_Dummy_In_Range_Cnt;
  s.relayAutoAck = f.cpbDlc_Relay_Auto_ACK_Enable;
  s.powerOffAck = f.Power_Off_Ack;
  s.onOffDutyAck = f.OnOff_Duty_Ack;
  s.oneButtonAck = f.SwitchToAckOptionsAfterReadingMessage;
  s.ackDelimiter = f.GSM_ACK_Delimiter;
  s.manualAckWindow = f.Manual_ACK_Win_Enable;
  s.manualAckTimeoutSwitch = f.Manual_ACK_Timeout_Time != 0 ? 1 : 0;
  s.manualAckTimeoutTime = f.Manual_ACK_Timeout_Time;

  s.ackServerRedundancy = f.GSM_ACK_Server_Redundancy_Function;
  s.secondAckServerAddress = Text(f._2nd_GSM_ACK_Server_IP_Address, w::kAddress);
  s.secondAckServerPort = Text(f._2nd_GSM_ACK_Server_Port_Number, w::kPort);

  s.ack.codes = f.cpwFma_Customer_ACK_Leading_Code;
  s.ack.received = f.cpbFma_Customer_ACK_Mode_Selete_b0;
  s.ack.read = f.cpbFma_Customer_ACK_Mode_Selete_b1;
  s.ack.response = f.cpbFma_Customer_ACK_Mode_Selete_b2;
  s.ack.path = f.cpbFma_Customer_ACK_Mode_Selete_b3;

  s.cannedAckFunction = f.GSM_CAN_Message_ACK_Function;
  s.cannedAckPath = f.GSM_CAN_Message_Transmitted_Path;
  for (int i = 0; i < kGsmCannedAckCount; ++i) {
    s.cannedAck[i] = Text(f.GSM_CAN_Message_Content[i], w::kCannedAck);
  }

  s.receivedServerAddress = Text(f.GPRS_Received_Server_IP_Address, w::kAddress);
  s.receivedServerPort = Text(f.GPRS_Received_Server_IP_Port_Number, w::kPort);
  s.signalCheckTime = f.GPRS_Received_Signal_Check_Time;
  s.serverRedundancy = f.GPRS_Server_Redundancy_Function;
  s.secondReceivedServerAddress = Text(f._2rd_GPRS_Received_Server_IP_Address, w::kAddress);
  s.secondReceivedServerPort = Text(f._2rd_GPRS_Received_Server_Port_Number, w::kPort);
  s.serverTotalRetry = f.cpbGss_GPRS_Server_Total_Retry;
  s.aliveMessage = f.GPRSReceiveAliveMessage;
  s.aliveInterval = f.GPRS_Received_Alive_Message_Interval;
  s.messageIdType = f.GPRS_Received_Message_ID_Type;
  s.txConnectMessage = f.GPRSReceiveTXConnectMessage;
  s.txDisconnectMessage = f.GPRSReceiveTXDisconnectMessage;
  s.connectMessage = Text(f.GPRS_Connect_Message, w::kConnectMessage);
  s.disconnectMessage = Text(f.GPRS_Connect_Disconnect_Message, w::kConnectMessage);
  s.connectMessageFormat = f.GPRS_Connect_Message_Format;
  s.messageFormat = f.GPRS_Message_Format;

  s.inRangeFunction = f.In_Range_RX_GPRS_Function;
  s.inRangeInterval = f.In_Range_RX_GPRS_Interval;
  s.inRangeDuration = f.In_Range_RX_GPRS_Duration;
  s.outRangeEnable = f.cpbUif_OutRange_GPRS_Period_Enable;
  s.outRangeInterval = f.cpbUif_OutRange_GPRS_Period_Interval;
  s.outRangeDuration = f.cpbUif_OutRange_GPRS_Preiod_Duration;
  s.outOfGprsRangeEnable = f.Out_Of_GPRS_Range_Enable;
  s.outOfGprsCounter = f.Out_Of_GPRS_Counter;
  s.receiveByGprs = f.Receive_Message_by_GPRS;
  s.receiveBySms = f.Receive_Message_by_SMS;

  s.sms = LoadSource(f, kSmsSource);
  s.gprs = LoadSource(f, kGprsSource);

  ClearFlagsOfEmptyCodes(s.ack);
  ClampGsmValues(s);
  s.spamFilterEnable = f.GSM_SMS_Spam_Filter_Func_Enable;
  const auto& spam = f.GSM_SMS_Spam_Parser_Leading_String;
  s.spamString.assign(spam.begin(), std::find(spam.begin(), spam.end(), std::uint8_t{0}));
  return s;
}

void StoreGsmSettings(GsmSettings s, CodeplugFields& f) {
  ClampGsmValues(s);
  ClearFlagsOfEmptyCodes(s.ack);

  SetText(f.cpbGsc_Password, s.factoryPassword);
  SetText(f.cpbGsc_Msg_PagerID, s.pagerId);
  SetText(f.cpbGsc_Pin_Code, s.simPin);
  f.cpbGsc_Freq_Band = s.freqBand;
  f.cpbGss_GSM_ACK_ID_Options = s.ackIdOption;

  f.cpbGss_GPRS_Enable = s.gprsEnable;
  SetText(f.cpbGss_GPRS_APN, s.apn);
  SetText(f.cpbGss_GPRS_Name, s.apnName);
  SetText(f.cpbGss_GPRS_Username, s.apnUser);
  SetText(f.cpbGss_GPRS_Password, s.apnPassword);
  SetText(f.cpbGsc_GPRS_IP_Address, s.gprsServerAddress);
  SetText(f.cpbGsc_GPRS_IP_PORT, s.gprsServerPort);

  SetText(f.cpbGss_Cell_Phone_Number, s.cellPhoneNumber);
  f.cpbGss_Cell_Phone_Number_Len = s.cellPhoneNumberLen;
  SetText(f.cpbGss_SMS_Phone_Number, s.smsNumber);
  f.cpbGss_SMS_Phone_Number_Len = s.smsNumberLen;
  f.cpfGss_SMS_International = s.smsInternational;
  f.cpbGsc_SMS_Format = s.smsFormat;

  f.cpbGsc_Check_Sys_Reg_Time_Out = s.checkSysRegTimeOut;
  f.cpbGsc_Pin_Code_Err_Time_Out = s.pinCodeErrTimeOut;
  f.cpbGsc_Dial_Phone_Time_Out_Cnt = s.dialPhoneTimeOutCnt;
  f.cpbGsc_SMS_Tx_Time_Out_Cnt = s.smsTxTimeOutCnt;
  f.cpbGsc_Idle_Auto_Turn_Off_GSM_Time = s.idleAutoTurnOffTime;

  f.cpfFma_Uni_Msg_Type1_Disabled = s.uniMsgType1Disabled;
  SetText(f.cpbFma_Uni_Msg_Type1_Subheader, s.subheader);
  SetText(f.cpbFma_GSM_ACK_Leading_Code, s.factoryAckLeadingCode);
  f.cpbGss_GSM_Service_Active_ACK_Path = s.serviceAckPath;
  f.cpbGsc_NewDtrPinDefine_Enable = s.newDtrPin;

  f.cpfUif_Emergency_ACK_Message_Option = s.emergencyOption;
  SetText(f.cpbGss_Emergency_ACK_Context, s.emergencyText);
  f.cpbGss_Emergency_ACK_Send_Path = s.emergencySendPath;
  f.cpbGss_ACK_With_String = s.ackWithString;
  SetText(f.cpbGss_GSM_ACK_Format, s.ackFormat);
  f.cpbGss_Max_ACK_Timeout_Timer = s.maxAckTimeout;
  f.cpbFma_Dummy_Msg_ACK_Enable = s.dummyAckEnable;
  f.cpbFma_OTA_Dummy_Max_Period_Timer = s.otaDummyMaxPeriod;
  f.cpbFma_OTA_Dummy_Min_Period_Timer = s.otaDummyMinPeriod;
  f.cpbPfc_OTA_Dummy_Out_Range_Cnt = s.otaDummyOutRangeCnt;
  f.cpbPfc_OTA_Dummy_In_Range_Cnt = s.otaDummyInRangeCnt;
  f.cpbDlc_Relay_Auto_ACK_Enable = s.relayAutoAck;
  f.Power_Off_Ack = s.powerOffAck;
  f.OnOff_Duty_Ack = s.onOffDutyAck;
  f.SwitchToAckOptionsAfterReadingMessage = s.oneButtonAck;
  f.GSM_ACK_Delimiter = s.ackDelimiter;
  f.Manual_ACK_Win_Enable = s.manualAckWindow;
  f.Manual_ACK_Timeout_Time = s.manualAckTimeoutSwitch == 1 ? s.manualAckTimeoutTime : 0;

  f.GSM_ACK_Server_Redundancy_Function = s.ackServerRedundancy;
  SetText(f._2nd_GSM_ACK_Server_IP_Address, s.secondAckServerAddress);
  SetText(f._2nd_GSM_ACK_Server_Port_Number, s.secondAckServerPort);

  f.cpwFma_Customer_ACK_Leading_Code = s.ack.codes;
  f.cpbFma_Customer_ACK_Mode_Selete_b0 = s.ack.received;
  f.cpbFma_Customer_ACK_Mode_Selete_b1 = s.ack.read;
  f.cpbFma_Customer_ACK_Mode_Selete_b2 = s.ack.response;
  f.cpbFma_Customer_ACK_Mode_Selete_b3 = s.ack.path;

  f.GSM_CAN_Message_ACK_Function = s.cannedAckFunction;
  f.GSM_CAN_Message_Transmitted_Path = s.cannedAckPath;
  for (int i = 0; i < kGsmCannedAckCount; ++i)
    SetText(f.GSM_CAN_Message_Content[i], s.cannedAck[i]);
  f.cpbZel_GSM_CAN_Message_Count = CountCannedAckMessages(s);

  SetText(f.GPRS_Received_Server_IP_Address, s.receivedServerAddress);
  SetText(f.GPRS_Received_Server_IP_Port_Number, s.receivedServerPort);
  f.GPRS_Received_Signal_Check_Time = s.signalCheckTime;
  f.GPRS_Server_Redundancy_Function = s.serverRedundancy;
  SetText(f._2rd_GPRS_Received_Server_IP_Address, s.secondReceivedServerAddress);
  SetText(f._2rd_GPRS_Received_Server_Port_Number, s.secondReceivedServerPort);
  f.cpbGss_GPRS_Server_Total_Retry = s.serverTotalRetry;
  f.GPRSReceiveAliveMessage = s.aliveMessage;
  f.GPRS_Received_Alive_Message_Interval = s.aliveInterval;
  f.GPRS_Received_Message_ID_Type = s.messageIdType;
  f.GPRSReceiveTXConnectMessage = s.txConnectMessage;
  f.GPRSReceiveTXDisconnectMessage = s.txDisconnectMessage;
  SetText(f.GPRS_Connect_Message, Cut(s.connectMessage, gsm_width::kConnectMessage));
  SetText(f.GPRS_Connect_Disconnect_Message, Cut(s.disconnectMessage, gsm_width::kConnectMessage));
  f.GPRS_Connect_Message_Format = s.connectMessageFormat;
  f.GPRS_Message_Format = s.messageFormat;

  f.In_Range_RX_GPRS_Function = s.inRangeFunction;
  f.In_Range_RX_GPRS_Interval = s.inRangeInterval;
  f.In_Range_RX_GPRS_Duration = s.inRangeDuration;
  f.cpbUif_OutRange_GPRS_Period_Enable = s.outRangeEnable;
  f.cpbUif_OutRange_GPRS_Period_Interval = s.outRangeInterval;
  f.cpbUif_OutRange_GPRS_Preiod_Duration = s.outRangeDuration;
  f.Out_Of_GPRS_Range_Enable = s.outOfGprsRangeEnable;
  f.Out_Of_GPRS_Counter = s.outOfGprsCounter;
  f.Receive_Message_by_GPRS = s.receiveByGprs;
  f.Receive_Message_by_SMS = s.receiveBySms;

  f.GSM_SMS_Spam_Filter_Func_Enable = s.spamFilterEnable;
  f.GSM_SMS_Spam_Parser_Leading_String.fill(0);
  std::copy_n(s.spamString.begin(), std::min(s.spamString.size(), gsm_width::kSpamString),
              f.GSM_SMS_Spam_Parser_Leading_String.begin());

  StoreSource(s.sms, f, kSmsSource);
  StoreSource(s.gprs, f, kGprsSource);
}

void ClampGsmValues(GsmSettings& s) {
  const auto atMost = [](std::uint16_t& v, std::uint16_t max) { v = std::min(v, max); };
  const auto within = [](std::uint16_t& v, std::uint16_t max) {
    if (v > max) v = max;
    if (v == 0) v = 1;
  };
  atMost(s.checkSysRegTimeOut, 255);
  atMost(s.pinCodeErrTimeOut, 15);
  atMost(s.dialPhoneTimeOutCnt, 15);
  atMost(s.smsTxTimeOutCnt, 15);
  atMost(s.idleAutoTurnOffTime, 15);
  s.maxAckTimeout = std::clamp<std::uint16_t>(s.maxAckTimeout, 30, 200);
  within(s.otaDummyMaxPeriod, 1440);
  within(s.otaDummyMinPeriod, 255);
  within(s.otaDummyOutRangeCnt, 255);
  within(s.otaDummyInRangeCnt, 255);
  if (s.otaDummyMinPeriod >= s.otaDummyMaxPeriod) {
    s.otaDummyMaxPeriod = 60;
    s.otaDummyMinPeriod = 5;
  }
}

void ClearFlagsOfEmptyCodes(GsmAckCodes& ack) {
  for (int i = 0; i < kGsmAckCodeCount; ++i) {
    if (ack.codes[2 * i] == 0 && ack.codes[2 * i + 1] == 0) {
      ack.received[i] = 0;
      ack.read[i] = 0;
      ack.response[i] = 0;
    }
  }
}

std::uint16_t CountCannedAckMessages(const GsmSettings& s) {
  return static_cast<std::uint16_t>(std::count_if(s.cannedAck.begin(), s.cannedAck.end(),
                                                  [](const auto& t) { return !t.empty(); }));
}

std::string CodePageTextOf(std::u16string_view text, std::size_t maxBytes) {
  return Cut(CodePageFromWide(text), maxBytes);
}

int CheckGsmPagerId(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos ? kErrGsmPagerIdEmpty : kOk;
}

std::string PadGsmPagerId(std::string_view text) {
  if (text.size() >= gsm_width::kPagerId) return std::string(text);
  return std::string(gsm_width::kPagerId - text.size(), '0') + std::string(text);
}

std::string CleanSmsNumber(std::string_view text) {
  std::string cleaned;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i == 0 || text[i] != '+') cleaned += text[i];
  }
  return cleaned;
}

void CollectSmsNumberFlags(GsmSettings& s) {
  s.smsNumberLen = static_cast<std::uint16_t>(s.smsNumber.size());
  s.smsInternational = s.smsNumber.starts_with('+') ? 1 : 0;
  if (s.smsInternational == 1 && s.smsFormat == 1) --s.smsNumberLen;
}

bool IsAckFormatBlank(std::string_view text) {
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 32 || code > 127) return true;
    if (c != ' ') return false;
  }
  return true;
}

std::string SubheaderHex(std::string_view subheader) {
  std::string hex;
  for (const char c : subheader) {
    char digits[3];
    std::snprintf(digits, sizeof digits, "%02X", static_cast<unsigned char>(c));
    if (!hex.empty()) hex += ' ';
    hex += digits;
  }
  return hex;
}

std::string PadIpOctets(std::string_view text) {
  text = text.substr(0, gsm_width::kAddress);
  std::array<std::string, 4> parts;
  std::size_t start = 0;
  for (std::size_t p = 0; p < 4 && start <= text.size(); ++p) {
    const std::size_t dot = text.find('.', start);
    const std::size_t end = dot == std::string_view::npos ? text.size() : dot;
    parts[p] = std::string(text.substr(start, end - start));
    start = end + 1;
  }
  for (std::string& part : parts) {
    if (part.size() == 1 || part.size() == 2) part.insert(0, 3 - part.size(), '0');
  }
  return JoinGroups(parts);
}

std::string NormaliseOctet(std::string_view group) {
  return std::all_of(group.begin(), group.end(), IsDigit) ? std::string(group) : "111";
}

unsigned long LeadingNumber(std::string_view text) {
  std::size_t i = text.find_first_not_of(' ');
  unsigned long value = 0;
  for (; i < text.size() && IsDigit(text[i]); ++i) {
    value = std::min(value * 10 + static_cast<unsigned long>(text[i] - '0'), 10'000'000UL);
  }
  return value;
}

std::string IpTextFromMask(std::string_view text) {
  std::array<std::string, 4> numbers;
  const auto groups = AddressGroups(text);
  for (std::size_t g = 0; g < 4; ++g) numbers[g] = std::to_string(LeadingNumber(groups[g]));
  return JoinGroups(numbers);
}

std::string AddressEditText(std::string_view working, bool gprsServer) {
  if (gprsServer) return PadIpOctets(working);
  auto groups = AddressGroups(PadIpOctets(working.empty() ? "255.255.255.255" : working));
  for (std::string& group : groups) group = NormaliseOctet(group);
  return JoinGroups(groups);
}

std::optional<std::string> ClampAddressText(std::string_view editText, bool gprsServer) {
  auto groups = AddressGroups(editText);
  bool above = false;
  for (std::string& group : groups) {
    if (!gprsServer) group = NormaliseOctet(group);
    if (!group.empty() && LeadingNumber(group) > 255) {
      group = "255";
      above = true;
    }
  }
  if (!above) return std::nullopt;
  return JoinGroups(groups);
}

std::string PortEditText(std::string_view working, bool gprsServer) {
  return working.empty() && !gprsServer ? "9000" : std::string(working);
}

std::string PortTextFromEdit(std::string_view editText) {
  return std::to_string(LeadingNumber(editText));
}

int CheckPortText(std::string_view editText) {
  if (editText.empty()) return kErrGsmPortEmpty;
  return CheckUInt16Text(editText);
}

std::uint16_t AckTimeoutOnCollect(long value) {
  return static_cast<std::uint16_t>(value > 200 || value < 30 ? 30 : value);
}

OtaDummyValues OtaDummyOnCollect(OtaDummyValues v) {
  const auto reset = [](long& value, long max) {
    if (value > max || value < 1) value = 1;
  };
  reset(v.duration, 1440);
  reset(v.interval, 255);
  reset(v.outRange, 255);
  reset(v.inRange, 255);
  if (v.interval >= v.duration) {
    v.duration = 60;
    v.interval = 5;
  }
  return v;
}

long FactoryValueOnCollect(long value, long maximum) { return std::clamp(value, 0L, maximum); }

namespace {

struct PeriodRule {
  int first;
  int last;
  int indexBelowFirst;  // the item a value below the first shows; -1: none
};

PeriodRule RuleOf(GsmPeriodList list) {
  switch (list) {
    case GsmPeriodList::InRangeInterval:
      return {1, 120, -1};
    case GsmPeriodList::InRangeDuration:
      return {1, 250, -1};
    case GsmPeriodList::OutRangeInterval:
      return {3, 120, 2};  // "5 min"
    case GsmPeriodList::OutRangeDuration:
      return {3, 250, 12};  // "15 sec"
    case GsmPeriodList::ServerRetry:
      return {0, 255, -1};
  }
  return {0, 0, -1};
}

}  // namespace

int PeriodIndex(GsmPeriodList list, std::uint16_t value) {
  const PeriodRule rule = RuleOf(list);
  if (value < rule.first) return rule.indexBelowFirst;
  return value <= rule.last ? value - rule.first : -1;
}

std::uint16_t PeriodValue(GsmPeriodList list, int index, std::uint16_t held) {
  const PeriodRule rule = RuleOf(list);
  if (index < 0 || index > rule.last - rule.first) return held;
  return static_cast<std::uint16_t>(index + rule.first);
}

int PeriodItemCount(GsmPeriodList list) {
  const PeriodRule rule = RuleOf(list);
  return rule.last - rule.first + 1;
}

int PeriodFirstValue(GsmPeriodList list) { return RuleOf(list).first; }

std::string AckCodeText(const TAckLeadCodes& codes, int row) {
  std::string text;
  for (int k = 0; k < 2 && codes[2 * row + k] != 0; ++k) {
    text += static_cast<char>(codes[2 * row + k]);
  }
  return text;
}

void SetAckCode(TAckLeadCodes& codes, int row, std::string_view text) {
  for (std::size_t k = 0; k < 2; ++k) {
    codes[2 * row + k] = k < text.size() ? static_cast<std::uint8_t>(text[k]) : 0;
  }
}

AckCodeCheck CheckLeadingCodes(const AckCodeRows& rows, const TFolderLeadCodes& folderCodes) {
  for (int i = 0; i < kGsmAckCodeCount; ++i) {
    if (!rows.anyKind[i]) continue;
    if (rows.codes[i].size() != 2) return {kErrAckLeadLength, i};
    if (rows.codes[i].find(' ') != std::string::npos) return {kErrAckLeadSpace, i};
  }
  for (int i = 0; i < kGsmAckCodeCount - 1; ++i) {
    if (rows.codes[i].empty()) continue;
    for (int j = i + 1; j < kGsmAckCodeCount; ++j) {
      if (rows.codes[j] == rows.codes[i]) return {kErrAckLeadDuplicate, i};
    }
  }
  for (int i = 0; i < kGsmAckCodeCount; ++i) {
    if (rows.codes[i].empty()) continue;
    for (std::size_t folder = 0; folder < folderCodes.size() / 2; ++folder) {
      // A first byte with bit 7 set marks a folder without a lead code.
      if ((folderCodes[2 * folder] & 0x80) != 0) continue;
      std::string lead;
      for (std::size_t k = 0; k < 2 && folderCodes[2 * folder + k] != 0; ++k) {
        lead += static_cast<char>(folderCodes[2 * folder + k]);
      }
      if (lead == rows.codes[i]) return {kErrAckLeadFolderClash, i};
    }
  }
  return {};
}

GsmFolderList BuildGsmFolderList(const TFolderEnableMask& enables) {
  GsmFolderList list;
  for (int folder = 0; folder < 32; ++folder) {
    if ((enables[folder / 8] >> (folder % 8)) & 1) {
      list.entries[list.count++] = static_cast<std::uint16_t>(folder + 1);
    }
  }
  return list;
}

int ValidateFolder(const GsmFolderList& list, int folder) {
  if (list.count == 0) return folder;
  for (int k = 0; k < list.count; ++k) {
    if (list.entries[k] - 1 == folder) return folder;
  }
  return list.entries[0] - 1;
}

int FolderListIndex(const GsmFolderList& list, int folder) {
  for (int k = 0; k < list.count; ++k) {
    if (list.entries[k] - 1 == folder) return k;
  }
  return 0;
}

int FolderFromListIndex(const GsmFolderList& list, int index, int held) {
  if (index < 0 || index >= list.count) return ValidateFolder(list, held);
  return ValidateFolder(list, list.entries[index] - 1);
}

std::string FolderItemText(int folder, std::span<const std::uint8_t> prompt) {
  std::string text = "F" + std::to_string(folder + 1) + " - ";
  for (const std::uint8_t byte : prompt) {
    if (byte == 0) break;
    text += static_cast<char>(byte);
  }
  return text;
}

void WriteSourceFolders(const GsmSettings& s, CodeplugFields& f) {
  f.cpbPsd_Fma_Msg_Info_Tbl_folder[kSmsSource] = static_cast<std::uint8_t>(s.sms.folder);
  f.cpbPsd_Fma_Msg_Info_Tbl_folder[kGprsSource] = static_cast<std::uint8_t>(s.gprs.folder);
}

}  // namespace k7
