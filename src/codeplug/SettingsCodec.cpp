/*
 * Decodes block 2's settings from the image into SettingsFields and encodes them back, driven by
 * the single table kRows. Each row is a variant of bit-field byte, 16-bit word, constant byte or
 * custom codec, and std::visit picks the matching Decode or Encode overload. Both directions walk
 * the rows in the same order. On encode a later row writing the same byte wins. On decode, rows
 * with only a decoder derive fields (key texts, profile states, option limits, enabled profile
 * counts) from values that earlier rows decoded. Bit rows map raw bits through an optional index
 * table and value rule.
 */
#include "codeplug/SettingsCodec.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <variant>

#include "codeplug/FieldAccess.h"
#include "codeplug/FieldTypes.h"
#include "codeplug/TextScrambler.h"
#include "common/KeyPassword.h"
#include "common/PageRules.h"

namespace k7 {
namespace {

using F = SettingsFields;
using E = MapEntry;
using Member = std::uint16_t F::*;

// Profile p's slice of the source map starts at 0x0FE0 + p * kProfileSourceBytes.
constexpr std::size_t kProfileSourceMapOffset = 0x0FE0;  // not in the address map
constexpr std::size_t kOtaPasswordSkip = 6;              // the field's first bytes are not ours
// Number of bytes, 197, that ClearUnusedTail zeroes from cpb_Field_191B's offset.
constexpr std::size_t kUnusedTailSize = 0x19E0 - 0x191B;
// On encode only the low 28 bits of the administrator password are written, so the top four bits
// of its fourth byte become 0.
constexpr std::uint32_t kAdminPasswordMask = 0x0FFFFFFF;
constexpr std::uint16_t kMaxOwnerKeys = 9;  // three bits of count - 2
// Tone indexes decoded below this value are raised to it by kToneFloor.
constexpr unsigned kLowestTone = 19;

// Raw image values behind a list's indexes.
struct IndexTable {
  // Raw values in index order; only the first count entries take part in lookups.
  std::array<std::uint8_t, 10> raws;
  std::size_t count;
  std::uint16_t decodeDefault;  // index for a raw value the list does not have
  std::uint8_t encodeDefault;   // raw value for an index outside the list
};

// A linear search returning the first match. For kOutOfRangeTimes raw 15 gives index 2, while raw
// 10, which is not listed, gives decodeDefault 4.
std::uint16_t IndexOfRaw(const IndexTable& table, unsigned raw) {
  for (std::size_t i = 0; i < table.count; ++i) {
    if (table.raws[i] == raw) return static_cast<std::uint16_t>(i);
  }
  return table.decodeDefault;
}

// For kOutOfRangeTimes, index 2 gives raw 15 and index 9 or above gives encodeDefault 23.
unsigned RawOfIndex(const IndexTable& table, std::uint16_t index) {
  return index < table.count ? table.raws[index] : table.encodeDefault;
}

constexpr IndexTable kOutOfRangeTimes{{4, 8, 15, 23, 30, 38, 45, 75, 113}, 9, 4, 23};
// A raw value not in the list decodes to index 3, and any index above 3 encodes as 99.
constexpr IndexTable kMaxMsgsInFolder{{25, 50, 75, 99}, 4, 3, 99};
constexpr IndexTable kContrastLevels{{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}, 10, 4, 4};
constexpr IndexTable kTurnOnSeconds{{1, 2, 3}, 3, 0, 1};
constexpr IndexTable kAlertDurations{{2, 8, 15, 30}, 4, 1, 8};
constexpr IndexTable kAlertSeconds{{3, 6, 9, 12, 15, 18, 21, 24, 27, 30}, 10, 0, 30};

// Corrections of a value on its way from the image (decode) or into it (encode).
struct ValueRule {
  // Applied after the index table on decode; a null pointer leaves the value as it is.
  unsigned (*decode)(unsigned raw);
  // Applied before the index table on encode; a null pointer leaves the value as it is.
  unsigned (*encode)(unsigned value);
};

// Decode only: raw 5 becomes 19 while 25 stays 25. Encode writes the value cut to the part's
// width.
constexpr ValueRule kToneFloor{[](unsigned raw) { return std::max(raw, kLowestTone); }, nullptr};
// Decode only: a raw volume of 6 or 7 reads as 4.
constexpr ValueRule kVolumeCeiling{[](unsigned raw) { return std::min(raw, 4u); }, nullptr};
constexpr ValueRule kZeroDelayIsOne{[](unsigned raw) { return raw == 0 ? 1u : raw; }, nullptr};
constexpr ValueRule kZeroTimeoutIsThree{[](unsigned raw) { return raw == 0 ? 3u : raw; }, nullptr};
// Raw 3 reads as 0, and the other values pass through unchanged.
constexpr ValueRule kDateFormat{[](unsigned raw) { return raw == 3 ? 0u : raw; }, nullptr};
// Encode only: a time-out of 0 is stored as 1, while decode shows what the image holds.
constexpr ValueRule kToolbarTimeout{nullptr,
                                    [](unsigned value) { return value == 0 ? 1u : value; }};
// The image holds the owner password's key count minus 2.
constexpr ValueRule kOwnerKeyCount{
    [](unsigned raw) { return raw + static_cast<unsigned>(kMinOwnerKeys); },
    [](unsigned value) {
      // Encode clamps first, so a count of 12 is stored as 9 - kMinOwnerKeys. Decode adds
      // kMinOwnerKeys back to the three raw bits.
      return std::clamp<unsigned>(value, kMinOwnerKeys, kMaxOwnerKeys) -
             static_cast<unsigned>(kMinOwnerKeys);
    }};

// One variable in width bits from bit shift of a byte.
struct BitPart {
  int shift = 0;
  int width = 0;
  // A null member skips the part on both sides, so on encode its bits stay as the kept image bits
  // or as 0.
  Member member = nullptr;
  // An optional raw/index list; on decode it is applied before the rule, and on encode after it.
  const IndexTable* table = nullptr;
  const ValueRule* rule = nullptr;
};

// A byte of bit fields at the field's offset + at. Rebuilt: keep is 0 and bits without a
// variable are written 0; merged: the bits in keep stay as the image has them.
struct BitsRow {
  MapEntry entry;
  // Byte offset added to the entry's map offset; Flags uses it to reach the second byte of a word.
  std::uint8_t at = 0;
  // Mask of image bits that encode keeps. Every other bit starts at 0 before the parts are put.
  std::uint8_t keep = 0;
  // Up to eight parts, with unused slots left default and skipped because their member is null.
  std::array<BitPart, 8> parts{};
};

struct WordRow {
  MapEntry entry;
  // A 16-bit variable read and written with ImageWord and SetImageWord at the entry's offset.
  Member member;
};

// Written as value whatever was decoded; member, when there is one, only receives the byte.
struct ConstRow {
  MapEntry entry;
  std::uint8_t value;
  Member member;
};

// A field with a codec of its own; either side may be absent.
struct CustomRow {
  // Either pointer may be null, which makes the row decode-only or encode-only.
  void (*decode)(Codeplug& cp);
  void (*encode)(Codeplug& cp);
};

using Row = std::variant<BitsRow, WordRow, ConstRow, CustomRow>;

// A single part spans all eight bits and keep is 0, so encode rebuilds the byte entirely from the
// variable.
constexpr BitsRow Byte(MapEntry entry, Member member, const IndexTable* table = nullptr,
                       const ValueRule* rule = nullptr) {
  return BitsRow{entry, 0, 0, {{{0, 8, member, table, rule}}}};
}

// Eight one-bit flags, bit 0 first; a null member is a bit written 0.
constexpr BitsRow Flags(MapEntry entry, std::array<Member, 8> bits, std::uint8_t at = 0) {
  // Bit b gets part b with width 1, and keep 0 makes every bit of the byte come from the flags or
  // be 0.
  BitsRow row{entry, at, 0, {}};
  for (int b = 0; b < 8; ++b) row.parts[static_cast<std::size_t>(b)] = BitPart{b, 1, bits[b]};
  return row;
}

std::uint16_t& Var(Codeplug& cp, Member member) { return cp.fields.*member; }

// The byte is read once, then each part runs bits, then table index, then decode rule. Volume bits
// 2-4 holding 6 become 4 through kVolumeCeiling.
void Decode(Codeplug& cp, const BitsRow& row) {
  const std::uint8_t byte = ImageByte(cp.image.bytes, cp.map[row.entry] + row.at);
  for (const BitPart& part : row.parts) {
    if (part.member == nullptr) continue;
    unsigned value = GetBits(byte, part.shift, part.width);
    if (part.table != nullptr) value = IndexOfRaw(*part.table, value);
    if (part.rule != nullptr && part.rule->decode != nullptr) value = part.rule->decode(value);
    Var(cp, part.member) = static_cast<std::uint16_t>(value);
  }
}

// Encode reverses the decode order: rule first, then table, then PutBits. Only one byte store
// happens per row.
void Encode(Codeplug& cp, const BitsRow& row) {
  const std::size_t offset = cp.map[row.entry] + row.at;
  // With keep 0xE8 for the owner key count row, bits 3, 5, 6 and 7 stay as the image has them,
  // while bits 0-2 and bit 4 are rebuilt.
  std::uint8_t byte = ImageByte(cp.image.bytes, offset) & row.keep;
  for (const BitPart& part : row.parts) {
    if (part.member == nullptr) continue;
    unsigned value = Var(cp, part.member);
    if (part.rule != nullptr && part.rule->encode != nullptr) value = part.rule->encode(value);
    if (part.table != nullptr) value = RawOfIndex(*part.table, static_cast<std::uint16_t>(value));
    // PutBits receives the value cut to width bits, so an out-of-range value cannot reach
    // neighbouring parts.
    byte = PutBits(byte, part.shift, part.width, value);
  }
  SetImageByte(cp.image.bytes, offset, byte);
}

void Decode(Codeplug& cp, const WordRow& row) {
  Var(cp, row.member) = ImageWord(cp.image.bytes, cp.map[row.entry]);
}
void Encode(Codeplug& cp, const WordRow& row) {
  SetImageWord(cp.image.bytes, cp.map[row.entry], Var(cp, row.member));
}

void Decode(Codeplug& cp, const ConstRow& row) {
  // With no member the decode reads nothing, yet encode still writes the constant.
  if (row.member != nullptr) Var(cp, row.member) = ImageByte(cp.image.bytes, cp.map[row.entry]);
}
void Encode(Codeplug& cp, const ConstRow& row) {
  // The stored constant always replaces whatever the decoder saw or the variable holds.
  SetImageByte(cp.image.bytes, cp.map[row.entry], row.value);
}

void Decode(Codeplug& cp, const CustomRow& row) {
  if (row.decode != nullptr) row.decode(cp);
}
void Encode(Codeplug& cp, const CustomRow& row) {
  if (row.encode != nullptr) row.encode(cp);
}

// Byte runs copied as they stand.
template <auto Member, MapEntry Entry>
void DecodeBytes(Codeplug& cp) {
  // The copy length comes from the member array's size, so the image run and the field stay the
  // same length.
  auto& bytes = cp.fields.*Member;
  CopyFromImage(bytes.data(), cp.image.bytes, cp.map[Entry], bytes.size());
}
template <auto Member, MapEntry Entry>
void EncodeBytes(Codeplug& cp) {
  const auto& bytes = cp.fields.*Member;
  CopyToImage(cp.image.bytes, cp.map[Entry], bytes.data(), bytes.size());
}
template <auto Member, MapEntry Entry>
constexpr CustomRow KeptBytes() {
  return {&DecodeBytes<Member, Entry>, &EncodeBytes<Member, Entry>};
}

// Image bytes held one per 16-bit word.
template <auto Member, MapEntry Entry>
void DecodeByteWords(Codeplug& cp) {
  // Each image byte is widened into a 16-bit word.
  auto& words = cp.fields.*Member;
  for (std::size_t i = 0; i < words.size(); ++i) {
    words[i] = ImageByte(cp.image.bytes, cp.map[Entry] + i);
  }
}
template <auto Member, MapEntry Entry>
void EncodeByteWords(Codeplug& cp) {
  const auto& words = cp.fields.*Member;
  for (std::size_t i = 0; i < words.size(); ++i) {
    // Only the low eight bits of each word are written back.
    SetImageByte(cp.image.bytes, cp.map[Entry] + i, static_cast<std::uint8_t>(words[i]));
  }
}
template <auto Member, MapEntry Entry>
constexpr CustomRow KeptByteWords() {
  return {&DecodeByteWords<Member, Entry>, &EncodeByteWords<Member, Entry>};
}

// Texts of n bytes; a terminated text also writes a zero byte after them.
template <auto Member, MapEntry Entry, std::size_t N, bool Terminated>
void DecodeText(Codeplug& cp) {
  auto& text = cp.fields.*Member;
  static_assert(std::tuple_size_v<std::remove_reference_t<decltype(text)>> == N + 1);
  CopyFromImage(text.data(), cp.image.bytes, cp.map[Entry], N);
  // The field array holds N + 1 entries, and the last is set to 0, so the text stays terminated
  // even when all N image bytes are non-zero.
  text[N] = 0;
}
template <auto Member, MapEntry Entry, std::size_t N, bool Terminated>
void EncodeText(Codeplug& cp) {
  CopyToImage(cp.image.bytes, cp.map[Entry], (cp.fields.*Member).data(), N);
  // A terminated text also clears the image byte just past its N bytes.
  if constexpr (Terminated) SetImageByte(cp.image.bytes, cp.map[Entry] + N, 0);
}
template <auto Member, MapEntry Entry, std::size_t N, bool Terminated = false>
constexpr CustomRow Text() {
  return {&DecodeText<Member, Entry, N, Terminated>, &EncodeText<Member, Entry, N, Terminated>};
}

// Decode-only: the display text comes from the password word and key count decoded by the two rows
// before. Encode writes those values through their own rows.
void DecodeOwnerKeyText(Codeplug& cp) {
  auto& f = cp.fields;
  f.OwnerKeyText = KeyPasswordText(f.cpwPfc_Rd_Msg_Ower_Pswd, f.cpwPfc_Rd_Msg_Ower_Pswd_Len);
}

void DecodeAdminPassword(Codeplug& cp) {
  const std::size_t offset = cp.map[E::cpbPfc_Rd_Msg_Super_Pswd];
  std::uint32_t value = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    // Bytes combine least significant first, so 0x78 0x56 0x34 0x12 become 0x12345678.
    value |= std::uint32_t{ImageByte(cp.image.bytes, offset + i)} << (8 * i);
  }
  cp.fields.cpbPfc_Rd_Msg_Super_Pswd = value;
  cp.fields.AdminKeyText = KeyPasswordText(value, kAdminKeyCount);
}

// Four bytes are written; the fourth belongs to 0x0FCD, whose encoder runs next.
void EncodeAdminPassword(Codeplug& cp) {
  const std::size_t offset = cp.map[E::cpbPfc_Rd_Msg_Super_Pswd];
  const std::uint32_t value = cp.fields.cpbPfc_Rd_Msg_Super_Pswd & kAdminPasswordMask;
  for (std::size_t i = 0; i < 4; ++i) {
    SetImageByte(cp.image.bytes, offset + i, static_cast<std::uint8_t>(value >> (8 * i)));
  }
}

// Ten digits: spaces dropped, "0" in front; an empty field is ten "0".
void DecodeOtaPassword(Codeplug& cp) {
  const std::size_t offset = cp.map[E::cpbZel_Ota_Password] + kOtaPasswordSkip;
  // For a stored "12 34", erasing blanks gives "1234" and front padding gives ten characters,
  // "0000001234". The bounded copy keeps the padding count from going negative.
  std::string text = CopyTextBounded(cp.image.bytes, offset, kPasswordLength);
  std::erase(text, ' ');
  text.insert(0, kPasswordLength - text.size(), '0');
  SetText(cp.fields.cpbZel_Ota_Password, text);
}

void EncodeOtaPassword(Codeplug& cp) {
  const std::size_t offset = cp.map[E::cpbZel_Ota_Password] + kOtaPasswordSkip;
  // The field's kPasswordLength bytes are written as they stand, after the six skipped bytes.
  CopyToImage(cp.image.bytes, offset, cp.fields.cpbZel_Ota_Password.data(), kPasswordLength);
}

void DecodeProgrammingPassword(Codeplug& cp) {
  const std::string stored =
      CopyTextBounded(cp.image.bytes, cp.map[E::cpbDlc_Password], kPasswordLength);
  // The stored bytes pass through ShiftTextBack, while EncodeProgrammingPassword stores through
  // ShiftTextForward.
  SetText(cp.fields.cpbDlc_Password, ShiftTextBack(stored));
}

void EncodeProgrammingPassword(Codeplug& cp) {
  std::string text = TextOf(cp.fields.cpbDlc_Password);
  // Padding with blanks, or cutting, to exactly kPasswordLength keeps the copy from reading past
  // the text.
  text.resize(kPasswordLength, ' ');
  const std::string stored = ShiftTextForward(text);
  CopyToImage(cp.image.bytes, cp.map[E::cpbDlc_Password],
              reinterpret_cast<const std::uint8_t*>(stored.data()), kPasswordLength);
}

void DecodeProfileSourceMap(Codeplug& cp) {
  auto& map = cp.fields.cpbPsd_Profile_Source_Map;
  for (std::size_t p = 0; p < map.size(); ++p) {
    // The offset is fixed rather than taken from cp.map.
    CopyFromImage(map[p].data(), cp.image.bytes, kProfileSourceMapOffset + p * kProfileSourceBytes,
                  kProfileSourceBytes);
  }
}

void EncodeProfileSourceMap(Codeplug& cp) {
  const auto& map = cp.fields.cpbPsd_Profile_Source_Map;
  for (std::size_t p = 0; p < map.size(); ++p) {
    CopyToImage(cp.image.bytes, kProfileSourceMapOffset + p * kProfileSourceBytes, map[p].data(),
                kProfileSourceBytes);
  }
}

// Bit p of a four-byte mask belongs to profile p + 1.
std::uint32_t ReadProfileMask(const Codeplug& cp, MapEntry entry) {
  // Least significant byte first, so bit p of the result is profile p + 1's bit.
  std::uint32_t mask = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    mask |= std::uint32_t{ImageByte(cp.image.bytes, cp.map[entry] + i)} << (8 * i);
  }
  return mask;
}

void WriteProfileMask(Codeplug& cp, MapEntry entry, std::uint32_t mask) {
  for (std::size_t i = 0; i < 4; ++i) {
    SetImageByte(cp.image.bytes, cp.map[entry] + i, static_cast<std::uint8_t>(mask >> (8 * i)));
  }
}

void DecodeProfileStates(Codeplug& cp) {
  auto& f = cp.fields;
  // The raw active bytes are kept as they are, and the per-profile states are derived from the
  // same four bytes.
  CopyFromImage(f.cplPsd_Profile_Active.data(), cp.image.bytes, cp.map[E::cplPsd_Profile_Active],
                f.cplPsd_Profile_Active.size());
  const std::uint32_t mask = ReadProfileMask(cp, E::cplPsd_Profile_Active);
  for (std::size_t p = 0; p < kProfileCount; ++p) {
    // A set bit gives kProfileActive and a clear bit gives 0.
    f.ProfileStates[p] = ((mask >> p) & 1) != 0 ? kProfileActive : 0;
  }
}

void EncodeProfileMasks(Codeplug& cp) {
  const auto& f = cp.fields;
  std::uint32_t enable = 0;
  // The enable mask is rebuilt from the four byte-sized entries of cplPsd_Profile_Enable, least
  // significant first.
  for (std::size_t k = 0; k < f.cplPsd_Profile_Enable.size(); ++k) {
    enable |= std::uint32_t{static_cast<std::uint8_t>(f.cplPsd_Profile_Enable[k])} << (8 * k);
  }
  WriteProfileMask(cp, E::cplPsd_Profile_Enable, enable);
  std::uint32_t active = 0;
  for (std::size_t p = 0; p < kProfileCount; ++p) {
    // Only a state equal to kProfileActive sets its bit, and any other state writes the bit as 0.
    if (f.ProfileStates[p] == kProfileActive) active |= std::uint32_t{1} << p;
  }
  WriteProfileMask(cp, E::cplPsd_Profile_Active, active);
}

// The menu options a Vivud Eviv pager does not have; SelfProgOption follows the decoded flag.
void DecodeOptionLimits(Codeplug& cp) {
  auto& f = cp.fields;
  // These options are forced to 0 after their flag rows decoded them, so the following rows see
  // the limited values.
  if (f.ProductionType == kVivudEviv) {
    f.cpfUif_Today_Option = 0;
    f.cpfUif_Self_Prgm_Option = 0;
  }
  // Copied after the override, so the self-programming state computed next uses the limited
  // option.
  f.SelfProgOption = f.cpfUif_Self_Prgm_Option;
}

// The user's profiles among the enabled slots: the SP slot (31) and the OTA slot (32, or 3 on
// Vivud Eviv) count only while they are not reserved for their special profile.
void DecodeEnabledProfiles(Codeplug& cp) {
  auto& f = cp.fields;
  const std::uint32_t mask = ReadProfileMask(cp, E::cplPsd_Profile_Enable);
  for (std::size_t k = 0; k < f.cplPsd_Profile_Enable.size(); ++k) {
    // The byte array is refreshed from the same little-endian mask that the counts use.
    f.cplPsd_Profile_Enable[k] = static_cast<std::uint8_t>(mask >> (8 * k));
  }
  const int sp = GetSelfProgState(f.SpSupported, f.ProductionType, f.SelfProgOption);
  const int ota =
      GetOtaState(f.OtaSupported, f.ProductionType, f.SelfProgOption, f.OtaProgrammingDisabled);
  // The reserved slots depend on self-programming and OTA state, so this decoder must run after
  // the option flags and DecodeOptionLimits.
  const TReservedSlots reserved = ReservedSlots(sp, ota);
  const bool noSpProfile = !reserved.selfProg;
  const bool noOtaProfile = !reserved.ota;
  const auto bit = [mask](int p) { return static_cast<std::uint16_t>((mask >> p) & 1); };
  // Counts the set bits among profiles 1 to n: bits 0 to n - 1.
  const auto countBelow = [mask](int n) { return std::popcount(mask & ((1u << n) - 1)); };
  int count = 0;
  if (f.ProductionType == kVivudEviv) {
    // On Vivud Eviv, slots 1-2 always count, and slot 3 counts only when it is not reserved for
    // the OTA profile. A mask of 0x7 with OTA reserved gives 2.
    count = countBelow(2) + (noOtaProfile ? bit(2) : 0);
    f.SpProfileEnabled = 0;
    f.OtaProfileEnabled = bit(2);
  } else {
    // Bits 0-29 always count, bit 30 (slot 31) counts when SP is not reserved, and bit 31 (slot
    // 32) counts when OTA is not reserved. Mask 0xC0000007 gives 3 with both reserved and 5 with
    // neither.
    count = countBelow(noSpProfile ? 31 : 30) + (noOtaProfile ? bit(31) : 0);
    f.SpProfileEnabled = bit(30);
    f.OtaProfileEnabled = bit(31);
  }
  f.EnabledProfileCount = static_cast<std::uint16_t>(count);
}

void ClearUnusedTail(Codeplug& cp) {
  // Encode-only: the tail is zeroed on every encode, whatever the image held.
  FillImageBytes(cp.image.bytes, cp.map[E::cpb_Field_191B], kUnusedTailSize, 0);
}

// In decode order; the encoder walks the same rows. Where a byte is written twice (0x0F99,
// 0x1898, 0x0F9A, 0x0FCD after the 32-bit administrator password, the tone bits of 0x189C after
// its word) the later row wins, so the order is part of the format.
constexpr Row kRows[] = {
    BitsRow{E::cpwPsd_Reminder_Alert,
            0,
            0,
            {{{0, 3, &F::cpbPsd_Reminder_Alert_alert_mode},
              {3, 5, &F::cpbPsd_Reminder_Alert_pattern_index, nullptr, &kToneFloor}}}},
    BitsRow{E::cpwPsd_Reminder_Alert,
            1,
            0,
            {{{0, 1, &F::cpfPsd_Reminder_vib_interval},
              {1, 1, &F::cpfPsd_Reminder_escalating},
              {2, 1, &F::cpfPsd_Reminder_Alert},
              {3, 2, &F::cpbPsd_Reminder_Alert_duration},
              {5, 3, &F::cpbPsd_Reminder_Alert_interval}}}},
    Byte(E::cpbPfc_Reminder_Timeout_Period, &F::cpbPfc_Reminder_Timeout_Period),
    BitsRow{E::cpbMpc_Alert_Flags,
            0,
            0,
            {{{0, 2, &F::cpfMpc_Alert_mode},
              {2, 3, &F::cpfMpc_Alert_Volume, nullptr, &kVolumeCeiling},
              {5, 1, &F::cpf_Alert_Item0},
              {6, 1, &F::cpfMpc_Out_Of_Range},
              {7, 1, &F::cpfFma_Pfc_Mpc_Alert_By_Folder}}}},
    BitsRow{E::cpbMpc_Vibrate_Flags,
            0,
            0,
            {{{0, 2, &F::cpfMpc_chirp},
              {2, 2, &F::cpfMpc_Vibrate_Interval},
              {4, 4, &F::cpfMpc_Vibrator_Alert_Delay, nullptr, &kZeroDelayIsOne}}}},
    Byte(E::cpbPsd_Out_Of_Range_Time, &F::cpbPsd_Out_Of_Range_Time, &kOutOfRangeTimes),
    KeptBytes<&F::cpbPsd_Dynamic_Priority_Alert_Leadcode,
              E::cpbPsd_Dynamic_Priority_Alert_Leadcode>(),
    Byte(E::cpb_Field_0F98, &F::cpb_Field_0F98),
    Byte(E::cpbUif_Low_Batt_Tone_index, &F::cpb_Field_0F99),
    Byte(E::cpb_Field_0F9A, &F::cpb_Field_0F9A),
    CustomRow{&DecodeOtaPassword, &EncodeOtaPassword},
    KeptBytes<&F::cpb_Field_0FAB, E::cpb_Field_0FAB>(),
    KeptBytes<&F::cpb_Field_0FB1, E::cpb_Field_0FB1>(),
    CustomRow{&DecodeProgrammingPassword, &EncodeProgrammingPassword},
    WordRow{E::cpwPfc_Rd_Msg_Valid_Duration, &F::cpwPfc_Rd_Msg_Valid_Duration},
    BitsRow{E::cpbFma_OOR_Act_Source_Index,
            0,
            0,
            {{{0, 7, &F::cpbFma_OOR_Act_Source_Index}, {7, 1, &F::cpf_Feature_Item16}}}},
    Byte(E::cpbUif_Out_Of_Range_Timeout, &F::cpbUif_Out_Of_Range_Timeout, nullptr,
         &kZeroTimeoutIsThree),
    BitsRow{E::cpwPfc_Rd_Msg_Ower_Pswd_Len,
            0,
            0xE8,
            {{{0, 3, &F::cpwPfc_Rd_Msg_Ower_Pswd_Len, nullptr, &kOwnerKeyCount},
              {4, 1, &F::cpfPfc_Rd_Msg_Ower_Pswd_Flag}}}},
    WordRow{E::cpwPfc_Rd_Msg_Ower_Pswd, &F::cpwPfc_Rd_Msg_Ower_Pswd},
    CustomRow{&DecodeOwnerKeyText, nullptr},
    CustomRow{&DecodeAdminPassword, &EncodeAdminPassword},
    Flags(E::cpbFma_Dup_Flags,
          {&F::cpf_Feature_Item0, &F::cpf_Feature_Item1, &F::cpf_Field_0FCD_B2,
           &F::cpf_Feature_Item7, &F::cpfFma_Rmm_duplication, &F::cpf_Feature_Item2,
           &F::cpfFma_Duplication_Recorrect, &F::cpfPfc_Multi_Profile_Active}),
    WordRow{E::cpwFma_Repeat_Allow_Match_CharNum, &F::cpwFma_Repeat_Allow_Match_CharNum},
    Byte(E::cpbFma_Repeat_Allow_Error_CharNum, &F::cpbFma_Repeat_Allow_Error_CharNum),
    ConstRow{E::cpbZel_Const_0FD1, 0x44, nullptr},
    Byte(E::cpbFma_Max_Msgs_In_Folder, &F::cpbFma_Max_Msgs_In_Folder, &kMaxMsgsInFolder),
    Byte(E::cpbFma_Seq_Lockout_Period, &F::cpbFma_Seq_Lockout_Period),
    Flags(E::cpbPfc_Msg_Flags,
          {&F::cpf_Field_0FD4_B0, &F::cpf_Feature_Item3, &F::cpf_Feature_Item4,
           &F::cpf_Field_0FD4_B3, &F::cpf_Feature_Item13, &F::cpfPfc_Rd_Msg_Pswd_Enable,
           &F::cpfPfc_Rd_Msg_Pswd_Level, &F::cpbPfc_Rd_Msg_Pswd_User_Change}),
    Flags(E::cpbUif_Menu_Flags_1,
          {&F::cpf_Menu_G2_1, &F::cpf_Menu_G2_0, &F::cpf_Menu_G3_1, &F::cpf_Menu_G3_0,
           &F::cpf_Menu_G0_1, &F::cpf_Menu_G0_0, &F::cpf_Menu_G1_1, &F::cpf_Menu_G1_0}),
    Flags(E::cpbUif_Menu_Flags_2,
          {&F::cpf_Menu_G4_1, &F::cpf_Menu_G4_0, &F::cpf_Menu_G5_1, &F::cpf_Menu_G5_0,
           &F::cpf_Menu_G6_1, &F::cpf_Menu_G6_0, &F::cpf_Menu_G7_1, &F::cpf_Menu_G7_0}),
    Flags(E::cpbPfc_Alert_Flags,
          {&F::cpf_Alert_Item2, &F::cpf_Feature_Item5, &F::cpf_Feature_Item6, &F::cpf_Feature_Item8,
           &F::cpf_Alert_Item3, &F::cpf_Alert_Item4, &F::cpbPfc_Show_Toolbar_Prompt, nullptr}),
    BitsRow{E::cpbDis_Display_Flags,
            0,
            0,
            {{{0, 2, &F::cpfDis_Display_Format, nullptr, &kDateFormat},
              {2, 1, &F::cpf_Field_0FD8_B2},
              {3, 1, &F::cpf_Feature_Item15},
              {4, 1, &F::cpf_Feature_Item14},
              {5, 1, &F::cpf_Alert_Item5},
              {7, 1, &F::cpf_Alert_Item1}}}},
    BitsRow{E::cpbBlc_Backlight_Flags,
            0,
            0,
            {{{0, 3, &F::cpfBlc_Normal_Backlight}, {3, 1, &F::cpf_Field_0FD9_B3}}}},
    Byte(E::cpbDis_Optimal_Contrast, &F::cpbDis_Optimal_Contrast, &kContrastLevels),
    BitsRow{E::cpbPfc_Turn_On_Flags,
            0,
            0,
            {{{0, 5, &F::cpfPfc_Turn_On_Pager, &kTurnOnSeconds},
              {5, 1, &F::cpf_Field_0FDB_B5},
              {6, 1, &F::cpf_Feature_Item9},
              {7, 1, &F::cpf_Feature_Item10}}}},
    BitsRow{E::cpbBlc_Duty_Saved_Window,
            0,
            0,
            {{{0, 4, &F::cpbBlc_Normal_Backlight_Duty}, {4, 4, &F::cpbUif_Saved_Window_Timeout}}}},
    Byte(E::cpb_Field_0FDD, &F::cpb_Field_0FDD),
    // The whole byte first, then the time-out into its low bits.
    Byte(E::cpbUif_State_Timeout, &F::cpbUif_State_Timeout),
    BitsRow{E::cpbUif_State_Timeout, 0, 0xF0, {{{0, 4, &F::cpbUif_State_Timeout_Value}}}},
    Byte(E::cpb_Field_0FDF, &F::cpb_Field_0FDF),
    CustomRow{nullptr, &EncodeProfileMasks},
    CustomRow{&DecodeProfileSourceMap, &EncodeProfileSourceMap},
    CustomRow{&DecodeProfileStates, nullptr},
    KeptByteWords<&F::cpbPsd_Profile_Week_Cycle_Set, E::cpbPsd_Profile_Week_Cycle_Set>(),
    KeptByteWords<&F::cpwPsd_Profile_Schedule_On_Time, E::cpwPsd_Profile_Schedule_On_Time>(),
    KeptBytes<&F::cpbPsd_Dynamic_Folder_Leadcode, E::cpbPsd_Dynamic_Folder_Leadcode>(),
    Flags(E::cpbUif_Option_Flags_1,
          {&F::cpf_Field_1888_B0, &F::cpfUif_Today_Option, &F::cpf_Field_1888_B2,
           &F::cpf_Field_1888_B3, &F::cpf_Field_1888_B4, &F::cpf_Field_1888_B5,
           &F::cpfUif_User_Guide_Option, &F::cpfUif_Emergency_ACK_Message_Option}),
    Flags(E::cpwUif_Option_Flags_2,
          {&F::cpf_Field_1889_B0, &F::cpf_Field_1889_B1, &F::cpf_Field_1889_B2,
           &F::cpfUif_On_Off_Duty_Option, &F::cpf_Field_1889_B4, &F::cpfUif_Alert_Setting_Option,
           &F::cpf_Field_1889_B6, &F::cpf_Field_1889_B7}),
    Flags(E::cpwUif_Option_Flags_2,
          {&F::cpf_Field_188A_B0, &F::cpf_Field_188A_B1, &F::cpf_Field_188A_B2,
           &F::cpf_Field_188A_B3, &F::cpf_Field_188A_B4, &F::cpfUif_RF_Test_Option,
           &F::cpfUif_Self_Prgm_Option, &F::cpf_Field_188A_B7},
          1),
    CustomRow{&DecodeOptionLimits, nullptr},
    ConstRow{E::cpb_Field_188B, 0xFF, &F::cpb_Field_188B},
    // Needs SelfProgOption, decoded just above.
    CustomRow{&DecodeEnabledProfiles, nullptr},
    Byte(E::cpbIlc_Indicator_Led_Red_Cycle, &F::cpbIlc_Indicator_Led_Red_Cycle),
    Byte(E::cpbIlc_Indicator_Led_Green_Cycle, &F::cpbIlc_Indicator_Led_Green_Cycle),
    WordRow{E::cpw_Field_188E, &F::cpw_Field_188E},
    WordRow{E::cpw_Field_1890, &F::cpw_Field_1890},
    Byte(E::cpb_Field_1892, &F::cpb_Field_1892),
    Byte(E::cpbMpc_Alert_Duration, &F::cpbMpc_Alert_Duration, &kAlertDurations),
    Byte(E::cpb_Field_1894, &F::cpb_Field_1894),
    Byte(E::cpb_Field_1895, &F::cpb_Field_1895),
    Byte(E::cpb_Field_1896, &F::cpb_Field_1896),
    Byte(E::cpb_Field_1897, &F::cpb_Field_1897),
    Byte(E::cpb_Field_0F9A, &F::cpb_Field_0F9A),
    Byte(E::cpbUif_OOR_Tone_index, &F::cpb_Field_1898),
    Byte(E::cpb_Field_1899, &F::cpb_Field_1899),
    Byte(E::cpb_Field_189A, &F::cpb_Field_189A),
    Byte(E::cpb_Field_189B, &F::cpb_Field_189B),
    BitsRow{E::cpbUif_Key_Lock,
            0,
            0,
            {{{0, 7, &F::cpbUif_Auto_Key_Lock_Time}, {7, 1, &F::cpbUif_Key_Lock_Enable}}}},
    Text<&F::cpbCns_Customer_Serial_Number_Str, E::cpbCns_Customer_Serial_Number_Str,
         kSerialNumberLength, true>(),
    Byte(E::cpbUif_Read_Msg_State_Timeout, &F::cpbUif_Read_Msg_State_Timeout),
    BitsRow{E::cpbUif_Universal_Alert_Flags,
            0,
            0xE0,
            {{{0, 1, &F::cpfUif_Universal_Alert_Option},
              {1, 1, &F::cpf_Field_1906_B1},
              {2, 1, &F::cpf_Field_1906_B2},
              {3, 1, &F::cpf_Field_1906_B3},
              {4, 1, &F::cpf_Field_1906_B4}}}},
    // The whole word first, then the tone into bits 3-7 of its first byte.
    WordRow{E::cpwMpc_Priority_Alert_pattern_index, &F::cpwMpc_Priority_Alert_pattern_index},
    BitsRow{E::cpwMpc_Priority_Alert_pattern_index,
            0,
            0x07,
            {{{3, 5, &F::cpbMpc_Priority_Alert_Tone}}}},
    Byte(E::cpbMpc_gac_tone_index, &F::cpbMpc_gac_tone_index, nullptr, &kToneFloor),
    Byte(E::cpbMpc_mac_tone_index, &F::cpbMpc_mac_tone_index, nullptr, &kToneFloor),
    Byte(E::cpb_Field_18A0, &F::cpb_Field_18A0),
    Byte(E::cpbUif_Low_Batt_Tone_index, &F::cpbUif_Low_Batt_Tone_index, nullptr, &kToneFloor),
    Byte(E::cpbUif_OOR_Tone_index, &F::cpbUif_OOR_Tone_index, nullptr, &kToneFloor),
    BitsRow{E::cpbDlc_Security_Flags,
            0,
            0,
            {{{0, 2, &F::cpbDlc_security}, {2, 1, &F::cpbDlc_Relay_On_By_Capcode}}}},
    BitsRow{E::cpbUif_Toolbar_Prompt,
            0,
            0,
            {{{0, 4, &F::cpbUif_Toolbar_Prompt_Timeout, nullptr, &kToolbarTimeout},
              {4, 1, &F::cpf_Field_18A2_B4},
              {5, 1, &F::cpfUif_Show_Standby_Prompt1},
              {6, 1, &F::cpfUif_Show_Standby_Prompt2},
              {7, 1, &F::cpfUif_Show_Standby_Prompt3}}}},
    Text<&F::cpbUif_Standby_Prompt_Line_1, E::cpbUif_Standby_Prompt_Line_1, kStandbyPromptSize>(),
    Text<&F::cpbUif_Standby_Prompt_Line_2, E::cpbUif_Standby_Prompt_Line_2, kStandbyPromptSize>(),
    Text<&F::cpbUif_Standby_Prompt_Line_3, E::cpbUif_Standby_Prompt_Line_3, kStandbyPromptSize>(),
    Byte(E::cpbDlc_Relay_Auto_Off_Timeout, &F::cpbDlc_Relay_Auto_Off_Timeout),
    BitsRow{E::cpbUif_Backlight_Mode_Flags,
            0,
            0x98,
            {{{0, 2, &F::cpbUif_Backlight_Op_Control_Flag},
              {2, 1, &F::cpbUif_UI_Operation_Mode},
              {5, 1, &F::cpbBlc_Backlight_Flash_Enable},
              {6, 1, &F::cpfFma_Rf_Silent_Program}}}},
    Byte(E::cpbMpc_Gac_Alert_Duration, &F::cpbMpc_Gac_Alert_Duration, &kAlertSeconds),
    Byte(E::cpbMpc_Mac_Alert_Duration, &F::cpbMpc_Mac_Alert_Duration, &kAlertSeconds),
    Byte(E::cpbMpc_Rac_Alert_Duration, &F::cpbMpc_Rac_Alert_Duration, &kAlertSeconds),
    Byte(E::cpbMpc_Oor_Alert_Duration, &F::cpbMpc_Oor_Alert_Duration, &kAlertSeconds),
    Byte(E::cpbMpc_Low_Batt_Alert_Duration, &F::cpbMpc_Low_Batt_Alert_Duration, &kAlertSeconds),
    CustomRow{nullptr, &ClearUnusedTail},
};

}  // namespace

void DecodeBlock2Settings(Codeplug& cp) {
  // Rows run in table order, which matters: derived fields read variables filled by earlier rows,
  // and a member decoded by two rows, such as cpb_Field_0F9A, keeps the later row's value.
  for (const Row& row : kRows) std::visit([&cp](const auto& r) { Decode(cp, r); }, row);
}

void EncodeBlock2Settings(Codeplug& cp) {
  // The same order as decode, so where two rows write one byte the later row's bits remain.
  // ClearUnusedTail, the last row, zeroes the tail after everything else.
  for (const Row& row : kRows) std::visit([&cp](const auto& r) { Encode(cp, r); }, row);
}

}  // namespace k7
