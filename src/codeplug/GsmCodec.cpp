/*
 * Moves the GSM and GPRS settings between the GsmFields variables and the image bytes, driven by
 * one table of rows. Each row gives a field's place (an address-map entry or a fixed offset), the
 * decode pass that reads it, and a Coding that says how its bytes map to variables.
 * DecodeGsmGroupedFields and DecodeGsmBlockFields each walk the table and decode only the rows of
 * their own pass. EncodeGsmFields writes every row in table order, so a text's trailing zero or
 * the SMS number's cleared byte lands on the next field before that field's own encoder writes it.
 * On decode, the SMS number row must follow the flags row, because the flags decide its "+".
 */
#include "codeplug/GsmCodec.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <variant>

#include "codeplug/FieldAccess.h"
#include "common/PageRules.h"

namespace k7 {
namespace {

using Value = std::uint16_t GsmFields::*;
using Bytes = std::span<std::uint8_t> (*)(GsmFields&);

// Gives the byte array Member of f as a span, so a row can name any such array through one plain
// function pointer; the span's size bounds every copy below.
template <auto Member>
std::span<std::uint8_t> BytesOf(GsmFields& f) {
  return std::span<std::uint8_t>(f.*Member);
}

// Codings of one field.
struct KeptByte {
  // The whole byte at the offset, held in a 16-bit variable; encoding writes only the variable's
  // low 8 bits.
  Value value;
};
struct KeptWord {
  // Read and written through ImageWord and SetImageWord, in their byte order.
  Value value;
};
// n bytes copied both ways.
struct ByteRun {
  // Both directions also stop at the variable's size, so an n larger than the array copies fewer
  // bytes.
  std::size_t n;
  Bytes bytes;
};
// Decoded up to the first zero, at most decodeMax bytes; encoded as width bytes of the variable
// and a zero after them (which the next field's encoder rewrites where it lies outside).
struct Text {
  // Bytes written on encode; the zero goes one byte past them, at offset + width.
  std::size_t width;
  // Further capped at the variable's size minus one, so at least one zero stays at its end.
  std::size_t decodeMax;
  Bytes text;
};
// width bits starting at bit shift of one byte, tied to one variable; a null value marks an unused
// slot.
struct BitPart {
  int shift = 0;
  int width = 0;
  Value value = nullptr;
};
// Rebuilt when keptMask is 0; merged otherwise, keeping the image's bits of keptMask.
struct BitFields {
  // For example, 0xF8 at 0x1905 keeps bits 3-7 of the image byte and rebuilds bits 0-2 from the
  // three flags.
  std::uint8_t keptMask = 0;
  std::array<BitPart, 8> parts{};
};
struct ConstantWord {
  // Written on every encode whatever the variables hold; decoding skips it.
  std::uint16_t value;
};
// Hand-written coders for fields whose layout depends on other fields or spans several slots; both
// get the field's start offset.
struct Custom {
  void (*decode)(GsmFields&, const ImageBytes&, std::size_t);
  void (*encode)(GsmFields&, ImageBytes&, std::size_t);
};
using Coding = std::variant<KeptByte, KeptWord, ByteRun, Text, BitFields, ConstantWord, Custom>;

// Takes at most eight parts, the array's size; the slots not filled keep a null value, which both
// coders skip.
constexpr BitFields Bits(std::uint8_t keptMask, std::initializer_list<BitPart> parts) {
  BitFields bits{keptMask, {}};
  std::copy(parts.begin(), parts.end(), bits.parts.begin());
  return bits;
}

// A few fields are reached at a fixed offset rather than through the address map; the two agree,
// since the directory never moves these entries.
struct Place {
  // When set, OffsetOf uses offset and ignores entry; when clear, entry is looked up in the
  // codeplug's address map.
  bool fixed = false;
  MapEntry entry{};
  std::uint16_t offset = 0;
};
constexpr Place Mapped(MapEntry entry) { return {false, entry, 0}; }
constexpr Place Fixed(std::uint16_t offset) { return {true, MapEntry{}, offset}; }

// Which decode step reads a field: the grouped codec first in block 2, the GSM-block codec last;
// a few fields are only ever written.
enum class Pass { kFirst, kLast, kEncodeOnly };

struct GsmRow {
  Place place;
  Pass pass;
  Coding coding;
};

// Only bit 0 counts, so a stored 2 reads as clear.
bool FlagSet(std::uint16_t flag) { return (flag & 1) != 0; }

// The SMS number: in PDU format an international number is stored without its "+".
constexpr std::size_t kSmsNumberWidth = 20;

// Both flags come from bits 1 and 2 of the cpbGss_Flags row, which lies earlier in the same pass,
// so they are already decoded here.
bool SmsNumberDropsPlus(const GsmFields& f) {
  return FlagSet(f.cpbGsc_SMS_Format) && FlagSet(f.cpfGss_SMS_International);
}

// With the "+" dropped, the variable gets "+" at index 0 and 19 stored bytes after it; otherwise
// all 20 bytes come from the image. Clearing first leaves zeros after whatever was copied.
void DecodeSmsNumber(GsmFields& f, const ImageBytes& image, std::size_t offset) {
  auto& number = f.cpbGss_SMS_Phone_Number;
  number.fill(0);
  if (SmsNumberDropsPlus(f)) {
    number[0] = '+';
    CopyFromImage(number.data() + 1, image, offset, kSmsNumberWidth - 1);
  } else {
    CopyFromImage(number.data(), image, offset, kSmsNumberWidth);
  }
}

void EncodeSmsNumber(GsmFields& f, ImageBytes& image, std::size_t offset) {
  // Clearing the byte after the field also writes the zero after the digits.
  FillImageBytes(image, offset, kSmsNumberWidth + 1, 0);
  // Skips the "+" held at index 0 of the variable, so the image gets only the digits.
  const std::size_t first = SmsNumberDropsPlus(f) ? 1 : 0;
  // The length byte comes from the file or the pager: never more digits than the field holds.
  const std::size_t n = std::min<std::size_t>(f.cpbGss_SMS_Phone_Number_Len, kSmsNumberWidth);
  // With first = 1 and n = 20, the copy reads indexes 1-20, so the variable needs at least 21
  // bytes.
  static_assert(sizeof(GsmFields::cpbGss_SMS_Phone_Number) > kSmsNumberWidth);  // "+" and 20
  // For example, a length byte of 25 is capped to 20 bytes, and the bytes after a shorter number
  // stay zero from the fill above.
  CopyToImage(image, offset, f.cpbGss_SMS_Phone_Number.data() + first, n);
}

// Each canned ACK message takes a 33-byte slot, one straight after another.
constexpr std::size_t kCannedAckSlot = 33;

// Fills every message of the array, so the array's size sets how many slots are read; the count
// byte is never decoded and plays no part here.
void DecodeCannedAckMessages(GsmFields& f, const ImageBytes& image, std::size_t offset) {
  for (auto& message : f.GSM_CAN_Message_Content) {
    CopyFromImage(message.data(), image, offset, kCannedAckSlot);
    offset += kCannedAckSlot;
  }
}

// Writes one slot for each message in the array, whatever the count byte holds.
void EncodeCannedAckMessages(GsmFields& f, ImageBytes& image, std::size_t offset) {
  for (const auto& message : f.GSM_CAN_Message_Content) {
    CopyToImage(image, offset, message.data(), kCannedAckSlot);
    offset += kCannedAckSlot;
  }
}

// One byte per ACK leading code, bit k from the k-th flag array; bits 4-7 are written 0.
constexpr std::array<std::array<std::uint8_t, 7> GsmFields::*, 4> kAckModeFlags = {
    &GsmFields::cpbFma_Customer_ACK_Mode_Selete_b0, &GsmFields::cpbFma_Customer_ACK_Mode_Selete_b1,
    &GsmFields::cpbFma_Customer_ACK_Mode_Selete_b2, &GsmFields::cpbFma_Customer_ACK_Mode_Selete_b3};

// Seven bytes, one per leading code: bit k of code c's byte goes to flag array k at index c. For
// example, a byte of 0x05 for code 2 sets b0[2] and b2[2] and clears b1[2] and b3[2]; bits 4-7 are
// ignored.
void DecodeAckModes(GsmFields& f, const ImageBytes& image, std::size_t offset) {
  for (std::size_t code = 0; code < 7; ++code) {
    const std::uint8_t byte = ImageByte(image, offset + code);
    for (std::size_t bit = 0; bit < kAckModeFlags.size(); ++bit) {
      (f.*kAckModeFlags[bit])[code] = GetBits(byte, static_cast<int>(bit), 1);
    }
  }
}

// Each byte is built from zero, so bits 4-7 come out clear whatever the image held.
void EncodeAckModes(GsmFields& f, ImageBytes& image, std::size_t offset) {
  for (std::size_t code = 0; code < 7; ++code) {
    std::uint8_t byte = 0;
    for (std::size_t bit = 0; bit < kAckModeFlags.size(); ++bit) {
      byte = PutBits(byte, static_cast<int>(bit), 1, (f.*kAckModeFlags[bit])[code]);
    }
    SetImageByte(image, offset + code, byte);
  }
}

// Every GSM field in image order, which is also the encode order: a text's trailing zero and
// the SMS number's cleared byte fall on the next field, whose encoder must come after.
const GsmRow kGsmRows[] = {
    // Block 2.
    {Mapped(MapEntry::GSM_SMS_Spam_Filter_Func_Enable), Pass::kFirst,
     Bits(0x00, {{0, 1, &GsmFields::GSM_SMS_Spam_Filter_Func_Enable}})},
    {Mapped(MapEntry::GSM_SMS_Spam_Parser_Leading_String), Pass::kFirst,
     ByteRun{4, BytesOf<&GsmFields::GSM_SMS_Spam_Parser_Leading_String>}},
    {Mapped(MapEntry::Manual_ACK_Timeout_Time), Pass::kFirst,
     KeptByte{&GsmFields::Manual_ACK_Timeout_Time}},
    {Fixed(0x1905), Pass::kFirst,
     Bits(0xF8, {{0, 1, &GsmFields::Manual_ACK_Win_Enable},
                 {1, 1, &GsmFields::GSM_CAN_Message_ACK_Function},
                 {2, 1, &GsmFields::SwitchToAckOptionsAfterReadingMessage}})},
    {Fixed(0x1907), Pass::kFirst, ByteRun{15, BytesOf<&GsmFields::_2nd_GSM_ACK_Server_IP_Address>}},
    // Runs after the settings encoder cleared 0x191B: its sixth byte lands there.
    {Fixed(0x1916), Pass::kFirst, ByteRun{6, BytesOf<&GsmFields::_2nd_GSM_ACK_Server_Port_Number>}},

    // GSM block.
    {Mapped(MapEntry::cpbZel_In_Range_RX_GPRS), Pass::kFirst,
     Bits(0x00, {{0, 7, &GsmFields::In_Range_RX_GPRS_Interval},
                 {7, 1, &GsmFields::In_Range_RX_GPRS_Function}})},
    {Mapped(MapEntry::In_Range_RX_GPRS_Duration), Pass::kFirst,
     KeptByte{&GsmFields::In_Range_RX_GPRS_Duration}},
    {Mapped(MapEntry::cpbGsc_Msg_PagerID), Pass::kLast,
     ByteRun{8, BytesOf<&GsmFields::cpbGsc_Msg_PagerID>}},
    {Mapped(MapEntry::cpbGss_Flags), Pass::kLast,
     Bits(0x00, {{0, 1, &GsmFields::cpbGss_GPRS_Enable},
                 {1, 1, &GsmFields::cpbGsc_SMS_Format},
                 {2, 1, &GsmFields::cpfGss_SMS_International},
                 {3, 1, &GsmFields::cpbGss_ACK_With_String},
                 {4, 1, &GsmFields::cpbGss_Emergency_ACK_Send_Path},
                 {5, 1, &GsmFields::cpbFma_Dummy_Msg_ACK_Enable},
                 {6, 1, &GsmFields::cpbGss_GSM_ACK_ID_Options},
                 {7, 1, &GsmFields::Receive_Message_by_GPRS}})},
    {Mapped(MapEntry::cpbGsc_Check_Sys_Reg_Time_Out), Pass::kLast,
     KeptByte{&GsmFields::cpbGsc_Check_Sys_Reg_Time_Out}},
    {Mapped(MapEntry::cpb_Field_7D14), Pass::kLast, KeptByte{&GsmFields::cpb_Field_7D14}},
    {Mapped(MapEntry::cpb_Field_7D15), Pass::kLast, KeptByte{&GsmFields::cpb_Field_7D15}},
    {Mapped(MapEntry::cpbGsc_Pin_Code), Pass::kLast,
     ByteRun{9, BytesOf<&GsmFields::cpbGsc_Pin_Code>}},
    {Mapped(MapEntry::cpbGss_GPRS_APN), Pass::kLast,
     Text{32, 32, BytesOf<&GsmFields::cpbGss_GPRS_APN>}},
    {Mapped(MapEntry::cpbGss_GPRS_Name), Pass::kLast,
     Text{20, 20, BytesOf<&GsmFields::cpbGss_GPRS_Name>}},
    {Mapped(MapEntry::cpbGss_GPRS_Username), Pass::kLast,
     Text{16, 16, BytesOf<&GsmFields::cpbGss_GPRS_Username>}},
    {Mapped(MapEntry::cpbGss_GPRS_Password), Pass::kLast,
     Text{16, 16, BytesOf<&GsmFields::cpbGss_GPRS_Password>}},
    {Mapped(MapEntry::cpbGsc_GPRS_IP_Address), Pass::kLast,
     ByteRun{15, BytesOf<&GsmFields::cpbGsc_GPRS_IP_Address>}},
    {Mapped(MapEntry::cpbGsc_GPRS_IP_PORT), Pass::kLast,
     ByteRun{6, BytesOf<&GsmFields::cpbGsc_GPRS_IP_PORT>}},
    {Mapped(MapEntry::cpbGss_Cell_Phone_Number_Len), Pass::kLast,
     KeptByte{&GsmFields::cpbGss_Cell_Phone_Number_Len}},
    {Mapped(MapEntry::cpbGss_Cell_Phone_Number), Pass::kLast,
     ByteRun{20, BytesOf<&GsmFields::cpbGss_Cell_Phone_Number>}},
    {Mapped(MapEntry::cpbGss_SMS_Phone_Number_Len), Pass::kLast,
     KeptByte{&GsmFields::cpbGss_SMS_Phone_Number_Len}},
    // Decoded after the format flags of 0x7D12, which decide its "+".
    {Mapped(MapEntry::cpbGss_SMS_Phone_Number), Pass::kLast,
     Custom{DecodeSmsNumber, EncodeSmsNumber}},
    {Mapped(MapEntry::cpbGsc_Time_Out_Cnt), Pass::kLast,
     Bits(0x00, {{0, 4, &GsmFields::cpbGsc_Dial_Phone_Time_Out_Cnt},
                 {4, 4, &GsmFields::cpbGsc_SMS_Tx_Time_Out_Cnt}})},
    {Mapped(MapEntry::cpbGsc_Idle_Auto_Turn_Off_GSM_Time), Pass::kLast,
     Bits(0x0F, {{4, 4, &GsmFields::cpbGsc_Idle_Auto_Turn_Off_GSM_Time}})},
    {Mapped(MapEntry::cpb_Field_7DB4), Pass::kLast, KeptByte{&GsmFields::cpb_Field_7DB4}},
    {Mapped(MapEntry::cpb_Field_7DB5), Pass::kLast, KeptByte{&GsmFields::cpb_Field_7DB5}},
    {Mapped(MapEntry::cpb_Field_7DB6), Pass::kLast,
     Bits(0x00, {{0, 4, &GsmFields::cpb_Field_7DB6_Lo}, {4, 4, &GsmFields::cpb_Field_7DB6_Hi}})},
    {Mapped(MapEntry::cpb_Field_7DB7), Pass::kLast, KeptByte{&GsmFields::cpb_Field_7DB7}},
    {Mapped(MapEntry::cpw_Field_7DB8), Pass::kLast, KeptWord{&GsmFields::cpw_Field_7DB8}},
    {Mapped(MapEntry::cpb_Field_7DBA), Pass::kLast, KeptByte{&GsmFields::cpb_Field_7DBA}},
    {Mapped(MapEntry::cpbFma_can_revsion_check), Pass::kLast,
     ByteRun{2, BytesOf<&GsmFields::cpbFma_can_revsion_check>}},
    {Mapped(MapEntry::cpb_Field_7DBD), Pass::kLast,
     ByteRun{401, BytesOf<&GsmFields::cpb_Field_7DBD>}},
    {Mapped(MapEntry::cpbZel_GSM_CAN_Message_Count), Pass::kEncodeOnly,
     KeptByte{&GsmFields::cpbZel_GSM_CAN_Message_Count}},
    {Mapped(MapEntry::GSM_CAN_Message_Content), Pass::kLast,
     Custom{DecodeCannedAckMessages, EncodeCannedAckMessages}},
    {Fixed(0x8099), Pass::kFirst, ByteRun{70, BytesOf<&GsmFields::GPRS_Connect_Message>}},
    {Fixed(0x80DF), Pass::kFirst,
     ByteRun{70, BytesOf<&GsmFields::GPRS_Connect_Disconnect_Message>}},
    // 104 bytes: 103 of the text and a closing zero; only 36 characters are read back.
    {Mapped(MapEntry::cpbGss_Emergency_ACK_Context), Pass::kLast,
     Text{103, 36, BytesOf<&GsmFields::cpbGss_Emergency_ACK_Context>}},
    {Mapped(MapEntry::cpbZel_GPRS_Alive_Message), Pass::kLast,
     Bits(0x00, {{0, 7, &GsmFields::GPRS_Received_Alive_Message_Interval},
                 {7, 1, &GsmFields::GPRSReceiveAliveMessage}})},
    {Mapped(MapEntry::cpbZel_GPRS_Receive_Flags), Pass::kLast,
     Bits(0x00, {{0, 1, &GsmFields::GPRS_Received_Message_ID_Type},
                 {1, 1, &GsmFields::GSM_CAN_Message_Transmitted_Path},
                 {2, 1, &GsmFields::GPRS_Server_Redundancy_Function},
                 {3, 1, &GsmFields::GPRSReceiveTXConnectMessage},
                 {4, 1, &GsmFields::GPRSReceiveTXDisconnectMessage},
                 {5, 1, &GsmFields::GSM_ACK_Server_Redundancy_Function},
                 {6, 2, &GsmFields::Receive_Message_by_SMS}})},
    // 16 bytes, of which the last is left as it is.
    {Mapped(MapEntry::_2rd_GPRS_Received_Server_IP_Address), Pass::kLast,
     ByteRun{15, BytesOf<&GsmFields::_2rd_GPRS_Received_Server_IP_Address>}},
    {Mapped(MapEntry::_2rd_GPRS_Received_Server_Port_Number), Pass::kLast,
     ByteRun{6, BytesOf<&GsmFields::_2rd_GPRS_Received_Server_Port_Number>}},
    {Mapped(MapEntry::cpbGss_GSM_ACK_Format), Pass::kLast,
     Text{24, 24, BytesOf<&GsmFields::cpbGss_GSM_ACK_Format>}},
    {Mapped(MapEntry::cpbGss_Max_ACK_Timeout_Timer), Pass::kLast,
     KeptByte{&GsmFields::cpbGss_Max_ACK_Timeout_Timer}},
    {Mapped(MapEntry::GSM_ACK_Delimiter), Pass::kLast, KeptByte{&GsmFields::GSM_ACK_Delimiter}},
    {Mapped(MapEntry::cpbZel_GSM_ACK_Path_Flags), Pass::kLast,
     Bits(0x00, {{3, 1, &GsmFields::cpbGss_GSM_Service_Active_ACK_Path},
                 {4, 1, &GsmFields::cpbDlc_Relay_Auto_ACK_Enable},
                 {5, 1, &GsmFields::OnOff_Duty_Ack},
                 {6, 1, &GsmFields::Power_Off_Ack}})},
    {Mapped(MapEntry::cpwFma_Customer_ACK_Leading_Code), Pass::kLast,
     ByteRun{14, BytesOf<&GsmFields::cpwFma_Customer_ACK_Leading_Code>}},
    {Mapped(MapEntry::cpbFma_Customer_ACK_Mode_Selete), Pass::kLast,
     Custom{DecodeAckModes, EncodeAckModes}},
    {Mapped(MapEntry::cpbFma_OTA_Dummy_Max_Period_Timer), Pass::kLast,
     KeptWord{&GsmFields::cpbFma_OTA_Dummy_Max_Period_Timer}},
    {Mapped(MapEntry::cpbFma_OTA_Dummy_Min_Period_Timer), Pass::kLast,
     KeptByte{&GsmFields::cpbFma_OTA_Dummy_Min_Period_Timer}},
    {Mapped(MapEntry::cpbPfc_OTA_Dummy_Out_Range_Cnt), Pass::kLast,
     KeptByte{&GsmFields::cpbPfc_OTA_Dummy_Out_Range_Cnt}},
    {Mapped(MapEntry::cpbPfc_OTA_Dummy_In_Range_Cnt), Pass::kLast,
     KeptByte{&GsmFields::cpbPfc_OTA_Dummy_In_Range_Cnt}},
    {Mapped(MapEntry::GPRS_Received_Server_IP_Address), Pass::kFirst,
     ByteRun{15, BytesOf<&GsmFields::GPRS_Received_Server_IP_Address>}},
    {Mapped(MapEntry::GPRS_Received_Server_IP_Port_Number), Pass::kFirst,
     ByteRun{6, BytesOf<&GsmFields::GPRS_Received_Server_IP_Port_Number>}},
    {Fixed(0x81F1), Pass::kFirst, KeptByte{&GsmFields::GPRS_Received_Signal_Check_Time}},
    {Mapped(MapEntry::cpbGss_GPRS_Server_Total_Retry), Pass::kFirst,
     KeptByte{&GsmFields::cpbGss_GPRS_Server_Total_Retry}},
    {Mapped(MapEntry::GPRS_Message_Format), Pass::kFirst,
     KeptByte{&GsmFields::GPRS_Message_Format}},
    {Mapped(MapEntry::cpbUif_OutRange_GPRS_Period), Pass::kFirst,
     Bits(0x00, {{0, 7, &GsmFields::cpbUif_OutRange_GPRS_Period_Interval},
                 {7, 1, &GsmFields::cpbUif_OutRange_GPRS_Period_Enable}})},
    {Mapped(MapEntry::cpbUif_OutRange_GPRS_Preiod_Duration), Pass::kFirst,
     KeptByte{&GsmFields::cpbUif_OutRange_GPRS_Preiod_Duration}},
    {Mapped(MapEntry::cpbZel_Out_Of_GPRS_Range), Pass::kFirst,
     Bits(0xE0,
          {{0, 4, &GsmFields::Out_Of_GPRS_Counter}, {4, 1, &GsmFields::Out_Of_GPRS_Range_Enable}})},

    // Upper area.
    {Mapped(MapEntry::cpbZel_GPRS_Connect_Flags), Pass::kFirst,
     Bits(0xFC, {{0, 1, &GsmFields::GPRS_Connect_Message_Format},
                 {1, 1, &GsmFields::cpbGsc_NewDtrPinDefine_Enable}})},
    {Mapped(MapEntry::cpwZel_Const_FF59), Pass::kEncodeOnly, ConstantWord{0x01F8}},
    {Mapped(MapEntry::cpb_Field_FF5B), Pass::kFirst, KeptByte{&GsmFields::cpb_Field_FF5B}},
    {Mapped(MapEntry::cpwZel_Const_FF5C), Pass::kEncodeOnly, ConstantWord{0x01F7}},
    {Mapped(MapEntry::cpb_Field_FF5E), Pass::kFirst, KeptByte{&GsmFields::cpb_Field_FF5E}},
};

// Fixed rows use their own offset; the rest look their entry up in the codeplug's address map.
std::size_t OffsetOf(const AddressMap& map, const Place& place) {
  return place.fixed ? place.offset : map[place.entry];
}

// Joins the lambdas below into one visitor for std::visit, and the deduction guide builds it from
// the lambdas' types. Each Coding alternative then gets its own handler.
template <class... Ts>
struct Overloaded : Ts... {
  using Ts::operator()...;
};
template <class... Ts>
Overloaded(Ts...) -> Overloaded<Ts...>;

void DecodeRow(GsmFields& f, const ImageBytes& image, std::size_t offset, const Coding& coding) {
  std::visit(Overloaded{
                 [&](const KeptByte& c) { f.*c.value = ImageByte(image, offset); },
                 [&](const KeptWord& c) { f.*c.value = ImageWord(image, offset); },
                 [&](const ByteRun& c) {
                   // Clearing the whole variable first leaves zeros past the n bytes copied.
                   const auto bytes = c.bytes(f);
                   std::fill(bytes.begin(), bytes.end(), std::uint8_t{0});
                   CopyFromImage(bytes.data(), image, offset, std::min(c.n, bytes.size()));
                 },
                 [&](const Text& c) {
                   const auto text = c.text(f);
                   std::fill(text.begin(), text.end(), std::uint8_t{0});
                   // The read stops at the first zero or at the bound. For example, the emergency
                   // ACK text is written with 103 bytes but reads back at most 36 characters.
                   const std::string s =
                       CopyTextBounded(image, offset, std::min(c.decodeMax, text.size() - 1));
                   std::copy(s.begin(), s.end(), text.begin());
                 },
                 [&](const BitFields& c) {
                   // Only the parts' bits reach variables. For example, bits 0-2 and 7 of the ACK
                   // path flags are read into nothing.
                   const std::uint8_t byte = ImageByte(image, offset);
                   for (const BitPart& part : c.parts) {
                     if (part.value) f.*part.value = GetBits(byte, part.shift, part.width);
                   }
                 },
                 [](const ConstantWord&) {},
                 [&](const Custom& c) { c.decode(f, image, offset); },
             },
             coding);
}

void EncodeRow(GsmFields& f, ImageBytes& image, std::size_t offset, const Coding& coding) {
  std::visit(Overloaded{
                 [&](const KeptByte& c) {
                   // Values above 255 lose their high bits.
                   SetImageByte(image, offset, static_cast<std::uint8_t>(f.*c.value));
                 },
                 [&](const KeptWord& c) { SetImageWord(image, offset, f.*c.value); },
                 [&](const ByteRun& c) {
                   const auto bytes = c.bytes(f);
                   // Bytes past min(n, size) keep their image values, such as the sixteenth byte
                   // of the received server IP field.
                   CopyToImage(image, offset, bytes.data(), std::min(c.n, bytes.size()));
                 },
                 [&](const Text& c) {
                   const auto text = c.text(f);
                   // For example, an APN of width 32 fills bytes 0-31, and the zero goes at byte
                   // 32, where the next row's encoder writes afterwards.
                   CopyToImage(image, offset, text.data(), std::min(c.width, text.size()));
                   SetImageByte(image, offset + c.width, 0);
                 },
                 [&](const BitFields& c) {
                   // Starts from the image's kept bits, so a keptMask of 0 rebuilds the byte from
                   // the parts alone. A mask of 0x0F at the idle turn-off field keeps the low
                   // nibble and puts the time in the high one.
                   std::uint8_t byte = ImageByte(image, offset) & c.keptMask;
                   for (const BitPart& part : c.parts) {
                     if (part.value) byte = PutBits(byte, part.shift, part.width, f.*part.value);
                   }
                   SetImageByte(image, offset, byte);
                 },
                 [&](const ConstantWord& c) { SetImageWord(image, offset, c.value); },
                 [&](const Custom& c) { c.encode(f, image, offset); },
             },
             coding);
}

// Rows of any other pass are skipped, so kEncodeOnly rows are never decoded and their variables
// keep what they held.
void DecodePass(Codeplug& cp, Pass pass) {
  for (const GsmRow& row : kGsmRows) {
    if (row.pass != pass) continue;
    DecodeRow(cp.fields, cp.image.bytes, OffsetOf(cp.map, row.place), row.coding);
  }
}

}  // namespace

// Each field is decoded once. The grouped codec takes every field outside 0x7D0A-0x81DA and the
// fixed-offset connect messages inside it; the rest of that range is decoded last. The fields
// that both codecs reach use one variable at one offset, so the split changes no value.
void DecodeGsmGroupedFields(Codeplug& cp) { DecodePass(cp, Pass::kFirst); }

// Decodes the kLast rows in table order, so the SMS number is read only after the flags that
// decide its "+".
void DecodeGsmBlockFields(Codeplug& cp) { DecodePass(cp, Pass::kLast); }

// Writes every row, whatever its pass, in table order, so each spilled zero or cleared byte is
// rewritten by the field it falls on. The constant words and the canned message count are written
// only here.
void EncodeGsmFields(Codeplug& cp) {
  for (const GsmRow& row : kGsmRows) {
    EncodeRow(cp.fields, cp.image.bytes, OffsetOf(cp.map, row.place), row.coding);
  }
}

}  // namespace k7
