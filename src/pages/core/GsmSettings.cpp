/*
 * Moves the GSM page's settings between the codeplug fields and a working GsmSettings, and holds
 * the page's rules for texts, addresses, ports, period lists, ACK codes and folders. Load and
 * store are both driven by tables. kTexts pairs each working string with its stored-text load and
 * store and a width, and kNumbers pairs each working number with a field. The fields with rules of
 * their own (delimiter, manual ACK time-out, ACK codes, canned ACKs, spam string, SMS and GPRS
 * source attributes) follow by hand. Both directions clamp the numbers and clear the flags of
 * empty ACK codes. The remaining functions convert between working texts and edit texts and check
 * them when the page collects.
 */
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

// A text of the GSM fields and the working text it gives, at most width characters.
struct TextField {
  std::string GsmSettings::*setting;
  // Loaded texts are cut to this many bytes; the store hands the working text to the stored-text
  // store as it is.
  std::size_t width;
  GsmEditText text;
};

constexpr bool kUpperCase = true;

// Builds a table row from a GsmFields member given as the template argument, so StoredTextField
// can make that member's load and store; upperCase defaults to false.
template <auto Member>
constexpr TextField Text(std::string GsmSettings::*setting, std::size_t width,
                         bool upperCase = false) {
  return {setting, width, {StoredTextField<Member>(), upperCase}};
}

// The text as its edit holds it from the load on.
std::string HeldText(const GsmEditText& text, const CodeplugFields& f) {
  // The load's own text, then capitals for the upper-case edits, so the working copy already
  // matches what the edit will hold.
  std::string loaded = text.stored.load(f);
  if (text.upperCase) UpperCaseLetters(loaded);
  return loaded;
}

// The working texts copied from and to their fields as they are, but for the upper-case edits'
// small letters. The SIM PIN's and the phone numbers' edits are upper case although their filters
// let no letters in: a stored text is collected in capitals.
const TextField kTexts[] = {
    Text<&GsmFields::cpbGsc_Password>(&GsmSettings::factoryPassword, gsm_width::kFactoryPassword,
                                      kUpperCase),
    Text<&GsmFields::cpbGsc_Msg_PagerID>(&GsmSettings::pagerId, gsm_width::kPagerId),
    Text<&GsmFields::cpbGsc_Pin_Code>(&GsmSettings::simPin, gsm_width::kSimPin, kUpperCase),
    Text<&GsmFields::cpbGss_GPRS_APN>(&GsmSettings::apn, gsm_width::kApn),
    Text<&GsmFields::cpbGss_GPRS_Name>(&GsmSettings::apnName, gsm_width::kApnName),
    Text<&GsmFields::cpbGss_GPRS_Username>(&GsmSettings::apnUser, gsm_width::kApnUser),
    Text<&GsmFields::cpbGss_GPRS_Password>(&GsmSettings::apnPassword, gsm_width::kApnPassword),
    Text<&GsmFields::cpbGsc_GPRS_IP_Address>(&GsmSettings::gprsServerAddress, gsm_width::kAddress),
    Text<&GsmFields::cpbGsc_GPRS_IP_PORT>(&GsmSettings::gprsServerPort, gsm_width::kPort),
    Text<&GsmFields::cpbGss_Cell_Phone_Number>(&GsmSettings::cellPhoneNumber,
                                               gsm_width::kPhoneNumber, kUpperCase),
    Text<&GsmFields::cpbGss_SMS_Phone_Number>(&GsmSettings::smsNumber, gsm_width::kPhoneNumber,
                                              kUpperCase),
    Text<&GsmFields::cpbFma_Uni_Msg_Type1_Subheader>(&GsmSettings::subheader,
                                                     gsm_width::kSubheader),
    Text<&GsmFields::cpbFma_GSM_ACK_Leading_Code>(&GsmSettings::factoryAckLeadingCode, 1),
    Text<&GsmFields::cpbGss_Emergency_ACK_Context>(&GsmSettings::emergencyText,
                                                   gsm_width::kEmergencyLoad),
    Text<&GsmFields::cpbGss_GSM_ACK_Format>(&GsmSettings::ackFormat, gsm_width::kAckFormat),
    Text<&GsmFields::_2nd_GSM_ACK_Server_IP_Address>(&GsmSettings::secondAckServerAddress,
                                                     gsm_width::kAddress),
    Text<&GsmFields::_2nd_GSM_ACK_Server_Port_Number>(&GsmSettings::secondAckServerPort,
                                                      gsm_width::kPort),
    Text<&GsmFields::GPRS_Received_Server_IP_Address>(&GsmSettings::receivedServerAddress,
                                                      gsm_width::kAddress),
    Text<&GsmFields::GPRS_Received_Server_IP_Port_Number>(&GsmSettings::receivedServerPort,
                                                          gsm_width::kPort),
    Text<&GsmFields::_2rd_GPRS_Received_Server_IP_Address>(
        &GsmSettings::secondReceivedServerAddress, gsm_width::kAddress),
    Text<&GsmFields::_2rd_GPRS_Received_Server_Port_Number>(&GsmSettings::secondReceivedServerPort,
                                                            gsm_width::kPort),
    Text<&GsmFields::GPRS_Connect_Message>(&GsmSettings::connectMessage,
                                           gsm_width::kConnectMessage),
    Text<&GsmFields::GPRS_Connect_Disconnect_Message>(&GsmSettings::disconnectMessage,
                                                      gsm_width::kConnectMessage),
};

// The delimiter is a single byte: a zero byte loads as an empty text, an empty text stores a zero,
// and only the first character of a longer text is kept.
const GsmEditText kAckDelimiter{
    {[](const CodeplugFields& f) {
       return f.GSM_ACK_Delimiter != 0 ? std::string(1, static_cast<char>(f.GSM_ACK_Delimiter))
                                       : std::string();
     },
     [](CodeplugFields& f, std::string_view text) {
       f.GSM_ACK_Delimiter = text.empty() ? 0 : static_cast<std::uint8_t>(text[0]);
     }},
    kUpperCase};

// The working numbers and switches copied from and to their fields as they are.
struct NumberField {
  std::uint16_t GsmSettings::*setting;
  std::uint16_t CodeplugFields::*field;
};

// Each row is copied as it is in both directions, with no range check; the ranges come from
// ClampGsmValues.
const NumberField kNumbers[] = {
    {&GsmSettings::freqBand, &GsmFields::cpbGsc_Freq_Band},
    {&GsmSettings::ackIdOption, &GsmFields::cpbGss_GSM_ACK_ID_Options},
    {&GsmSettings::gprsEnable, &GsmFields::cpbGss_GPRS_Enable},
    {&GsmSettings::cellPhoneNumberLen, &GsmFields::cpbGss_Cell_Phone_Number_Len},
    {&GsmSettings::smsNumberLen, &GsmFields::cpbGss_SMS_Phone_Number_Len},
    {&GsmSettings::smsInternational, &GsmFields::cpfGss_SMS_International},
    {&GsmSettings::smsFormat, &GsmFields::cpbGsc_SMS_Format},
    {&GsmSettings::checkSysRegTimeOut, &GsmFields::cpbGsc_Check_Sys_Reg_Time_Out},
    {&GsmSettings::pinCodeErrTimeOut, &GsmFields::cpbGsc_Pin_Code_Err_Time_Out},
    {&GsmSettings::dialPhoneTimeOutCnt, &GsmFields::cpbGsc_Dial_Phone_Time_Out_Cnt},
    {&GsmSettings::smsTxTimeOutCnt, &GsmFields::cpbGsc_SMS_Tx_Time_Out_Cnt},
    {&GsmSettings::idleAutoTurnOffTime, &GsmFields::cpbGsc_Idle_Auto_Turn_Off_GSM_Time},
    {&GsmSettings::uniMsgType1Disabled, &GsmFields::cpfFma_Uni_Msg_Type1_Disabled},
    {&GsmSettings::serviceAckPath, &GsmFields::cpbGss_GSM_Service_Active_ACK_Path},
    {&GsmSettings::newDtrPin, &GsmFields::cpbGsc_NewDtrPinDefine_Enable},
    {&GsmSettings::emergencyOption, &CodeplugFields::cpfUif_Emergency_ACK_Message_Option},
    {&GsmSettings::emergencySendPath, &GsmFields::cpbGss_Emergency_ACK_Send_Path},
    {&GsmSettings::ackWithString, &GsmFields::cpbGss_ACK_With_String},
    {&GsmSettings::maxAckTimeout, &GsmFields::cpbGss_Max_ACK_Timeout_Timer},
    {&GsmSettings::dummyAckEnable, &GsmFields::cpbFma_Dummy_Msg_ACK_Enable},
    {&GsmSettings::otaDummyMaxPeriod, &GsmFields::cpbFma_OTA_Dummy_Max_Period_Timer},
    {&GsmSettings::otaDummyMinPeriod, &GsmFields::cpbFma_OTA_Dummy_Min_Period_Timer},
    {&GsmSettings::otaDummyOutRangeCnt, &GsmFields::cpbPfc_OTA_Dummy_Out_Range_Cnt},
    {&GsmSettings::otaDummyInRangeCnt, &GsmFields::cpbPfc_OTA_Dummy_In_Range_Cnt},
    {&GsmSettings::relayAutoAck, &GsmFields::cpbDlc_Relay_Auto_ACK_Enable},
    {&GsmSettings::powerOffAck, &GsmFields::Power_Off_Ack},
    {&GsmSettings::onOffDutyAck, &GsmFields::OnOff_Duty_Ack},
    {&GsmSettings::oneButtonAck, &GsmFields::SwitchToAckOptionsAfterReadingMessage},
    {&GsmSettings::manualAckWindow, &GsmFields::Manual_ACK_Win_Enable},
    {&GsmSettings::ackServerRedundancy, &GsmFields::GSM_ACK_Server_Redundancy_Function},
    {&GsmSettings::cannedAckFunction, &GsmFields::GSM_CAN_Message_ACK_Function},
    {&GsmSettings::cannedAckPath, &GsmFields::GSM_CAN_Message_Transmitted_Path},
    {&GsmSettings::signalCheckTime, &GsmFields::GPRS_Received_Signal_Check_Time},
    {&GsmSettings::serverRedundancy, &GsmFields::GPRS_Server_Redundancy_Function},
    {&GsmSettings::serverTotalRetry, &GsmFields::cpbGss_GPRS_Server_Total_Retry},
    {&GsmSettings::aliveMessage, &GsmFields::GPRSReceiveAliveMessage},
    {&GsmSettings::aliveInterval, &GsmFields::GPRS_Received_Alive_Message_Interval},
    {&GsmSettings::messageIdType, &GsmFields::GPRS_Received_Message_ID_Type},
    {&GsmSettings::txConnectMessage, &GsmFields::GPRSReceiveTXConnectMessage},
    {&GsmSettings::txDisconnectMessage, &GsmFields::GPRSReceiveTXDisconnectMessage},
    {&GsmSettings::connectMessageFormat, &GsmFields::GPRS_Connect_Message_Format},
    {&GsmSettings::messageFormat, &GsmFields::GPRS_Message_Format},
    {&GsmSettings::inRangeFunction, &GsmFields::In_Range_RX_GPRS_Function},
    {&GsmSettings::inRangeInterval, &GsmFields::In_Range_RX_GPRS_Interval},
    {&GsmSettings::inRangeDuration, &GsmFields::In_Range_RX_GPRS_Duration},
    {&GsmSettings::outRangeEnable, &GsmFields::cpbUif_OutRange_GPRS_Period_Enable},
    {&GsmSettings::outRangeInterval, &GsmFields::cpbUif_OutRange_GPRS_Period_Interval},
    {&GsmSettings::outRangeDuration, &GsmFields::cpbUif_OutRange_GPRS_Preiod_Duration},
    {&GsmSettings::outOfGprsRangeEnable, &GsmFields::Out_Of_GPRS_Range_Enable},
    {&GsmSettings::outOfGprsCounter, &GsmFields::Out_Of_GPRS_Counter},
    {&GsmSettings::receiveByGprs, &GsmFields::Receive_Message_by_GPRS},
    {&GsmSettings::receiveBySms, &GsmFields::Receive_Message_by_SMS},
    {&GsmSettings::spamFilterEnable, &GsmFields::GSM_SMS_Spam_Filter_Func_Enable},
};

// Reads the per-source alert attributes at index s; StoreSource writes the same fields back. The
// folder byte is read as signed, so 0xFF loads as -1 and stores back as 0xFF.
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

// Splits the padded layout "ddd.ddd.ddd.ddd" by position, taking three characters every four, and
// never looks at the dots. A short text leaves the later groups empty: "192.168" gives "192",
// "168", "" and "".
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

// Linear search by member pointer; a setting with no row in kTexts gives nullptr.
const GsmEditText* GsmTextOf(std::string GsmSettings::*setting) {
  const auto* row = std::find_if(std::begin(kTexts), std::end(kTexts),
                                 [setting](const TextField& t) { return t.setting == setting; });
  return row != std::end(kTexts) ? &row->text : nullptr;
}

const GsmEditText& GsmAckDelimiterText() { return kAckDelimiter; }

GsmSettings LoadGsmSettings(const CodeplugFields& f) {
  GsmSettings s;
  // Each text goes through its stored-text load, is capitalised when its edit is upper case, then
  // is cut to its width.
  for (const TextField& t : kTexts) s.*t.setting = Cut(HeldText(t.text, f), t.width);
  for (const NumberField& n : kNumbers) s.*n.setting = f.*n.field;
  const std::string delimiter = HeldText(kAckDelimiter, f);
  // The delimiter loads upper-cased like its edit, so a stored lower-case letter is held as its
  // capital.
  s.ackDelimiter = delimiter.empty() ? 0 : static_cast<std::uint8_t>(delimiter[0]);
  // One field holds both values: a zero time loads the switch as off, and any other time loads it
  // as on.
  s.manualAckTimeoutSwitch = f.Manual_ACK_Timeout_Time != 0 ? 1 : 0;
  s.manualAckTimeoutTime = f.Manual_ACK_Timeout_Time;

  s.ack.codes = f.cpwFma_Customer_ACK_Leading_Code;
  s.ack.received = f.cpbFma_Customer_ACK_Mode_Selete_b0;
  s.ack.read = f.cpbFma_Customer_ACK_Mode_Selete_b1;
  s.ack.response = f.cpbFma_Customer_ACK_Mode_Selete_b2;
  s.ack.path = f.cpbFma_Customer_ACK_Mode_Selete_b3;
  for (int i = 0; i < kGsmCannedAckCount; ++i) {
    s.cannedAck[i] = Cut(TextOf(f.GSM_CAN_Message_Content[i]), gsm_width::kCannedAck);
  }
  s.sms = LoadSource(f, kSmsSource);
  s.gprs = LoadSource(f, kGprsSource);

  // Loading applies the same rules as storing, so a codeplug with out-of-range values shows what a
  // store would write.
  ClearFlagsOfEmptyCodes(s.ack);
  ClampGsmValues(s);
  const auto& spam = f.GSM_SMS_Spam_Parser_Leading_String;
  // The spam string runs up to the first zero byte, or over the whole array when there is none.
  s.spamString.assign(spam.begin(), std::find(spam.begin(), spam.end(), std::uint8_t{0}));
  return s;
}

// Takes the settings by value, so the clamping and flag clearing change only this copy, not the
// caller's.
void StoreGsmSettings(GsmSettings s, CodeplugFields& f) {
  ClampGsmValues(s);
  ClearFlagsOfEmptyCodes(s.ack);
  for (const TextField& t : kTexts) t.text.stored.store(f, s.*t.setting);
  for (const NumberField& n : kNumbers) f.*n.field = s.*n.setting;
  kAckDelimiter.stored.store(
      f, s.ackDelimiter != 0 ? std::string(1, static_cast<char>(s.ackDelimiter)) : std::string());
  // With the switch off, 0 is stored whatever time the page held, and it loads back as off.
  f.Manual_ACK_Timeout_Time = s.manualAckTimeoutSwitch == 1 ? s.manualAckTimeoutTime : 0;

  f.cpwFma_Customer_ACK_Leading_Code = s.ack.codes;
  f.cpbFma_Customer_ACK_Mode_Selete_b0 = s.ack.received;
  f.cpbFma_Customer_ACK_Mode_Selete_b1 = s.ack.read;
  f.cpbFma_Customer_ACK_Mode_Selete_b2 = s.ack.response;
  f.cpbFma_Customer_ACK_Mode_Selete_b3 = s.ack.path;
  for (int i = 0; i < kGsmCannedAckCount; ++i) {
    SetText(f.GSM_CAN_Message_Content[i], s.cannedAck[i]);
  }
  // The canned ACK count is worked out, not held: it counts the non-empty texts wherever they sit,
  // so "", "a", "", "b" store 2.
  f.cpbZel_GSM_CAN_Message_Count = CountCannedAckMessages(s);

  // The field is cleared first so a shorter string leaves zeros after it; copy_n then writes at
  // most kSpamString bytes.
  f.GSM_SMS_Spam_Parser_Leading_String.fill(0);
  std::copy_n(s.spamString.begin(), std::min(s.spamString.size(), gsm_width::kSpamString),
              f.GSM_SMS_Spam_Parser_Leading_String.begin());

  StoreSource(s.sms, f, kSmsSource);
  StoreSource(s.gprs, f, kGprsSource);
}

void ClampGsmValues(GsmSettings& s) {
  const auto atMost = [](std::uint16_t& v, std::uint16_t max) { v = std::min(v, max); };
  // atMost caps only the top and leaves 0 as it is, while within also lifts 0 to 1.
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
  // If the minimum period is not below the maximum after clamping, both fall back to 60 and 5. A
  // minimum of 300, capped to 255, with a maximum of 200 gives that fallback.
  if (s.otaDummyMinPeriod >= s.otaDummyMaxPeriod) {
    s.otaDummyMaxPeriod = 60;
    s.otaDummyMinPeriod = 5;
  }
}

// A code slot counts as empty only when both of its bytes are zero. Its received, read and
// response flags are then cleared, and its path flag is kept.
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

// Converts to the code page first and then cuts, so maxBytes counts bytes, not characters.
std::string CodePageTextOf(std::u16string_view text, std::size_t maxBytes) {
  return Cut(CodePageFromWide(text), maxBytes);
}

// An empty pager ID, or one made only of spaces, fails.
int CheckGsmPagerId(std::string_view text) {
  return text.find_first_not_of(' ') == std::string_view::npos ? kErrGsmPagerIdEmpty : kOk;
}

// Left-pads with '0' to kPagerId characters; a text already that long or longer is returned as it
// is.
std::string PadGsmPagerId(std::string_view text) {
  if (text.size() >= gsm_width::kPagerId) return std::string(text);
  return std::string(gsm_width::kPagerId - text.size(), '0') + std::string(text);
}

// Keeps a '+' only as the first character: "+1+2" gives "+12".
std::string CleanSmsNumber(std::string_view text) {
  std::string cleaned;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (i == 0 || text[i] != '+') cleaned += text[i];
  }
  return cleaned;
}

// The length counts the '+', except when the number is international and smsFormat is 1. "+4912"
// stores length 5, or 4 in format 1.
void CollectSmsNumberFlags(GsmSettings& s) {
  s.smsNumberLen = static_cast<std::uint16_t>(s.smsNumber.size());
  s.smsInternational = s.smsNumber.starts_with('+') ? 1 : 0;
  if (s.smsInternational == 1 && s.smsFormat == 1) --s.smsNumberLen;
}

// The first byte that is not a space decides. A byte below 32 or above 127 makes the text blank,
// and any other byte makes it not blank. An empty or all-space text is blank.
bool IsAckFormatBlank(std::string_view text) {
  for (const char c : text) {
    const auto code = static_cast<unsigned char>(c);
    if (code < 32 || code > 127) return true;
    if (c != ' ') return false;
  }
  return true;
}

// Each byte becomes two upper-case hex digits, with single spaces between bytes: "AB" gives "41
// 42".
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

// Splits at dots into at most four parts and zero-pads parts of one or two characters to three.
// Empty parts stay empty and anything after a fourth part is dropped: "1.20.300" gives
// "001.020.300.".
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

// A group holding any non-digit becomes "111"; an empty group holds none and stays empty.
std::string NormaliseOctet(std::string_view group) {
  return std::all_of(group.begin(), group.end(), IsDigit) ? std::string(group) : "111";
}

// Skips leading spaces and reads digits up to the first non-digit. The value is capped at
// 10,000,000 at each step, so long digit runs cannot overflow: " 42x" gives 42, and "" gives 0.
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

// An empty port shows 9000, except on the GPRS server, which shows it empty.
std::string PortEditText(std::string_view working, bool gprsServer) {
  return working.empty() && !gprsServer ? "9000" : std::string(working);
}

// Stores the edit's leading number as plain decimal, so "0080" stores "80" and an empty edit
// stores "0".
std::string PortTextFromEdit(std::string_view editText) {
  return std::to_string(LeadingNumber(editText));
}

int CheckPortText(std::string_view editText) {
  if (editText.empty()) return kErrGsmPortEmpty;
  return CheckUInt16Text(editText);
}

// A text ParseDigits cannot read, or one above 65535, gives the range error.
int CheckUInt16Text(std::string_view text) {
  const auto value = ParseDigits(text);
  return value && *value <= 65535 ? kOk : kErrPortNumberRange;
}

// A value outside 30..200 becomes 30, not the nearer limit. 250 gives 30, while the clamp in
// ClampGsmValues gives 200.
std::uint16_t AckTimeoutOnCollect(long value) {
  return static_cast<std::uint16_t>(value > 200 || value < 30 ? 30 : value);
}

// Follows ClampGsmValues' OTA rule, but an out-of-range value resets to 1 instead of being capped,
// so interval 300 becomes 1. An interval not below the duration then gives 60 and 5.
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

// A list's items stand for the values first..last, with item i standing for first + i.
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

// A value below first gives the list's fallback item, or -1 when it has none, and a value above
// last gives -1. OutRangeInterval value 2 shows item 2, and InRangeInterval value 121 shows no
// item.
int PeriodIndex(GsmPeriodList list, std::uint16_t value) {
  const PeriodRule rule = RuleOf(list);
  if (value < rule.first) return rule.indexBelowFirst;
  return value <= rule.last ? value - rule.first : -1;
}

// An index with no item keeps the held value, so a value shown as no item survives a collect;
// OutRangeInterval index 0 gives 3.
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

// Up to two bytes of the row's pair, stopping at a zero, so a zero first byte gives an empty code.
std::string AckCodeText(const TAckLeadCodes& codes, int row) {
  std::string text;
  for (int k = 0; k < 2 && codes[2 * row + k] != 0; ++k) {
    text += static_cast<char>(codes[2 * row + k]);
  }
  return text;
}

// Always writes both bytes, zero-filling what the text lacks and dropping characters past two.
void SetAckCode(TAckLeadCodes& codes, int row, std::string_view text) {
  for (std::size_t k = 0; k < 2; ++k) {
    codes[2 * row + k] = k < text.size() ? static_cast<std::uint8_t>(text[k]) : 0;
  }
}

// Three passes, each returning the first failure with its row. Length and spaces are checked only
// on rows with some ACK kind ticked. Duplicates among all non-empty codes are reported at the
// earlier row. Clashes with any folder's lead code come last. A default AckCodeCheck means every
// pass succeeded.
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
      // The folder's code is read the same way as AckCodeText, up to a zero byte, so one-character
      // codes compare alike.
      for (std::size_t k = 0; k < 2 && folderCodes[2 * folder + k] != 0; ++k) {
        lead += static_cast<char>(folderCodes[2 * folder + k]);
      }
      if (lead == rows.codes[i]) return {kErrAckLeadFolderClash, i};
    }
  }
  return {};
}

// Folder f (from 0) is enabled when bit f % 8 of byte f / 8 is set. Entries hold folder numbers
// from 1 in ascending order, so bytes 0x05, 0, 0, 0 give entries 1 and 3.
GsmFolderList BuildGsmFolderList(const TFolderEnableMask& enables) {
  GsmFolderList list;
  for (int folder = 0; folder < 32; ++folder) {
    if ((enables[folder / 8] >> (folder % 8)) & 1) {
      list.entries[list.count++] = static_cast<std::uint16_t>(folder + 1);
    }
  }
  return list;
}

// Returns the folder when it is enabled, otherwise the first enabled folder, or -1 when none is
// enabled.
int ValidateFolder(const GsmFolderList& list, int folder) {
  if (list.count == 0) return -1;
  for (int k = 0; k < list.count; ++k) {
    if (list.entries[k] - 1 == folder) return folder;
  }
  return list.entries[0] - 1;
}

// A folder that is not in the list maps to item 0.
int FolderListIndex(const GsmFolderList& list, int folder) {
  for (int k = 0; k < list.count; ++k) {
    if (list.entries[k] - 1 == folder) return k;
  }
  return 0;
}

// An index past the list falls back to the held folder, which is itself validated, so the result
// is an enabled folder or -1.
int FolderFromListIndex(const GsmFolderList& list, int index, int held) {
  if (index < 0 || index >= list.count) return ValidateFolder(list, held);
  return ValidateFolder(list, list.entries[index] - 1);
}

// The caption is "F<number> - <prompt>", with the prompt read up to its first zero: folder 0 with
// prompt "News" gives "F1 - News".
std::string FolderItemText(int folder, std::span<const std::uint8_t> prompt) {
  std::string text = "F" + std::to_string(folder + 1) + " - ";
  for (const std::uint8_t byte : prompt) {
    if (byte == 0) break;
    text += static_cast<char>(byte);
  }
  return text;
}

// Writes only the two sources' folder bytes and leaves their other attributes as stored.
void WriteSourceFolders(const GsmSettings& s, CodeplugFields& f) {
  f.cpbPsd_Fma_Msg_Info_Tbl_folder[kSmsSource] = static_cast<std::uint8_t>(s.sms.folder);
  f.cpbPsd_Fma_Msg_Info_Tbl_folder[kGprsSource] = static_cast<std::uint8_t>(s.gprs.folder);
}

}  // namespace k7
