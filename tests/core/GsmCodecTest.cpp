// The GSM/GPRS fields: the SMS number's "+", the texts' bounds, rebuilt and merged bit bytes,
// constants, and that decode then encode keeps the image within these fields only.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <random>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "codeplug/AddressMap.h"
#include "codeplug/FieldTypes.h"
#include "codeplug/GsmCodec.h"
#include "common/ErrorCodes.h"
#include "fixtures/CodeplugFixtures.h"

namespace k7 {
namespace {

using test::FixtureKind;
using test::MakeFixture;
using namespace std::string_view_literals;

// Half-open byte interval of image offsets, as tested by InRanges.
struct Range {
  std::size_t begin;
  std::size_t end;  // one past the last byte
};

// Every byte that the GSM encoder may write.
const std::vector<Range> kGsmBytes = {{0x17E8, 0x17ED}, {0x1904, 0x1906}, {0x1907, 0x191C},
                                      {0x7D08, 0x819E}, {0x819F, 0x81D5}, {0x81D6, 0x81DB},
                                      {0x81DC, 0x81F7}, {0xFF58, 0xFF5F}};

// The bytes that come back unchanged from any image: kept values, byte runs, bit bytes whose
// bits all have a variable or are kept. Texts, the SMS number, the count and constants differ.
const std::vector<Range> kKeptBytes = {
    {0x17E9, 0x17ED}, {0x1904, 0x1906}, {0x1907, 0x191C}, {0x7D08, 0x7D1F}, {0x7D73, 0x7D9E},
    {0x7DB2, 0x7F4E}, {0x7F4F, 0x8125}, {0x818D, 0x81A5}, {0x81BD, 0x81BF}, {0x81C0, 0x81CE},
    {0x81D6, 0x81DB}, {0x81DC, 0x81F7}, {0xFF58, 0xFF59}, {0xFF5B, 0xFF5C}, {0xFF5E, 0xFF5F}};

// Scans the whole list and returns true as soon as any half-open range holds the offset; an empty
// list gives false.
bool InRanges(const std::vector<Range>& ranges, std::size_t offset) {
  return std::any_of(ranges.begin(), ranges.end(),
                     [&](const Range& r) { return offset >= r.begin && offset < r.end; });
}

// Each test starts from the GSM fixture image with the address map and block directory loaded, so
// the codec calls can find their blocks. The ASSERTs in SetUp stop a test whose setup failed
// instead of letting it run on an empty map.
class GsmCodecTest : public ::testing::Test {
 protected:
  void SetUp() override {
    image() = MakeFixture(FixtureKind::Gsm);
    ASSERT_EQ(LoadAddressMap(image()[1], cp.map), kOk);
    ASSERT_EQ(LoadBlockDirectory(image(), cp.map, cp.fields.blocks), kOk);
  }

  // Both accessors point into the one Codeplug, so raw bytes written through image() and variables
  // set through gsm() are what the codec calls read.
  ImageBytes& image() { return cp.image.bytes; }
  GsmFields& gsm() { return cp.fields; }

  // Runs the grouped step and then the GSM-block step. Each reads different fields, so a decode
  // needs both steps to fill every GSM variable.
  void Decode() {
    DecodeGsmGroupedFields(cp);
    DecodeGsmBlockFields(cp);
  }
  // Copies bytes without checking the end, so callers must keep offset plus size within the image.
  void Put(std::size_t offset, std::string_view bytes) {
    std::copy(bytes.begin(), bytes.end(), image().begin() + static_cast<std::ptrdiff_t>(offset));
  }
  std::string Bytes(std::size_t offset, std::size_t n) {
    return std::string(image().begin() + static_cast<std::ptrdiff_t>(offset),
                       image().begin() + static_cast<std::ptrdiff_t>(offset + n));
  }
  // A fixed seed gives the same image on every run, so a failing offset can be reproduced; each
  // byte keeps only the low 8 bits of a draw.
  void Randomise(std::uint32_t seed) {
    std::mt19937 random(seed);
    for (auto& byte : image()) byte = static_cast<std::uint8_t>(random());
  }

  Codeplug cp;
};

// The SMS number is 20 bytes, so 0x7D9E + 20 = 0x7DB2 makes the time-out count byte the first byte
// after it. Tests that watch that byte can see whether a write stopped at the field's end.
constexpr std::size_t kSmsLen = 0x7D9D;
constexpr std::size_t kSmsNumber = 0x7D9E;
constexpr std::size_t kGssFlags = 0x7D12;
constexpr std::size_t kTimeOutCnt = 0x7DB2;

// Cuts or zero-fills the text to exactly n bytes, which is how a fixed-width field looks in the
// image.
std::string Padded(std::string_view text, std::size_t n) {
  std::string out(text);
  out.resize(n, '\0');
  return out;
}

TEST_F(GsmCodecTest, SmsNumberGainsAndDropsItsPlusOnlyInInternationalPdu) {
  struct Case {
    const char* name;
    std::uint8_t flags;  // bit 1 PDU, bit 2 international
    std::string stored;
    std::uint8_t length;
    std::string decoded;
    std::string encoded;
  };
  // The plus is added on decode only when flags 0x06 select both PDU and international, and
  // removed again on encode. It takes one of the 20 places, so a stored 20-digit number decodes as
  // + and 19 digits. With a length of 4, only 0170 is written back and the rest of the field
  // becomes zero.
  const std::vector<Case> cases = {
      {"PDU international", 0x06, "491701234", 9, "+491701234", "491701234"},
      {"text international keeps its +", 0x04, "+49170", 6, "+49170", "+49170"},
      {"PDU national", 0x02, "0170123", 7, "0170123", "0170123"},
      {"PDU international loses the 20th digit", 0x06, "12345678901234567890", 20,
       "+1234567890123456789", "1234567890123456789"},
      {"only the counted digits go back", 0x00, "0170999", 4, "0170999", "0170"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    image()[kGssFlags] = c.flags;
    image()[kSmsLen] = c.length;
    Put(kSmsNumber, Padded(c.stored, 20));
    // A known value in the byte after the number shows that encoding neither spills into it nor
    // leaves it cleared.
    image()[kTimeOutCnt] = 0x35;
    Decode();
    EXPECT_EQ(TextOf(gsm().cpbGss_SMS_Phone_Number), c.decoded);
    EncodeGsmFields(cp);
    EXPECT_EQ(Bytes(kSmsNumber, 20), Padded(c.encoded, 20));
    EXPECT_EQ(image()[kTimeOutCnt], 0x35);  // cleared with the number, then rebuilt
  }
}

// Variables are set directly, without a decode. The 20 nines show that the whole field is
// rewritten, with zeros after the four digits. Format 1 and international 1 rebuild the flags byte
// as 0x06, bits 1 and 2.
TEST_F(GsmCodecTest, PageNumberWithPlusIsStoredWithoutIt) {
  gsm().cpbGsc_SMS_Format = 1;
  gsm().cpfGss_SMS_International = 1;
  SetText(gsm().cpbGss_SMS_Phone_Number, "+4912");
  gsm().cpbGss_SMS_Phone_Number_Len = 4;
  Put(kSmsNumber, std::string(20, '9'));
  EncodeGsmFields(cp);
  EXPECT_EQ(Bytes(kSmsNumber, 20), Padded("4912", 20));
  EXPECT_EQ(image()[kGssFlags], 0x06);
}

// A count of 0xFF is far above the 20-byte field. Each flag setting must still write at most 20
// bytes and leave the following byte as it was.
TEST_F(GsmCodecTest, SmsLengthAboveTheFieldWritesNoMoreThanTheField) {
  for (const std::uint8_t flags : {0x00, 0x06}) {
    SCOPED_TRACE(flags);
    image()[kGssFlags] = flags;
    image()[kSmsLen] = 0xFF;
    Put(kSmsNumber, "12345678901234567890");
    image()[kTimeOutCnt] = 0x21;
    Decode();
    EncodeGsmFields(cp);
    const std::string expected =
        flags ? std::string("1234567890123456789") + '\0' : "12345678901234567890";
    EXPECT_EQ(Bytes(kSmsNumber, 20), expected);
    EXPECT_EQ(image()[kTimeOutCnt], 0x21);
    EXPECT_EQ(image()[kSmsLen], 0xFF);  // the count itself is kept
  }
}

// Of the seven bytes, 0xFF59, 0xFF5A, 0xFF5C and 0xFF5D are overwritten on every encode, while
// 0xFF58, 0xFF5B and 0xFF5E come back as they were decoded.
TEST_F(GsmCodecTest, ConstantsAfterEveryEncode) {
  Put(0xFF58, "\x81\xAA\xBB\xCC\xDD\xEE\x5E");
  Decode();
  EncodeGsmFields(cp);
  EXPECT_EQ(Bytes(0xFF58, 7), std::string("\x81\xF8\x01\xCC\xF7\x01\x5E", 7));

  // Zeroed variables over a zeroed image show that the same bytes are written even without a
  // decode, and that 0xFF5B follows its zero variable.
  gsm() = GsmFields{};
  Put(0xFF59, std::string(5, '\0'));
  EncodeGsmFields(cp);
  EXPECT_EQ(Bytes(0xFF59, 5), std::string("\xF8\x01\x00\xF7\x01", 5));
}

// The field spans 104 bytes, 0x8125 to 0x818C, but decode keeps 36 characters, so re-encoding a
// 40-character text writes 36 and zero-fills the rest.
TEST_F(GsmCodecTest, EmergencyTextDecodesAtMost36Characters) {
  const std::string forty = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZabcd";
  Put(0x8125, forty);
  Decode();
  EXPECT_EQ(TextOf(gsm().cpbGss_Emergency_ACK_Context), forty.substr(0, 36));
  EncodeGsmFields(cp);
  EXPECT_EQ(Bytes(0x8125, 104), Padded(forty.substr(0, 36), 104));

  // A full variable fills 103 bytes; the field's last byte stays the closing zero.
  gsm().cpbGss_Emergency_ACK_Context.fill('x');
  // 0x818D is the first byte after the 104-byte field. Fixing both variables gives a known
  // expected value of 5 there, which shows a full text stays inside its field.
  gsm().GPRSReceiveAliveMessage = 0;
  gsm().GPRS_Received_Alive_Message_Interval = 5;
  EncodeGsmFields(cp);
  EXPECT_EQ(Bytes(0x8125, 103), std::string(103, 'x'));
  EXPECT_EQ(image()[0x818C], 0);
  EXPECT_EQ(image()[0x818D], 5);
}

TEST_F(GsmCodecTest, TextsStopAtTheirWidthAndClearTheirRest) {
  using Field = std::function<std::span<std::uint8_t>(GsmFields&)>;
  struct Case {
    const char* name;
    std::size_t offset;
    std::size_t width;
    Field field;
  };
  const std::vector<Case> cases = {
      {"APN", 0x7D1F, 32, [](GsmFields& f) { return std::span<std::uint8_t>(f.cpbGss_GPRS_APN); }},
      {"APN name", 0x7D3F, 20,
       [](GsmFields& f) { return std::span<std::uint8_t>(f.cpbGss_GPRS_Name); }},
      {"user name", 0x7D53, 16,
       [](GsmFields& f) { return std::span<std::uint8_t>(f.cpbGss_GPRS_Username); }},
      {"password", 0x7D63, 16,
       [](GsmFields& f) { return std::span<std::uint8_t>(f.cpbGss_GPRS_Password); }},
      {"ACK format", 0x81A5, 24,
       [](GsmFields& f) { return std::span<std::uint8_t>(f.cpbGss_GSM_ACK_Format); }},
  };
  // Each text fills its field without a zero; the byte after it belongs to the next field.
  char letter = 'a';
  for (const Case& c : cases) Put(c.offset, std::string(c.width, letter++));
  // These are the first bytes after the password (0x7D63 + 16) and after the ACK format (0x81A5 +
  // 24).
  Put(0x7D73, "10.0.0.1");
  image()[0x81BD] = 120;
  Decode();

  letter = 'a';
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const auto text = c.field(gsm());
    // The decoded array can be wider than the image field; its bytes past the width must be zero.
    EXPECT_EQ(std::string(text.begin(), text.end()),
              Padded(std::string(c.width, letter++), text.size()));
    // Replacing each full text with "xy" makes the encoder clear the rest of the field, not just
    // write two bytes.
    std::fill(text.begin(), text.end(), std::uint8_t{0});
    text[0] = 'x';
    text[1] = 'y';
  }
  EncodeGsmFields(cp);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(Bytes(c.offset, c.width), Padded("xy", c.width));
  }
  // The zero written after the password and the ACK format is rewritten by the next field.
  EXPECT_EQ(Bytes(0x7D73, 8), "10.0.0.1");
  EXPECT_EQ(image()[0x81BD], 120);
}

// The 15-character address ends at 0x1916, where the 6-byte port begins, so the port's last byte
// is 0x191B. The encoder must rewrite that byte from the variable even after it was zeroed.
TEST_F(GsmCodecTest, SecondAckServerPortCarriesItsSixthByteInto191B) {
  Put(0x1907, "192.168.001.010");
  Put(0x1916, "123456");
  Decode();
  EXPECT_EQ(TextOf(gsm()._2nd_GSM_ACK_Server_IP_Address), "192.168.001.010");
  EXPECT_EQ(TextOf(gsm()._2nd_GSM_ACK_Server_Port_Number), "123456");

  image()[0x191B] = 0;  // as the settings encoder leaves it
  EncodeGsmFields(cp);
  EXPECT_EQ(Bytes(0x1916, 6), "123456");

  // A shorter port zero-fills the two remaining bytes of the six.
  SetText(gsm()._2nd_GSM_ACK_Server_Port_Number, "9000");
  EncodeGsmFields(cp);
  EXPECT_EQ(Bytes(0x1916, 6), Padded("9000", 6));
}

// With every image bit set and every variable 0, a rebuilt byte comes back 0 and a merged byte
// keeps exactly its bits without a variable.
TEST_F(GsmCodecTest, RebuiltBytesDropForeignBitsMergedBytesKeepThem) {
  // `kept` is the mask of bits in that byte that have no variable. For example, 0x1905 keeps 0xF8,
  // so its low three bits come only from variables. Bytes with a kept mask of 0 are rebuilt
  // entirely from variables.
  struct Case {
    std::size_t offset;
    std::uint8_t kept;
  };
  const std::vector<Case> cases = {{0x17E8, 0x00}, {0x1905, 0xF8}, {0x7D08, 0x00}, {0x7D12, 0x00},
                                   {0x7DB2, 0x00}, {0x7DB3, 0x0F}, {0x7DB6, 0x00}, {0x818D, 0x00},
                                   {0x818E, 0x00}, {0x81BF, 0x00}, {0x81CE, 0x00}, {0x81D4, 0x00},
                                   {0x81F4, 0x00}, {0x81F6, 0xE0}, {0xFF58, 0xFC}};
  // Variables are reset after the bytes are set, with no decode, so every variable is zero and
  // only kept bits can survive.
  for (const Case& c : cases) image()[c.offset] = 0xFF;
  gsm() = GsmFields{};
  EncodeGsmFields(cp);
  for (const Case& c : cases) EXPECT_EQ(image()[c.offset], c.kept) << std::hex << c.offset;
}

// With every bit set, each variable decodes to the all-ones value of its width: 127 for seven
// bits, 15 for four, 3 for two and 1 for a single bit.
TEST_F(GsmCodecTest, BitFieldsDecodeFromEverySetBit) {
  for (const std::size_t offset : {0x17E8, 0x1905, 0x7D08, 0x7D12, 0x7DB2, 0x7DB3, 0x7DB6, 0x818D,
                                   0x818E, 0x81BF, 0x81F4, 0x81F6, 0xFF58}) {
    image()[offset] = 0xFF;
  }
  Decode();
  struct Case {
    const char* name;
    // A pointer to member lets one table cover every uint16_t variable of GsmFields.
    std::uint16_t GsmFields::*value;
    std::uint16_t expected;
  };
  const std::vector<Case> cases = {
      {"spam filter", &GsmFields::GSM_SMS_Spam_Filter_Func_Enable, 1},
      {"one-button ACK", &GsmFields::SwitchToAckOptionsAfterReadingMessage, 1},
      {"in-range interval", &GsmFields::In_Range_RX_GPRS_Interval, 127},
      {"in-range function", &GsmFields::In_Range_RX_GPRS_Function, 1},
      {"receive by GPRS", &GsmFields::Receive_Message_by_GPRS, 1},
      {"SMS time-out count", &GsmFields::cpbGsc_SMS_Tx_Time_Out_Cnt, 15},
      {"idle turn-off", &GsmFields::cpbGsc_Idle_Auto_Turn_Off_GSM_Time, 15},
      {"7DB6 high nibble", &GsmFields::cpb_Field_7DB6_Hi, 15},
      {"alive interval", &GsmFields::GPRS_Received_Alive_Message_Interval, 127},
      {"receive by SMS", &GsmFields::Receive_Message_by_SMS, 3},
      {"power-off ACK", &GsmFields::Power_Off_Ack, 1},
      {"out-range interval", &GsmFields::cpbUif_OutRange_GPRS_Period_Interval, 127},
      {"out-of-range counter", &GsmFields::Out_Of_GPRS_Counter, 15},
      {"DTR pin", &GsmFields::cpbGsc_NewDtrPinDefine_Enable, 1},
  };
  for (const Case& c : cases) EXPECT_EQ(gsm().*c.value, c.expected) << c.name;
}

TEST_F(GsmCodecTest, BitBytesFromTheirVariables) {
  using Setter = std::function<void(GsmFields&)>;
  struct Case {
    std::size_t offset;
    std::uint8_t before;
    Setter set;
    std::uint8_t expected;
  };
  const std::vector<Case> cases = {
      {0x17E8, 0xFE, [](GsmFields& f) { f.GSM_SMS_Spam_Filter_Func_Enable = 1; }, 0x01},
      {0x1905, 0x0F, [](GsmFields& f) { f.GSM_CAN_Message_ACK_Function = 1; }, 0x0A},
      {0x7D08, 0x00,
       [](GsmFields& f) {
         // 120 is 0x78, and the function flag adds 0x80, giving 0xF8; the interval fills the low
         // seven bits.
         f.In_Range_RX_GPRS_Interval = 120;
         f.In_Range_RX_GPRS_Function = 1;
       },
       0xF8},
      {0x7D12, 0xFF,
       [](GsmFields& f) {
         // The 0xFF before is dropped because this byte is rebuilt. Format gives 0x02,
         // international 0x04 and receive by GPRS 0x80, together 0x86.
         f.cpbGsc_SMS_Format = 1;
         f.cpfGss_SMS_International = 1;
         f.Receive_Message_by_GPRS = 1;
       },
       0x86},
      {0x7DB2, 0x00,
       [](GsmFields& f) {
         // The dial count 3 fills the low nibble and the SMS count 9 the high nibble, giving 0x93.
         f.cpbGsc_Dial_Phone_Time_Out_Cnt = 3;
         f.cpbGsc_SMS_Tx_Time_Out_Cnt = 9;
       },
       0x93},
      {0x7DB3, 0x5A, [](GsmFields& f) { f.cpbGsc_Idle_Auto_Turn_Off_GSM_Time = 0xC; }, 0xCA},
      {0x7DB6, 0xFF,
       [](GsmFields& f) {
         // The 0xFF before vanishes: low nibble 0xA and high nibble 0x5 give 0x5A.
         f.cpb_Field_7DB6_Lo = 0xA;
         f.cpb_Field_7DB6_Hi = 0x5;
       },
       0x5A},
      {0x818E, 0x00,
       [](GsmFields& f) {
         // The two-bit value 2 gives 0x02, and the two single flags add 0x08 and 0x80, giving
         // 0x8A.
         f.Receive_Message_by_SMS = 2;
         f.GSM_CAN_Message_Transmitted_Path = 1;
         f.GPRSReceiveTXConnectMessage = 1;
       },
       0x8A},
      {0x81BF, 0x87,
       [](GsmFields& f) {
         // The 0x87 before is dropped; 0x48 comes from the two flags alone.
         f.cpbGss_GSM_Service_Active_ACK_Path = 1;
         f.Power_Off_Ack = 1;
       },
       0x48},
      {0x81F4, 0x00,
       [](GsmFields& f) {
         // The interval 5 fills the low bits and the enable flag adds 0x80, giving 0x85.
         f.cpbUif_OutRange_GPRS_Period_Interval = 5;
         f.cpbUif_OutRange_GPRS_Period_Enable = 1;
       },
       0x85},
      {0x81F6, 0xA5,
       [](GsmFields& f) {
         // The kept bits of 0xA5 are 0xA0; counter 3 and the enable bit 0x10 add 0x13, giving
         // 0xB3.
         f.Out_Of_GPRS_Counter = 3;
         f.Out_Of_GPRS_Range_Enable = 1;
       },
       0xB3},
      {0xFF58, 0x81, [](GsmFields& f) { f.cpbGsc_NewDtrPinDefine_Enable = 1; }, 0x82},
  };
  for (const Case& c : cases) {
    // Each case starts from zero variables, so only the ones the case sets can add bits.
    gsm() = GsmFields{};
    c.set(gsm());
    image()[c.offset] = c.before;
    EncodeGsmFields(cp);
    EXPECT_EQ(image()[c.offset], c.expected) << std::hex << c.offset;
  }
}

// Byte i from 0x81CE holds the four flags of leading code i in bits 0 to 3, and decode splits them
// into the arrays b0 to b3. The high nibble is dropped, so 0xF1 returns as 0x01 and 0xFF as 0x0F.
TEST_F(GsmCodecTest, AckModesOneByteOfFourFlagsPerLeadingCode) {
  Put(0x81CE, "\xF1\x02\x04\x08\xFF\x00\x05"sv);
  Decode();
  using Flags = std::array<std::uint8_t, 7>;
  EXPECT_EQ(gsm().cpbFma_Customer_ACK_Mode_Selete_b0, (Flags{1, 0, 0, 0, 1, 0, 1}));
  EXPECT_EQ(gsm().cpbFma_Customer_ACK_Mode_Selete_b1, (Flags{0, 1, 0, 0, 1, 0, 0}));
  EXPECT_EQ(gsm().cpbFma_Customer_ACK_Mode_Selete_b2, (Flags{0, 0, 1, 0, 1, 0, 1}));
  EXPECT_EQ(gsm().cpbFma_Customer_ACK_Mode_Selete_b3, (Flags{0, 0, 0, 1, 1, 0, 0}));
  EncodeGsmFields(cp);
  EXPECT_EQ(Bytes(0x81CE, 7), std::string("\x01\x02\x04\x08\x0F\x00\x05", 7));
}

// Messages sit in 33-byte slots from 0x7F4F, so slot 2 starts at 0x7F4F + 66. The count byte
// 0x7F4E is not decoded (7 reads as 0) but is written from the variable.
TEST_F(GsmCodecTest, CannedAckMessagesKeepTheirSlotsAndTheCountIsOnlyWritten) {
  constexpr std::size_t kContent = 0x7F4F;
  Put(kContent + 2 * 33, "Yes, on my way");
  image()[0x7F4E] = 7;
  Decode();
  EXPECT_EQ(TextOf(gsm().GSM_CAN_Message_Content[2]), "Yes, on my way");
  EXPECT_EQ(gsm().cpbZel_GSM_CAN_Message_Count, 0);

  SetText(gsm().GSM_CAN_Message_Content[0], "OK");
  gsm().cpbZel_GSM_CAN_Message_Count = 2;
  EncodeGsmFields(cp);
  EXPECT_EQ(image()[0x7F4E], 2);
  EXPECT_EQ(Bytes(kContent, 33), Padded("OK", 33));
  EXPECT_EQ(Bytes(kContent + 33, 33), std::string(33, '\0'));
  EXPECT_EQ(Bytes(kContent + 2 * 33, 33), Padded("Yes, on my way", 33));
}

// The grouped codec runs before the rest of block 2 and reads the fields outside 0x7D0A-0x81DA
// with the fixed-offset connect messages; the GSM-block step reads the rest.
TEST_F(GsmCodecTest, EachDecodeStepReadsItsOwnFields) {
  image()[0x1904] = 9;
  Put(0x8099, "CONNECT");
  image()[0x81F1] = 60;
  image()[0xFF5B] = 3;
  image()[0x7D13] = 15;
  Put(0x7D0A, "0000007");

  DecodeGsmGroupedFields(cp);
  EXPECT_EQ(gsm().Manual_ACK_Timeout_Time, 9);
  EXPECT_EQ(TextOf(gsm().GPRS_Connect_Message), "CONNECT");
  EXPECT_EQ(gsm().GPRS_Received_Signal_Check_Time, 60);
  EXPECT_EQ(gsm().cpb_Field_FF5B, 3);
  // These fields lie inside 0x7D0A-0x81DA, so the grouped step alone leaves them zero.
  EXPECT_EQ(gsm().cpbGsc_Check_Sys_Reg_Time_Out, 0);
  EXPECT_EQ(TextOf(gsm().cpbGsc_Msg_PagerID), "");

  DecodeGsmBlockFields(cp);
  EXPECT_EQ(gsm().cpbGsc_Check_Sys_Reg_Time_Out, 15);
  EXPECT_EQ(TextOf(gsm().cpbGsc_Msg_PagerID), "0000007");
}

// One round must leave every kept byte unchanged. A second round must give the same image byte for
// byte, so a single encode already reaches a stable image.
TEST_F(GsmCodecTest, RandomImagesReachAFixedPointAndKeepTheirKeptBytes) {
  for (const std::uint32_t seed : {1u, 77u, 20240601u}) {
    SCOPED_TRACE(seed);
    Randomise(seed);
    const ImageBytes original = image();
    Decode();
    EncodeGsmFields(cp);
    const ImageBytes once = image();
    for (std::size_t offset = 0; offset < original.size(); ++offset) {
      if (InRanges(kKeptBytes, offset)) {
        ASSERT_EQ(once[offset], original[offset]) << std::hex << offset;
      }
    }
    Decode();
    EncodeGsmFields(cp);
    ASSERT_TRUE(image() == once);
  }
}

// Even with every length and text at its limit, no byte outside kGsmBytes may change.
TEST_F(GsmCodecTest, EncoderWritesNoByteOutsideItsFields) {
  for (const std::uint32_t seed : {3u, 4242u}) {
    SCOPED_TRACE(seed);
    Randomise(seed);
    const ImageBytes original = image();
    Decode();
    // Push every length and text to its limit.
    gsm().cpbGsc_SMS_Format = 1;
    gsm().cpfGss_SMS_International = 1;
    // 0xFFFF is far above the 20-byte number field, so the encoder's own bound is all that limits
    // the write.
    gsm().cpbGss_SMS_Phone_Number_Len = 0xFFFF;
    gsm().cpbGss_SMS_Phone_Number.fill('9');
    gsm().cpbGss_Emergency_ACK_Context.fill('e');
    gsm().cpbGss_GSM_ACK_Format.fill('f');
    gsm().cpbGss_GPRS_APN.fill('a');
    gsm().cpbGss_GPRS_Password.fill('p');
    gsm()._2rd_GPRS_Received_Server_IP_Address.fill('2');
    gsm()._2nd_GSM_ACK_Server_Port_Number.fill('6');
    for (auto& message : gsm().GSM_CAN_Message_Content) message.fill('m');
    EncodeGsmFields(cp);
    for (std::size_t offset = 0; offset < original.size(); ++offset) {
      if (!InRanges(kGsmBytes, offset)) {
        ASSERT_EQ(image()[offset], original[offset]) << std::hex << offset;
      }
    }
  }
}

}  // namespace
}  // namespace k7
