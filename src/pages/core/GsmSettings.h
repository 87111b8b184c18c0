#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "codeplug/Codeplug.h"
#include "common/Text.h"
#include "pages/core/PageTypes.h"
#include "pages/core/StoredText.h"

// The GSM page's working copy and the rules its controls follow, without any widget: the page
// loads the copy from the field variables, shows it, reads the controls back through these
// rules and stores the copy again.
namespace k7 {

// Messages received by SMS and by GPRS are filed and alerted as these two sources.
inline constexpr std::size_t kSmsSource = 503;
inline constexpr std::size_t kGprsSource = 504;
inline constexpr int kGsmAckCodeCount = 7;
inline constexpr int kGsmCannedAckCount = 10;

// What the page keeps of a text field: at most this many 8-bit characters.
namespace gsm_width {
inline constexpr std::size_t kFactoryPassword = 10;
inline constexpr std::size_t kPagerId = 7;
inline constexpr std::size_t kSimPin = 8;
inline constexpr std::size_t kApn = 31;
inline constexpr std::size_t kApnName = 19;
inline constexpr std::size_t kApnUser = 15;
inline constexpr std::size_t kApnPassword = 15;
inline constexpr std::size_t kEmergencyEdit = 35;  // what the edit takes
inline constexpr std::size_t kEmergencyLoad = 36;  // what a stored text may hold
inline constexpr std::size_t kAckFormat = 24;
inline constexpr std::size_t kSpamString = 4;
inline constexpr std::size_t kSubheader = 6;
inline constexpr std::size_t kPort = 5;
inline constexpr std::size_t kAddress = 15;
inline constexpr std::size_t kPhoneNumber = 20;
inline constexpr std::size_t kConnectMessage = 70;
inline constexpr std::size_t kCannedAck = 32;
}  // namespace gsm_width

// How messages of one source (SMS or GPRS) are filed and alerted.
struct GsmSourceAttributes {
  int folder = 0;  // 0-based; -1: none
  std::uint8_t priority = 0;
  std::uint8_t escalating = 0;
  std::uint8_t fixAlert = 0;
  std::uint8_t vibrationInterval = 0;
  std::uint8_t alertMode = 0;
  std::uint8_t alertPattern = 0;
  std::uint8_t backlight = 0;
};

// The seven ACK leading codes with the ACK kinds each stands for and its path.
struct GsmAckCodes {
  TAckLeadCodes codes{};
  std::array<std::uint8_t, kGsmAckCodeCount> received{};
  std::array<std::uint8_t, kGsmAckCodeCount> read{};
  std::array<std::uint8_t, kGsmAckCodeCount> response{};
  std::array<std::uint8_t, kGsmAckCodeCount> path{};  // 0 SMS, 1 GPRS
};

// The page's working copy. Texts are 8-bit (code page or pager text), within their widths.
struct GsmSettings {
  // Module identity and SIM.
  std::string factoryPassword;
  std::string pagerId;
  std::string simPin;
  std::uint16_t freqBand = 0;
  std::uint16_t ackIdOption = 0;

  // GPRS log-in and server.
  std::uint16_t gprsEnable = 0;
  std::string apn;
  std::string apnName;
  std::string apnUser;
  std::string apnPassword;
  std::string gprsServerAddress;
  std::string gprsServerPort;

  // Phone numbers and SMS.
  std::string cellPhoneNumber;
  std::uint16_t cellPhoneNumberLen = 0;
  std::string smsNumber;
  std::uint16_t smsNumberLen = 0;
  std::uint16_t smsInternational = 0;
  std::uint16_t smsFormat = 0;  // 0 Text, 1 PDU

  // Factory timers.
  std::uint16_t checkSysRegTimeOut = 0;
  std::uint16_t pinCodeErrTimeOut = 0;
  std::uint16_t dialPhoneTimeOutCnt = 0;
  std::uint16_t smsTxTimeOutCnt = 0;
  std::uint16_t idleAutoTurnOffTime = 0;

  // Factory POCSAG protocol values.
  std::uint16_t uniMsgType1Disabled = 0;
  std::string subheader;
  std::string factoryAckLeadingCode;  // one character
  std::uint16_t serviceAckPath = 0;
  std::uint16_t newDtrPin = 0;

  // Emergency and ACK messages.
  std::uint16_t emergencyOption = 0;
  std::string emergencyText;  // pager text
  std::uint16_t emergencySendPath = 0;
  std::uint16_t ackWithString = 0;
  std::string ackFormat;
  std::uint16_t maxAckTimeout = 0;
  std::uint16_t dummyAckEnable = 0;
  std::uint16_t otaDummyMaxPeriod = 0;  // duration
  std::uint16_t otaDummyMinPeriod = 0;  // interval
  std::uint16_t otaDummyOutRangeCnt = 0;
  std::uint16_t otaDummyInRangeCnt = 0;
  std::uint16_t relayAutoAck = 0;
  std::uint16_t powerOffAck = 0;
  std::uint16_t onOffDutyAck = 0;
  std::uint16_t oneButtonAck = 0;
  std::uint16_t ackDelimiter = 0;  // character code; 0 for none
  std::uint16_t manualAckWindow = 0;
  std::uint16_t manualAckTimeoutSwitch = 0;
  std::uint16_t manualAckTimeoutTime = 0;

  // Second ACK server.
  std::uint16_t ackServerRedundancy = 0;
  std::string secondAckServerAddress;
  std::string secondAckServerPort;

  // Spam filter.
  std::uint16_t spamFilterEnable = 0;
  std::string spamString;

  GsmAckCodes ack;

  // Canned ACK messages.
  std::uint16_t cannedAckFunction = 0;
  std::uint16_t cannedAckPath = 0;
  std::array<std::string, kGsmCannedAckCount> cannedAck;

  // Received-message servers.
  std::string receivedServerAddress;
  std::string receivedServerPort;
  std::uint16_t signalCheckTime = 0;
  std::uint16_t serverRedundancy = 0;
  std::string secondReceivedServerAddress;
  std::string secondReceivedServerPort;
  std::uint16_t serverTotalRetry = 0;
  std::uint16_t aliveMessage = 0;
  std::uint16_t aliveInterval = 0;
  std::uint16_t messageIdType = 0;
  std::uint16_t txConnectMessage = 0;
  std::uint16_t txDisconnectMessage = 0;
  std::string connectMessage;
  std::string disconnectMessage;
  std::uint16_t connectMessageFormat = 0;
  std::uint16_t messageFormat = 0;

  // Reception periods.
  std::uint16_t inRangeFunction = 0;
  std::uint16_t inRangeInterval = 0;
  std::uint16_t inRangeDuration = 0;
  std::uint16_t outRangeEnable = 0;
  std::uint16_t outRangeInterval = 0;
  std::uint16_t outRangeDuration = 0;
  std::uint16_t outOfGprsRangeEnable = 0;
  std::uint16_t outOfGprsCounter = 0;
  std::uint16_t receiveByGprs = 0;
  std::uint16_t receiveBySms = 0;

  GsmSourceAttributes sms;
  GsmSourceAttributes gprs;
};

// A text as an edit of the page shows it: where the codeplug keeps it, and whether the edit is
// upper case, which loads the stored letters a-z as capitals. The page's edits take their
// upper-case setting from here.
struct GsmEditText {
  TStoredText stored;
  bool upperCase = false;
};
// The text of a working-copy setting; null for one the page shows by a rule of its own.
const GsmEditText* GsmTextOf(std::string GsmSettings::*setting);
// The ACK delimiter as its edit shows it: one character of the code page, none for 0.
const GsmEditText& GsmAckDelimiterText();

// Field variables -> working copy (clamped, kinds of empty codes cleared, the texts of upper-case
// edits in capitals).
GsmSettings LoadGsmSettings(const CodeplugFields& fields);
// Working copy -> field variables, sources 503 and 504 included.
void StoreGsmSettings(GsmSettings settings, CodeplugFields& fields);
// The factory timers, the ACK timer and the OTA dummy values brought into their ranges.
void ClampGsmValues(GsmSettings& settings);
// A code of two zero bytes stands for no ACK kind.
void ClearFlagsOfEmptyCodes(GsmAckCodes& ack);
// Canned ACK messages that hold a text; the others keep their slots.
std::uint16_t CountCannedAckMessages(const GsmSettings& settings);

// Wide text as 8-bit code-page text of at most maxBytes bytes.
std::string CodePageTextOf(std::u16string_view text, std::size_t maxBytes);

// Pager ID: -86 unless it holds a character other than a space; a shorter ID gets zeros in
// front up to seven characters.
int CheckGsmPagerId(std::string_view text);
std::string PadGsmPagerId(std::string_view text);

// SMS number: only a leading "+" stays.
std::string CleanSmsNumber(std::string_view text);
// Length and international flag of a cleaned number; the "+" is not counted in PDU format.
void CollectSmsNumberFlags(GsmSettings& settings);

// Empty, blank, or a control or 8-bit character before the first non-blank character.
bool IsAckFormatBlank(std::string_view text);
inline constexpr char kDefaultAckFormat[] = "#S#I#M";
inline constexpr char kDefaultEmergencyText[] = "This is K7 Emergency Message.";
inline constexpr char kDefaultFactoryAckLeadingCode[] = "@";

// Codes of the characters as two upper-case hexadecimal digits, one space between them.
std::string SubheaderHex(std::string_view subheader);

// Address texts. Groups sit at fixed positions 1-3, 5-7, 9-11 and 13-15 of an edit's text.
std::string PadIpOctets(std::string_view text);
std::string NormaliseOctet(std::string_view group);
std::string IpTextFromMask(std::string_view text);
// The text an address edit shows: the GPRS server's as stored, padded; the others with
// "255.255.255.255" for an empty text and non-numbers as "111".
std::string AddressEditText(std::string_view working, bool gprsServer);
// The edit text with every group above 255 made "255", or nothing when no group is above 255.
std::optional<std::string> ClampAddressText(std::string_view editText, bool gprsServer);
// The number at the start of a text: blanks skipped, the digits up to the next other character.
unsigned long LeadingNumber(std::string_view text);

// Port texts: shown as stored (received and ACK servers: "9000" for none); collected as the
// number without leading zeros.
std::string PortEditText(std::string_view working, bool gprsServer);
std::string PortTextFromEdit(std::string_view editText);
// -85 empty, -87 above 65535, else 1.
int CheckPortText(std::string_view editText);
// 1 for a port number 0..65535, otherwise -87.
int CheckUInt16Text(std::string_view text);

// Spin and list rules of the collect.
std::uint16_t AckTimeoutOnCollect(long value);
struct OtaDummyValues {
  long duration;
  long interval;
  long outRange;
  long inRange;
};
OtaDummyValues OtaDummyOnCollect(OtaDummyValues values);
long FactoryValueOnCollect(long value, long maximum);

// Reception periods and the retry count as list indexes: -1 when the value has no item. A list
// without a selection keeps the held value.
enum class GsmPeriodList {
  InRangeInterval,
  InRangeDuration,
  OutRangeInterval,
  OutRangeDuration,
  ServerRetry
};
int PeriodIndex(GsmPeriodList list, std::uint16_t value);
std::uint16_t PeriodValue(GsmPeriodList list, int index, std::uint16_t held);
int PeriodItemCount(GsmPeriodList list);
int PeriodFirstValue(GsmPeriodList list);

// The ACK leading codes as the edits hold them, and whether any ACK kind is ticked per row.
struct AckCodeRows {
  std::array<std::string, kGsmAckCodeCount> codes;
  std::array<bool, kGsmAckCodeCount> anyKind{};
};
struct AckCodeCheck {
  int result = 1;
  int row = -1;  // the row at fault
};
// -95 / -97 for a row in use that is not two characters or holds a space, -98 for two equal
// codes, -96 for a code that a folder uses as its lead code.
AckCodeCheck CheckLeadingCodes(const AckCodeRows& rows, const TFolderLeadCodes& folderCodes);
// The code bytes of row i as text.
std::string AckCodeText(const TAckLeadCodes& codes, int row);
void SetAckCode(TAckLeadCodes& codes, int row, std::string_view text);

// The folder lists of the page: entry k is the folder number + 1 of item k.
struct GsmFolderList {
  std::array<std::uint16_t, 32> entries{};
  int count = 0;
};
GsmFolderList BuildGsmFolderList(const TFolderEnableMask& enables);
// The folder when it is listed, else the first listed one; with no folder listed there is no
// folder (-1).
int ValidateFolder(const GsmFolderList& list, int folder);
int FolderListIndex(const GsmFolderList& list, int folder);
// The folder of a selected item; without a selection the held folder. Either validated.
int FolderFromListIndex(const GsmFolderList& list, int index, int held);
// "F3 - " followed by the prompt bytes.
std::string FolderItemText(int folder, std::span<const std::uint8_t> prompt);
// Writes the two folders into the per-source folder table at once.
void WriteSourceFolders(const GsmSettings& settings, CodeplugFields& fields);

}  // namespace k7
