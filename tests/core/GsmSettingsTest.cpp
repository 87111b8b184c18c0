// The GSM page's working copy and its rules, without widgets.

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "common/ErrorCodes.h"
#include "pages/core/GsmSettings.h"

namespace k7 {
namespace {

// Builds fields with values for most GSM page settings. The 70-character connect message is at the
// bound checked elsewhere, 0xFF as the GPRS folder means no folder, and only the SMS and GPRS
// source slots are set.
CodeplugFields SampleFields() {
  CodeplugFields f;
  SetText(f.cpbGsc_Msg_PagerID, "0001234");
  SetText(f.cpbGsc_Pin_Code, "12345678");
  SetText(f.cpbGss_GPRS_APN, "internet.example");
  SetText(f.cpbGsc_GPRS_IP_Address, "192.168.1.10");
  SetText(f.cpbGsc_GPRS_IP_PORT, "9000");
  SetText(f.GPRS_Connect_Message, std::string(70, 'c'));
  SetText(f.cpbGss_Emergency_ACK_Context, "Help");
  f.cpbGss_Max_ACK_Timeout_Timer = 120;
  f.cpbFma_OTA_Dummy_Max_Period_Timer = 60;
  f.cpbFma_OTA_Dummy_Min_Period_Timer = 5;
  f.cpbPfc_OTA_Dummy_Out_Range_Cnt = 30;
  f.cpbPfc_OTA_Dummy_In_Range_Cnt = 30;
  f.cpbGsc_Check_Sys_Reg_Time_Out = 15;
  f.Manual_ACK_Timeout_Time = 7;
  f.cpwFma_Customer_ACK_Leading_Code = {'A', 'B', 'C', 'D'};
  f.cpbFma_Customer_ACK_Mode_Selete_b0 = {1, 1, 0, 0, 0, 0, 0};
  f.cpbFma_Customer_ACK_Mode_Selete_b3 = {1, 0, 0, 0, 0, 0, 1};
  SetText(f.GSM_CAN_Message_Content[0], "Yes");
  SetText(f.GSM_CAN_Message_Content[2], "No");
  f.GSM_SMS_Spam_Parser_Leading_String = {'S', 'P', 'A', 'M'};
  f.cpbPsd_Fma_Msg_Info_Tbl_folder[kSmsSource] = 3;
  f.cpbPsd_Fma_Msg_Info_Tbl_folder[kGprsSource] = 0xFF;
  f.priority[kSmsSource] = 1;
  f.alertPattern[kGprsSource] = 17;
  return f;
}

TEST(GsmSettings, LoadThenStoreGivesTheFieldsBack) {
  const CodeplugFields original = SampleFields();
  const GsmSettings s = LoadGsmSettings(original);
  EXPECT_EQ(s.pagerId, "0001234");
  // A nonzero manual ACK time of 7 loads with its switch on.
  EXPECT_EQ(s.manualAckTimeoutSwitch, 1);
  EXPECT_EQ(s.sms.folder, 3);
  // A folder of 0xFF loads as -1 and is stored back as 0xFF.
  EXPECT_EQ(s.gprs.folder, -1);
  EXPECT_EQ(s.spamString, "SPAM");

  CodeplugFields stored;
  StoreGsmSettings(s, stored);
  EXPECT_EQ(stored.cpbGsc_Msg_PagerID, original.cpbGsc_Msg_PagerID);
  EXPECT_EQ(stored.cpbGss_GPRS_APN, original.cpbGss_GPRS_APN);
  EXPECT_EQ(stored.cpbGsc_GPRS_IP_Address, original.cpbGsc_GPRS_IP_Address);
  EXPECT_EQ(stored.GPRS_Connect_Message, original.GPRS_Connect_Message);
  EXPECT_EQ(stored.cpbGss_Emergency_ACK_Context, original.cpbGss_Emergency_ACK_Context);
  EXPECT_EQ(stored.Manual_ACK_Timeout_Time, 7);
  EXPECT_EQ(stored.cpwFma_Customer_ACK_Leading_Code, original.cpwFma_Customer_ACK_Leading_Code);
  EXPECT_EQ(stored.cpbFma_Customer_ACK_Mode_Selete_b0, original.cpbFma_Customer_ACK_Mode_Selete_b0);
  EXPECT_EQ(stored.GSM_CAN_Message_Content, original.GSM_CAN_Message_Content);
  // The count is derived from the two non-empty messages in slots 0 and 2, not copied.
  EXPECT_EQ(stored.cpbZel_GSM_CAN_Message_Count, 2);
  EXPECT_EQ(stored.GSM_SMS_Spam_Parser_Leading_String, original.GSM_SMS_Spam_Parser_Leading_String);
  EXPECT_EQ(stored.cpbPsd_Fma_Msg_Info_Tbl_folder[kSmsSource], 3);
  EXPECT_EQ(stored.cpbPsd_Fma_Msg_Info_Tbl_folder[kGprsSource], 0xFF);
  EXPECT_EQ(stored.priority[kSmsSource], 1);
  EXPECT_EQ(stored.alertPattern[kGprsSource], 17);
}

// The slots next to the two sources carry marker values that a store must not overwrite.
TEST(GsmSettings, StoreTouchesNoOtherSource) {
  CodeplugFields f = SampleFields();
  f.priority[kSmsSource - 1] = 9;
  f.cpbPsd_Fma_Msg_Info_Tbl_folder[kGprsSource + 1] = 7;
  StoreGsmSettings(LoadGsmSettings(f), f);
  EXPECT_EQ(f.priority[kSmsSource - 1], 9);
  EXPECT_EQ(f.cpbPsd_Fma_Msg_Info_Tbl_folder[kGprsSource + 1], 7);
}

// With the switch off, the time is stored as 0; a zero time loads with the switch off, so the two
// always agree.
TEST(GsmSettings, ManualAckTimeoutIsStoredOnlyWithItsSwitch) {
  GsmSettings s = LoadGsmSettings(SampleFields());
  s.manualAckTimeoutSwitch = 0;
  CodeplugFields f;
  StoreGsmSettings(s, f);
  EXPECT_EQ(f.Manual_ACK_Timeout_Time, 0);
  CodeplugFields zero;
  EXPECT_EQ(LoadGsmSettings(zero).manualAckTimeoutSwitch, 0);
}

// Zero OTA periods fall back to 60 and 5, the zero counts are raised to 1, and the ACK time-out is
// raised to its minimum of 30.
TEST(GsmSettings, AllZeroValuesLoadInTheirRanges) {
  const GsmSettings s = LoadGsmSettings(CodeplugFields{});
  EXPECT_EQ(s.otaDummyMaxPeriod, 60);
  EXPECT_EQ(s.otaDummyMinPeriod, 5);
  EXPECT_EQ(s.otaDummyOutRangeCnt, 1);
  EXPECT_EQ(s.otaDummyInRangeCnt, 1);
  EXPECT_EQ(s.maxAckTimeout, 30);
}

struct ClampCase {
  std::uint16_t GsmSettings::*member;
  std::uint16_t value;
  std::uint16_t expected;
};

// The cases show the ranges: 0 to 255 for the registration time-out, at most 15 for the four-bit
// values, 30 to 200 for the ACK time-out, 1 to 255 for the OTA counts and at most 1440 for the OTA
// maximum period.
TEST(GsmSettings, ClampBringsEveryValueIntoItsRange) {
  const ClampCase cases[] = {
      {&GsmSettings::checkSysRegTimeOut, 300, 255}, {&GsmSettings::checkSysRegTimeOut, 0, 0},
      {&GsmSettings::pinCodeErrTimeOut, 16, 15},    {&GsmSettings::dialPhoneTimeOutCnt, 99, 15},
      {&GsmSettings::smsTxTimeOutCnt, 16, 15},      {&GsmSettings::idleAutoTurnOffTime, 16, 15},
      {&GsmSettings::maxAckTimeout, 250, 200},      {&GsmSettings::maxAckTimeout, 10, 30},
      {&GsmSettings::otaDummyInRangeCnt, 0, 1},     {&GsmSettings::otaDummyInRangeCnt, 256, 255},
      {&GsmSettings::otaDummyOutRangeCnt, 0, 1},    {&GsmSettings::otaDummyMaxPeriod, 2000, 1440},
  };
  for (const ClampCase& c : cases) {
    GsmSettings s = LoadGsmSettings(SampleFields());
    s.*c.member = c.value;
    ClampGsmValues(s);
    EXPECT_EQ(s.*c.member, c.expected) << c.value;
  }
}

// An interval equal to the duration counts as not below it, so both return to 60 and 5 rather than
// one being adjusted.
TEST(GsmSettings, OtaIntervalNotBelowDurationResetsBoth) {
  GsmSettings s = LoadGsmSettings(SampleFields());
  s.otaDummyMaxPeriod = 10;
  s.otaDummyMinPeriod = 10;
  ClampGsmValues(s);
  EXPECT_EQ(s.otaDummyMaxPeriod, 60);
  EXPECT_EQ(s.otaDummyMinPeriod, 5);
}

// Rows whose code is empty lose their received and response flags even though b0 and b2 are all
// ones, while the path flag of row 6 is kept.
TEST(GsmSettings, KindsOfEmptyCodesAreClearedButPathStays) {
  CodeplugFields f = SampleFields();
  f.cpwFma_Customer_ACK_Leading_Code = {};
  f.cpbFma_Customer_ACK_Mode_Selete_b0 = {1, 1, 1, 1, 1, 1, 1};
  f.cpbFma_Customer_ACK_Mode_Selete_b2 = {1, 1, 1, 1, 1, 1, 1};
  const GsmSettings s = LoadGsmSettings(f);
  for (int i = 0; i < kGsmAckCodeCount; ++i) {
    EXPECT_EQ(s.ack.received[i], 0);
    EXPECT_EQ(s.ack.response[i], 0);
  }
  EXPECT_EQ(s.ack.path[6], 1);
}

// The count is the number of non-empty messages, here all but the two cleared. Empty slot 1 stays
// empty instead of being filled by a later message.
TEST(GsmSettings, CannedAckCountSkipsEmptyMessagesThatKeepTheirSlots) {
  GsmSettings s;
  for (int i = 0; i < kGsmCannedAckCount; ++i) s.cannedAck[i] = "m" + std::to_string(i);
  s.cannedAck[1].clear();
  s.cannedAck[4].clear();
  CodeplugFields f;
  StoreGsmSettings(s, f);
  EXPECT_EQ(f.cpbZel_GSM_CAN_Message_Count, 8);
  EXPECT_EQ(TextOf(f.GSM_CAN_Message_Content[2]), "m2");
  EXPECT_EQ(TextOf(f.GSM_CAN_Message_Content[1]), "");
}

// Connect and disconnect texts are cut to 70 characters and the pager ID to 8. In the code-page
// conversion, é becomes byte 0xE9 and the limit of 4 drops the fifth character.
TEST(GsmSettings, TextsAreBoundedByTheirFields) {
  GsmSettings s;
  s.connectMessage = std::string(100, 'x');
  s.disconnectMessage = std::string(71, 'y');
  s.pagerId = std::string(12, '1');
  CodeplugFields f;
  StoreGsmSettings(s, f);
  EXPECT_EQ(TextOf(f.GPRS_Connect_Message).size(), 70u);
  EXPECT_EQ(TextOf(f.GPRS_Connect_Disconnect_Message).size(), 70u);
  EXPECT_EQ(TextOf(f.cpbGsc_Msg_PagerID).size(), 8u);
  EXPECT_EQ(CodePageTextOf(u"\u00e9t\u00e9 \u4e2d", 4), "\xe9t\xe9 ");
}

// The module's password, the SIM PIN and the phone numbers have upper-case edits: a load takes
// their stored letters a-z as capitals, so a store gives them so whether or not the page was
// shown; every other byte and every other text stays.
TEST(GsmSettings, TextsOfUpperCaseEditsLoadInCapitals) {
  // Each setting is paired with whether its edit takes upper case.
  const std::pair<std::string GsmSettings::*, bool> cases[] = {
      {&GsmSettings::factoryPassword, true}, {&GsmSettings::pagerId, false},
      {&GsmSettings::simPin, true},          {&GsmSettings::apn, false},
      {&GsmSettings::apnPassword, false},    {&GsmSettings::cellPhoneNumber, true},
      {&GsmSettings::smsNumber, true},       {&GsmSettings::gprsServerPort, false},
      {&GsmSettings::ackFormat, false},
  };
  // Only a and z are letters a-z here, so the digit, the space and 0xE9 must pass unchanged
  // through the upper-case rule.
  const std::string stored = "a9 z\xE9";
  CodeplugFields f;
  // Writes the same bytes through each text's own stored accessor, so every case starts from
  // identical field contents.
  for (const auto& c : cases) GsmTextOf(c.first)->stored.store(f, stored);
  GsmAckDelimiterText().stored.store(f, "q");
  const GsmSettings s = LoadGsmSettings(f);
  CodeplugFields stores;
  StoreGsmSettings(s, stores);
  for (auto [setting, upperCase] : cases) {
    const GsmEditText& text = *GsmTextOf(setting);
    EXPECT_EQ(text.upperCase, upperCase);
    const std::string held = upperCase ? "A9 Z\xE9" : stored;
    EXPECT_EQ(s.*setting, held);
    EXPECT_EQ(text.stored.load(stores), held);
  }
  EXPECT_TRUE(GsmAckDelimiterText().upperCase);
  EXPECT_EQ(s.ackDelimiter, 'Q');
  EXPECT_EQ(stores.GSM_ACK_Delimiter, 'Q');

  // A non-ASCII delimiter is not changed by the upper-case rule.
  f.GSM_ACK_Delimiter = 0xE9;
  EXPECT_EQ(LoadGsmSettings(f).ackDelimiter, 0xE9);
  EXPECT_EQ(GsmTextOf(&GsmSettings::spamString), nullptr) << "shown by a rule of its own";
}

// Blanks alone count as empty. Padding adds leading zeros to seven characters and keeps inner
// spaces, so " 12" becomes "0000 12".
TEST(GsmSettings, PagerIdRules) {
  EXPECT_EQ(CheckGsmPagerId("7"), kOk);
  EXPECT_EQ(CheckGsmPagerId("       "), kErrGsmPagerIdEmpty);
  EXPECT_EQ(CheckGsmPagerId(""), kErrGsmPagerIdEmpty);
  EXPECT_EQ(PadGsmPagerId("7"), "0000007");
  EXPECT_EQ(PadGsmPagerId(" 12"), "0000 12");
  EXPECT_EQ(PadGsmPagerId("1234567"), "1234567");
}

// Every plus except a leading one is removed. The stored length drops the plus for format 1 (3
// digits) but counts it for format 0 (4), and the leading plus sets international in both.
TEST(GsmSettings, SmsNumberKeepsOnlyALeadingPlus) {
  EXPECT_EQ(CleanSmsNumber("++49+1"), "+491");
  EXPECT_EQ(CleanSmsNumber("49+1"), "491");
  struct Case {
    std::uint16_t format;
    std::uint16_t length;
  };
  for (const Case c : {Case{1, 3}, Case{0, 4}}) {
    GsmSettings s;
    s.smsFormat = c.format;
    s.smsNumber = CleanSmsNumber("++49+1");
    CollectSmsNumberFlags(s);
    EXPECT_EQ(s.smsInternational, 1);
    EXPECT_EQ(s.smsNumberLen, c.length);
  }
}

// Text after a control byte or 0xE9 does not count, so " \x01#S" and "\xe9#S" are blank while "
// #S\x01" is not.
TEST(GsmSettings, AckFormatBlankness) {
  EXPECT_TRUE(IsAckFormatBlank(""));
  EXPECT_TRUE(IsAckFormatBlank("   "));
  EXPECT_TRUE(IsAckFormatBlank(" \x01#S"));
  EXPECT_TRUE(IsAckFormatBlank("\xe9#S"));
  EXPECT_FALSE(IsAckFormatBlank(" #S\x01"));
}

// Each code becomes two upper-case hex digits with spaces between, so six codes take 6 × 2 + 5 =
// 17 characters.
TEST(GsmSettings, SubheaderHexHoldsSixCodesInSeventeenCharacters) {
  EXPECT_EQ(SubheaderHex("AB"), "41 42");
  EXPECT_EQ(SubheaderHex("\xff"
                         "AAAAA"),
            "FF 41 41 41 41 41");
  EXPECT_EQ(SubheaderHex("ABCDEF").size(), 17u);
  EXPECT_EQ(SubheaderHex(""), "");
}

struct TextCase {
  const char* in;
  const char* out;
};

// The first four groups are padded to three digits, extra groups are dropped, and missing groups
// stay empty between dots.
TEST(GsmAddressTexts, PadIpOctets) {
  const TextCase cases[] = {{"192.168.1.10", "192.168.001.010"},
                            {"", "..."},
                            {"1.2.3.4", "001.002.003.004"},
                            {"1.2.3.4.5", "001.002.003.004"},
                            {"1.2", "001.002.."}};
  for (const TextCase& c : cases) EXPECT_EQ(PadIpOctets(c.in), c.out) << c.in;
}

TEST(GsmAddressTexts, ShownTexts) {
  EXPECT_EQ(AddressEditText("192.168.1.10", true), "192.168.001.010");
  EXPECT_EQ(AddressEditText("", true), "...");
  EXPECT_EQ(AddressEditText("", false), "255.255.255.255");
  EXPECT_EQ(AddressEditText("1.a.3.4", false), "001.111.003.004");
}

// Leading zeros and blanks are stripped and an empty group becomes 0. No clamping happens here, so
// 300 stays.
TEST(GsmAddressTexts, MaskTextToWorkingText) {
  const TextCase cases[] = {{"192.168.001.010", "192.168.1.10"},
                            {"1  .2  .  3.   ", "1.2.3.0"},
                            {"", "0.0.0.0"},
                            {"300.001.002.003", "300.1.2.3"}};
  for (const TextCase& c : cases) EXPECT_EQ(IpTextFromMask(c.in), c.out) << c.in;
}

// nullopt means no group changed.
TEST(GsmAddressTexts, GroupsAboveTwoHundredFiftyFiveBecomeTwoHundredFiftyFive) {
  EXPECT_EQ(ClampAddressText("300.001.002.999", true), "255.001.002.255");
  EXPECT_EQ(ClampAddressText("192.168.001.010", true), std::nullopt);
  // Received and ACK servers: a blank is no digit, such a group counts as 111.
  EXPECT_EQ(ClampAddressText("300.1  .002.003", false), "255.111.002.003");
  EXPECT_EQ(ClampAddressText("1  .002.003.004", false), std::nullopt);
  // With true, a group with blanks keeps them as written.
  EXPECT_EQ(ClampAddressText("999.1  .002.003", true), "255.1  .002.003");
}

// With true an empty port stays empty, and with false it becomes 9000. An empty edit is stored as
// "0", and CheckPortText reports an empty port with its own error, unlike CheckUInt16Text.
TEST(GsmAddressTexts, Ports) {
  EXPECT_EQ(PortEditText("", true), "");
  EXPECT_EQ(PortEditText("", false), "9000");
  EXPECT_EQ(PortEditText("80", false), "80");
  EXPECT_EQ(PortTextFromEdit("09000"), "9000");
  EXPECT_EQ(PortTextFromEdit(""), "0");
  EXPECT_EQ(CheckPortText(""), kErrGsmPortEmpty);
  EXPECT_EQ(CheckPortText("65535"), kOk);
  EXPECT_EQ(CheckPortText("65536"), kErrPortNumberRange);
  EXPECT_EQ(CheckPortText("99999"), kErrPortNumberRange);
}

// The whole text must be an unsigned number from 0 to 65535; empty text, a sign, trailing letters
// and digits that overflow are all range errors.
TEST(GsmAddressTexts, PortNumbers) {
  const std::vector<std::pair<std::string, int>> cases = {
      {"0", kOk},
      {"65535", kOk},
      {"65536", kErrPortNumberRange},
      {"", kErrPortNumberRange},
      {"-1", kErrPortNumberRange},
      {"12a", kErrPortNumberRange},
      {"99999999999999999999999", kErrPortNumberRange}};
  for (const auto& [text, result] : cases) EXPECT_EQ(CheckUInt16Text(text), result) << text;
}

TEST(GsmCollectRules, SpinsOutsideTheirRangesAreReset) {
  // Unlike ClampGsmValues, which moves 250 to 200, this rule puts any value outside 30 to 200 back
  // to 30.
  EXPECT_EQ(AckTimeoutOnCollect(250), 30);
  EXPECT_EQ(AckTimeoutOnCollect(29), 30);
  EXPECT_EQ(AckTimeoutOnCollect(200), 200);
  // Fields in order are duration, interval, out-range count and in-range count. The out-of-range
  // count 256 is reset to 1 rather than clamped to 255.
  const OtaDummyValues v = OtaDummyOnCollect({2000, 0, 256, 30});
  // Both become 1, so the interval is not below the duration: both take their defaults.
  EXPECT_EQ(v.duration, 60);
  EXPECT_EQ(v.interval, 5);
  EXPECT_EQ(v.outRange, 1);
  EXPECT_EQ(v.inRange, 30);
  const OtaDummyValues same = OtaDummyOnCollect({10, 10, 30, 30});
  EXPECT_EQ(same.duration, 60);
  EXPECT_EQ(same.interval, 5);
  // Clamps to 0 through the given maximum: 300 becomes 255 and -4 becomes 0.
  EXPECT_EQ(FactoryValueOnCollect(300, 255), 255);
  EXPECT_EQ(FactoryValueOnCollect(-4, 15), 0);
}

TEST(GsmCollectRules, PeriodLists) {
  struct Case {
    GsmPeriodList list;
    std::uint16_t value;
    int index;
  };
  // For InRangeInterval, a value v from 1 to 120 sits at index v - 1, and values outside the list
  // give -1. OutRangeInterval is not in value order: 1 sits at index 2 and 3 at index 0.
  const Case cases[] = {
      {GsmPeriodList::InRangeInterval, 1, 0},     {GsmPeriodList::InRangeInterval, 120, 119},
      {GsmPeriodList::InRangeInterval, 121, -1},  {GsmPeriodList::InRangeInterval, 0, -1},
      {GsmPeriodList::InRangeDuration, 250, 249}, {GsmPeriodList::OutRangeInterval, 1, 2},
      {GsmPeriodList::OutRangeInterval, 3, 0},    {GsmPeriodList::OutRangeDuration, 0, 12},
      {GsmPeriodList::OutRangeDuration, 251, -1}, {GsmPeriodList::ServerRetry, 255, 255},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PeriodIndex(c.list, c.value), c.index) << c.value;
  }
  EXPECT_EQ(PeriodValue(GsmPeriodList::OutRangeInterval, 2, 1), 5);
  EXPECT_EQ(PeriodValue(GsmPeriodList::InRangeDuration, 0, 9), 1);
  // No selection keeps the held value.
  EXPECT_EQ(PeriodValue(GsmPeriodList::InRangeInterval, -1, 127), 127);
  // The out-of-range duration list holds 248 items.
  EXPECT_EQ(PeriodItemCount(GsmPeriodList::OutRangeDuration), 248);
}

TEST(GsmAckCodes, CodesAsText) {
  // Each row owns two bytes, so row 2 writes bytes 4 and 5. A one-letter code leaves its second
  // byte zero and a longer text is cut to two.
  TAckLeadCodes codes{};
  SetAckCode(codes, 2, "X");
  SetAckCode(codes, 3, "abc");
  EXPECT_EQ(codes[4], 'X');
  EXPECT_EQ(codes[5], 0);
  EXPECT_EQ(AckCodeText(codes, 2), "X");
  EXPECT_EQ(AckCodeText(codes, 3), "ab");
  EXPECT_EQ(AckCodeText(codes, 0), "");
}

TEST(GsmAckCodes, Checks) {
  TFolderLeadCodes folders;
  // 0x80 in every byte means no folder starts with a lead code.
  folders.fill(0x80);
  folders[4] = 'F';  // folder 3
  folders[5] = '3';
  // Folder 4 has no lead code: its first byte has bit 7 set, whatever follows.
  folders[7] = 'Q';
  struct Case {
    const char* name;
    std::array<std::string, 7> codes;
    std::array<bool, 7> kinds;
    int result;
    int row;
  };
  // A one-letter code fails only when the row is in use, while duplicates fail whatever the kinds.
  // Matching is case-sensitive. "\x80Q" matches folder 4's bytes but gives no clash because that
  // folder has no code. The length error on row 2 is reported before the duplicate on row 1.
  const Case cases[] = {
      {"one character in use", {"A"}, {true}, kErrAckLeadLength, 0},
      {"one character unused", {"A"}, {false}, kOk, -1},
      {"space in use", {"", "A "}, {false, true}, kErrAckLeadSpace, 1},
      {"duplicate unused", {"", "AB", "", "AB"}, {}, kErrAckLeadDuplicate, 1},
      {"case differs", {"ab", "AB"}, {true, true}, kOk, -1},
      {"folder clash", {"", "", "F3"}, {}, kErrAckLeadFolderClash, 2},
      {"folder without a code", {"\x80Q"}, {}, kOk, -1},
      {"length before duplicates", {"AB", "AB", "C"}, {false, false, true}, kErrAckLeadLength, 2},
  };
  for (const Case& c : cases) {
    AckCodeRows rows;
    rows.codes = c.codes;
    rows.anyKind = c.kinds;
    const AckCodeCheck check = CheckLeadingCodes(rows, folders);
    EXPECT_EQ(check.result, c.result) << c.name;
    EXPECT_EQ(check.row, c.row) << c.name;
  }
}

TEST(GsmFolderLists, ListTableAndValidation) {
  const GsmFolderList list = BuildGsmFolderList({0x0A, 0x00, 0x00, 0x80});  // 2, 4, 32
  // Entries hold 1-based numbers while folder values are 0-based. entries[1] is 4, so list index 1
  // gives folder 3. An unlisted folder maps to index 0, and with no selection an unlisted held
  // folder becomes the first listed folder, 1.
  ASSERT_EQ(list.count, 3);
  EXPECT_EQ(list.entries[0], 2);
  EXPECT_EQ(list.entries[2], 32);
  EXPECT_EQ(list.entries[3], 0);
  EXPECT_EQ(ValidateFolder(list, 3), 3);
  EXPECT_EQ(ValidateFolder(list, 0), 1);
  EXPECT_EQ(ValidateFolder(list, -1), 1);
  EXPECT_EQ(FolderListIndex(list, 31), 2);
  EXPECT_EQ(FolderListIndex(list, 5), 0);
  EXPECT_EQ(FolderFromListIndex(list, 1, 0), 3);
  EXPECT_EQ(FolderFromListIndex(list, -1, 31), 31);
  EXPECT_EQ(FolderFromListIndex(list, -1, 7), 1);
}

// With no folder enabled, validation and lookup give -1, so the source is stored as no folder.
TEST(GsmFolderLists, NoEnabledFolderMeansNoFolder) {
  const GsmFolderList none = BuildGsmFolderList({});
  EXPECT_EQ(none.count, 0);
  EXPECT_EQ(ValidateFolder(none, 6), -1);
  EXPECT_EQ(FolderFromListIndex(none, -1, 6), -1);
}

TEST(GsmFolderLists, ItemTextsAndSourceFolders) {
  const std::uint8_t prompt[] = {'I', 'n', 0xE9, 0, 'x'};
  // Index 2 is shown as F3, and the prompt stops at its zero byte, so the trailing 'x' is dropped.
  EXPECT_EQ(FolderItemText(2, prompt), "F3 - In\xe9");
  GsmSettings s;
  s.sms.folder = 4;
  s.gprs.folder = -1;
  CodeplugFields f;
  // A folder of -1 is written as 0xFF.
  WriteSourceFolders(s, f);
  EXPECT_EQ(f.cpbPsd_Fma_Msg_Info_Tbl_folder[kSmsSource], 4);
  EXPECT_EQ(f.cpbPsd_Fma_Msg_Info_Tbl_folder[kGprsSource], 0xFF);
}

}  // namespace
}  // namespace k7
