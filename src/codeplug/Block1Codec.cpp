/*
 * Converts block 1 of a codeplug image to and from Block1Fields through one table, kRows. Each row
 * names a map entry plus a decoder and an encoder for the bytes at that entry's offset.
 * DecodeBlock1Settings and EncodeBlock1Settings walk the table in order and look up each offset in
 * the codeplug's own map, so that map must be loaded first. Some rows depend on earlier ones: the
 * rapid-call timeout reads the coding format decoded before it, and the baud parameters are
 * derived from that format on encode. CodecContext chooses between the pager's own values and the
 * decoded fields.
 */
#include "codeplug/Block1Codec.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>

#include "codeplug/FieldAccess.h"
#include "codeplug/Frequency.h"
#include "codeplug/RicEntry.h"
#include "codeplug/SRecords.h"
#include "common/ErrorCodes.h"

namespace k7 {
namespace {

using Word = std::uint16_t Block1Fields::*;
using ByteTriple = std::array<std::uint16_t, 3> Block1Fields::*;

// The unused run after the encryption flags, cleared with the option flags.
constexpr std::size_t kField02A9Size = 199;
// The type-code half of the per-source byte is always reached here, whatever the map says.
constexpr std::size_t kSourceTypeOffset = 0x002E;

// Formats are indexed 0 to 2. The decoders clamp the two-bit stored value to 2, so a stored 3
// reads as 2400 baud.
constexpr int kCodingFormatCount = 3;  // 512, 1200 and 2400 baud

// Indexed by codingFormat: format 1 writes 80 to parameter A and 48 to parameter B.
constexpr std::array<std::uint8_t, kCodingFormatCount> kBaudParamA = {53, 80, 128};
constexpr std::array<std::uint8_t, kCodingFormatCount> kBaudParamB = {21, 48, 96};

// Rapid-call timeouts of 1, 2, 3, 5 and 10 minutes in POCSAG batches, per coding format.
constexpr std::size_t kRapidCallTimeoutCount = 5;
// Index 3 is the 5-minute timeout. It is used when the format is unknown or when the stored word
// matches no entry in its row.
constexpr std::uint16_t kRapidCallDefaultIndex = 3;
// Rows are indexed by coding format and columns by timeout index; for example, format 0 with index
// 2 stores 169 batches.
constexpr std::array<std::array<std::uint16_t, kRapidCallTimeoutCount>, kCodingFormatCount>
    kRapidCallTimeouts = {{
        {56, 112, 169, 282, 564},
        {132, 264, 397, 661, 1323},
        {264, 529, 794, 1323, 2647},
    }};

// Guards every table lookup by coding format; negative values and values of 3 or more take the
// fallback path.
bool IsKnownCodingFormat(int codingFormat) {
  return codingFormat >= 0 && codingFormat < kCodingFormatCount;
}

// Turns any nonzero value into one set bit, so Flag(5, 3) gives 0x08.
std::uint8_t Flag(unsigned value, int bit) {
  return static_cast<std::uint8_t>((value != 0 ? 1u : 0u) << bit);
}

// Replaces width bits at shift of an image byte and keeps the others.
void MergeBits(Codeplug& cp, std::size_t at, int shift, int width, unsigned value) {
  // For example, shift 3, width 1 and value 1 on a stored 0xF0 gives 0xF8.
  SetImageByte(cp.image.bytes, at, PutBits(ImageByte(cp.image.bytes, at), shift, width, value));
}

// One field: where its map entry puts it and how it goes each way. A row without a decoder is
// only written.
struct FieldRow {
  MapEntry entry;
  // Null for rows that are only written; DecodeBlock1Settings skips those rows.
  void (*decode)(Codeplug& cp, std::size_t at);
  // Never null in kRows, since EncodeBlock1Settings calls it without a check.
  void (*encode)(Codeplug& cp, const CodecContext& ctx, std::size_t at);
};

// One image byte to a Word field and back; encode keeps only the field's low 8 bits.
template <Word member>
constexpr FieldRow KeptByte(MapEntry entry) {
  return {entry,
          [](Codeplug& cp, std::size_t at) { cp.fields.*member = ImageByte(cp.image.bytes, at); },
          [](Codeplug& cp, const CodecContext&, std::size_t at) {
            SetImageByte(cp.image.bytes, at, static_cast<std::uint8_t>(cp.fields.*member));
          }};
}

// One image word to a Word field and back, through ImageWord and SetImageWord.
template <Word member>
constexpr FieldRow KeptWord(MapEntry entry) {
  return {entry,
          [](Codeplug& cp, std::size_t at) { cp.fields.*member = ImageWord(cp.image.bytes, at); },
          [](Codeplug& cp, const CodecContext&, std::size_t at) {
            SetImageWord(cp.image.bytes, at, cp.fields.*member);
          }};
}

// Three consecutive image bytes, each held in its own 16-bit slot of the array.
template <ByteTriple member>
constexpr FieldRow KeptBytes(MapEntry entry) {
  return {entry,
          [](Codeplug& cp, std::size_t at) {
            auto& bytes = cp.fields.*member;
            for (std::size_t i = 0; i < bytes.size(); ++i) {
              bytes[i] = ImageByte(cp.image.bytes, at + i);
            }
          },
          [](Codeplug& cp, const CodecContext&, std::size_t at) {
            const auto& bytes = cp.fields.*member;
            for (std::size_t i = 0; i < bytes.size(); ++i) {
              SetImageByte(cp.image.bytes, at + i, static_cast<std::uint8_t>(bytes[i]));
            }
          }};
}

// Decode reads the stored byte into the field, but encode always writes value, so an edited field
// never reaches the image.
template <Word member, std::uint8_t value>
constexpr FieldRow ConstantByte(MapEntry entry) {
  return {entry,
          [](Codeplug& cp, std::size_t at) { cp.fields.*member = ImageByte(cp.image.bytes, at); },
          [](Codeplug& cp, const CodecContext&, std::size_t at) {
            SetImageByte(cp.image.bytes, at, value);
          }};
}

// Like ConstantByte for a word: the decoded field is informational only, and encode writes value.
template <Word member, std::uint16_t value>
constexpr FieldRow ConstantWord(MapEntry entry) {
  return {entry,
          [](Codeplug& cp, std::size_t at) { cp.fields.*member = ImageWord(cp.image.bytes, at); },
          [](Codeplug& cp, const CodecContext&, std::size_t at) {
            SetImageWord(cp.image.bytes, at, value);
          }};
}

// Decode splits the stored byte into low and high nibbles. Encode writes value whole, so 0x32
// decodes next time as low 2 and high 3.
template <Word low, Word high, std::uint8_t value>
constexpr FieldRow ConstantNibbles(MapEntry entry) {
  return {entry,
          [](Codeplug& cp, std::size_t at) {
            const std::uint8_t byte = ImageByte(cp.image.bytes, at);
            cp.fields.*low = GetBits(byte, 0, 4);
            cp.fields.*high = GetBits(byte, 4, 4);
          },
          [](Codeplug& cp, const CodecContext&, std::size_t at) {
            SetImageByte(cp.image.bytes, at, value);
          }};
}

// The baud parameters follow the coding format; an unknown format leaves them as they are.
template <Word member, const std::array<std::uint8_t, kCodingFormatCount>& table>
constexpr FieldRow BaudParam(MapEntry entry) {
  // There is no decoder, so the field keeps whatever it held until an encode derives it from the
  // coding format.
  return {entry, nullptr, [](Codeplug& cp, const CodecContext&, std::size_t at) {
            Block1Fields& f = cp.fields;
            // An unknown format leaves both the field and the image byte untouched.
            if (!IsKnownCodingFormat(f.codingFormat)) return;
            f.*member = table[static_cast<std::size_t>(f.codingFormat)];
            SetImageByte(cp.image.bytes, at, static_cast<std::uint8_t>(f.*member));
          }};
}

// Returns the position of raw in its format's row; for example, format 1 with 397 gives 2.
std::uint16_t RapidCallTimeoutIndex(int codingFormat, std::uint16_t raw) {
  if (!IsKnownCodingFormat(codingFormat)) return kRapidCallDefaultIndex;
  const auto& row = kRapidCallTimeouts[static_cast<std::size_t>(codingFormat)];
  const auto last = std::find(row.rbegin(), row.rend(), raw);
  if (last == row.rend()) return kRapidCallDefaultIndex;
  // Turns the reverse iterator back into a forward index: for element k, rend minus the iterator
  // is k + 1.
  return static_cast<std::uint16_t>(row.rend() - last - 1);
}

void DecodeDataOption(Codeplug& cp, std::size_t at) {
  const std::uint8_t byte = ImageByte(cp.image.bytes, at);
  // Bit 3 is the inverse flag; bits 4-5 are also read, clamped to 2, into sp_codingFormat.
  cp.fields.cpfPsd_Data_Inverse = GetBits(byte, 3, 1);
  cp.fields.sp_codingFormat = std::min<int>(GetBits(byte, 4, 2), 2);
}
void EncodeDataOption(Codeplug& cp, const CodecContext&, std::size_t at) {
  // Only bit 3 is written back, so sp_codingFormat is decode-only and the byte's other bits stay
  // as stored.
  MergeBits(cp, at, 3, 1, cp.fields.cpfPsd_Data_Inverse != 0);
}

void DecodeField0017(Codeplug& cp, std::size_t at) {
  const std::uint8_t byte = ImageByte(cp.image.bytes, at);
  // The whole byte is kept, and bits 2 and 3 are also exposed as separate flags.
  cp.fields.cpb_Field_0017 = byte;
  cp.fields.cpf_Feature_Item11 = GetBits(byte, 2, 1);
  cp.fields.cpf_Feature_Item12 = GetBits(byte, 3, 1);
}
void EncodeField0017(Codeplug& cp, const CodecContext&, std::size_t at) {
  const Block1Fields& f = cp.fields;
  // Mask 0x0E clears bits 1-3 before bits 2 and 3 are set from the flags, so bit 1 is always
  // written as zero. For example, a kept 0xFF with both flags off gives 0xF1.
  std::uint8_t byte = static_cast<std::uint8_t>(f.cpb_Field_0017) & ~0x0E;
  byte |= Flag(f.cpf_Feature_Item11, 2) | Flag(f.cpf_Feature_Item12, 3);
  SetImageByte(cp.image.bytes, at, byte);
}

void DecodeCodingFormat(Codeplug& cp, std::size_t at) {
  // Bits 4-5, with a stored 3 clamped to format 2.
  cp.fields.codingFormat = std::min<int>(GetBits(ImageByte(cp.image.bytes, at), 4, 2), 2);
}
void EncodeCodingFormat(Codeplug& cp, const CodecContext&, std::size_t at) {
  // Rebuilds the byte from 0x02 with the format in bits 4-7, so the low nibble is always 2; format
  // 1 gives 0x12.
  SetImageByte(cp.image.bytes, at,
               PutBits(0x02, 4, 4, static_cast<unsigned>(cp.fields.codingFormat)));
}

void DecodeField001D(Codeplug& cp, std::size_t at) {
  const std::uint8_t byte = ImageByte(cp.image.bytes, at);
  cp.fields.cpb_Field_001D_Lo = GetBits(byte, 0, 4);
  cp.fields.cpf_Field_001D_B4 = GetBits(byte, 4, 1);
  cp.fields.cpf_Field_001D_B5 = GetBits(byte, 5, 1);
}
void EncodeField001D(Codeplug& cp, const CodecContext&, std::size_t at) {
  const Block1Fields& f = cp.fields;
  // Low values above 5 are written as 0, and bits 6-7 are always zero; low 7 with B4 set gives
  // 0x10.
  const unsigned low = f.cpb_Field_001D_Lo > 5 ? 0 : f.cpb_Field_001D_Lo;
  SetImageByte(
      cp.image.bytes, at,
      static_cast<std::uint8_t>(low | Flag(f.cpf_Field_001D_B4, 4) | Flag(f.cpf_Field_001D_B5, 5)));
}

// Folders live in bits 3-7 and type codes in bits 0-2 of the same bytes; each half keeps the
// other's bits.
void DecodeSourceTable(Codeplug& cp, std::size_t at) {
  Block1Fields& f = cp.fields;
  for (std::size_t s = 0; s < kSourceCount; ++s) {
    // Folders are read at the map's offset, while the type codes below use the fixed 0x002E.
    f.cpbPsd_Fma_Msg_Info_Tbl_folder[s] = GetBits(ImageByte(cp.image.bytes, at + s), 3, 5);
  }
  for (std::size_t s = 0; s < kSourceCount; ++s) {
    // The 3-bit type code becomes a letter here, and MessageTypeCode turns it back into a code on
    // encode.
    f.cpbPsd_Source_Type[s] =
        RicTypeLetter(GetBits(ImageByte(cp.image.bytes, kSourceTypeOffset + s), 0, 3));
  }
}
void EncodeSourceTable(Codeplug& cp, const CodecContext&, std::size_t at) {
  const Block1Fields& f = cp.fields;
  for (std::size_t s = 0; s < kSourceCount; ++s) {
    // MergeBits keeps bits 0-2, so the type codes merged next and these folder bits do not
    // overwrite each other.
    MergeBits(cp, at + s, 3, 5, f.cpbPsd_Fma_Msg_Info_Tbl_folder[s]);
  }
  for (std::size_t s = 0; s < kSourceCount; ++s) {
    MergeBits(cp, kSourceTypeOffset + s, 0, 3,
              static_cast<unsigned>(MessageTypeCode(f.cpbPsd_Source_Type[s])));
  }
}

// Reads the coding format, so it runs after 0x0018 in both directions.
void DecodeRapidCallTimeout(Codeplug& cp, std::size_t at) {
  Block1Fields& f = cp.fields;
  // The raw word is kept beside the index, so a value missing from the table survives an encode.
  f.cpwPsd_Rc_Addr_Drop_PatchNum = ImageWord(cp.image.bytes, at);
  f.cpwPsd_Rc_Addr_Drop_PatchNum_Index =
      RapidCallTimeoutIndex(f.codingFormat, f.cpwPsd_Rc_Addr_Drop_PatchNum);
}
// Without a known coding format or list index the raw word stays as decoded.
void EncodeRapidCallTimeout(Codeplug& cp, const CodecContext&, std::size_t at) {
  Block1Fields& f = cp.fields;
  // Only a known format with an index of 0-4 replaces the raw word from the table; format 2 with
  // index 4 writes 2647.
  if (IsKnownCodingFormat(f.codingFormat) &&
      f.cpwPsd_Rc_Addr_Drop_PatchNum_Index < kRapidCallTimeoutCount) {
    f.cpwPsd_Rc_Addr_Drop_PatchNum = kRapidCallTimeouts[static_cast<std::size_t>(f.codingFormat)]
                                                       [f.cpwPsd_Rc_Addr_Drop_PatchNum_Index];
  }
  SetImageWord(cp.image.bytes, at, f.cpwPsd_Rc_Addr_Drop_PatchNum);
}

void DecodeEncryptionSources(Codeplug& cp, std::size_t at) {
  for (std::size_t s = 0; s < kSourceCount; ++s) {
    // One bit per source, eight per byte, low bit first: source 10 is bit 2 of the second byte.
    cp.fields.cpbMdc_Encryption_Source[s] =
        GetBits(ImageByte(cp.image.bytes, at + s / 8), static_cast<int>(s % 8), 1);
  }
}
void EncodeEncryptionSources(Codeplug& cp, const CodecContext&, std::size_t at) {
  // Each byte is rebuilt from the flags rather than merged, so all eight stored bits of each
  // written byte are replaced.
  for (std::size_t byte = 0; byte < kSourceCount / 8; ++byte) {
    std::uint8_t value = 0;
    for (int bit = 0; bit < 8; ++bit) {
      value |=
          Flag(cp.fields.cpbMdc_Encryption_Source[byte * 8 + static_cast<std::size_t>(bit)], bit);
    }
    SetImageByte(cp.image.bytes, at + byte, value);
  }
}

void DecodeOptionFlags(Codeplug& cp, std::size_t at) {
  CodeplugFields& f = cp.fields;
  const std::uint8_t byte = ImageByte(cp.image.bytes, at);
  f.cpfZel_Ota_Slot_Support = GetBits(byte, 0, 1);
  f.cpfZel_Sp_Slot_Support = GetBits(byte, 1, 1);
  f.cpfGsc_GSM_Factory = GetBits(byte, 2, 1);
  f.cpfZel_Support_GSM_Message_Receives = GetBits(byte, 3, 1);
  // The support mirrors are refreshed only here; encode reads the slot-support flags, not the
  // mirrors.
  f.OtaSupported = f.cpfZel_Ota_Slot_Support;
  f.SpSupported = f.cpfZel_Sp_Slot_Support;
}
void EncodeOptionFlags(Codeplug& cp, const CodecContext&, std::size_t at) {
  const CodeplugFields& f = cp.fields;
  // Bits 4-7 are written as zero.
  std::uint8_t byte = Flag(f.cpfZel_Ota_Slot_Support, 0) | Flag(f.cpfZel_Sp_Slot_Support, 1) |
                      Flag(f.cpfGsc_GSM_Factory, 2) |
                      Flag(f.cpfZel_Support_GSM_Message_Receives, 3);
  // With SelfProgOption 0, bit 1 is cleared regardless of cpfZel_Sp_Slot_Support.
  if (f.SelfProgOption == 0) byte = PutBits(byte, 1, 1, 0);
  SetImageByte(cp.image.bytes, at, byte);
  // Each encode of the flags also zeroes the 199-byte run at the map's cpb_Field_02A9 entry.
  FillImageBytes(cp.image.bytes, cp.map[MapEntry::cpb_Field_02A9], kField02A9Size, 0);
}

// The pager-owned texts: decoded from the image; encoded from the pager's own copy on Write
// Pager, from the decoded text on Save As. The byte after each text is not written: the texts
// keep their own terminator in the image.
template <std::size_t N>
using PagerText = TextBytes<N> Block1Fields::*;

template <std::size_t N, PagerText<N> field>
void DecodePagerInfo(Codeplug& cp, std::size_t at) {
  auto& text = cp.fields.*field;
  CopyFromImage(text.data(), cp.image.bytes, at, N - 1);
  // Copying N-1 bytes and zeroing the last keeps the field terminated even when the image holds no
  // terminator.
  text.back() = 0;
}
template <std::size_t N, PagerText<N> field, std::array<std::uint8_t, N> PagerOwnedValues::*own>
void EncodePagerInfo(Codeplug& cp, const CodecContext& ctx, std::size_t at) {
  const std::uint8_t* text =
      ctx.EncodeTarget == 1 ? (ctx.pager.*own).data() : (cp.fields.*field).data();
  CopyToImage(cp.image.bytes, at, text, N - 1);
}

void DecodeRfProgramming(Codeplug& cp, std::size_t at) {
  // A set bit 7 means disabled, and Enabled is kept as its inverse.
  cp.fields.OtaProgrammingDisabled = GetBits(ImageByte(cp.image.bytes, at), 7, 1);
  cp.fields.OtaProgrammingEnabled = cp.fields.OtaProgrammingDisabled == 0 ? 1 : 0;
}
void EncodeRfProgramming(Codeplug& cp, const CodecContext&, std::size_t at) {
  // Only bit 7 can be set, and any Enabled value other than 1 is written as disabled.
  SetImageByte(cp.image.bytes, at, Flag(cp.fields.OtaProgrammingEnabled != 1, 7));
}

void DecodeDecodingErrors(Codeplug& cp, std::size_t at) {
  const std::uint8_t byte = ImageByte(cp.image.bytes, at);
  // Bits 0-1 hold the data errors, bits 2-3 the address errors, and bit 4 a flag.
  cp.fields.cpbPsd_Data_Dec_Err = GetBits(byte, 0, 2);
  cp.fields.cpbPsd_Addr_Dec_Err = GetBits(byte, 2, 2);
  cp.fields.cpfPsd_Dec_Err_Flag4 = GetBits(byte, 4, 1);
}
void EncodeDecodingErrors(Codeplug& cp, const CodecContext&, std::size_t at) {
  const Block1Fields& f = cp.fields;
  // Each part is merged, so bits 5-7 keep their stored values.
  MergeBits(cp, at, 0, 2, f.cpbPsd_Data_Dec_Err);
  MergeBits(cp, at, 2, 2, f.cpbPsd_Addr_Dec_Err);
  MergeBits(cp, at, 4, 1, f.cpfPsd_Dec_Err_Flag4 != 0);
}

void DecodeEndOfMessageChar(Codeplug& cp, std::size_t at) {
  const std::uint8_t byte = ImageByte(cp.image.bytes, at);
  // The stored byte becomes two hex digits and a terminator; 0x1A becomes the digits for 1 and A.
  cp.fields.cpbPsd_Fma_Rmm_Eot_Char = {static_cast<std::uint8_t>(NibbleToHex(byte >> 4)),
                                       static_cast<std::uint8_t>(NibbleToHex(byte & 0x0F)), 0};
}
void EncodeEndOfMessageChar(Codeplug& cp, const CodecContext&, std::size_t at) {
  SetImageByte(cp.image.bytes, at, EndOfMessageByte(cp.fields.cpbPsd_Fma_Rmm_Eot_Char));
}

// Both configuration bytes at once; the encoder writes 0x0374 before 0x0373.
void DecodePllConfigBytes(Codeplug& cp, std::size_t) {
  // The offset argument is unused because DecodePllConfig takes the whole image.
  DecodePllConfig(cp.image.bytes, cp.fields.pll);
}
void EncodePllConfigBytes(Codeplug& cp, const CodecContext& ctx, std::size_t) {
  PllSettings& pll = cp.fields.pll;
  // Writing to the pager takes channel spacing from the pager's values; other targets take it from
  // the decoded settings.
  const bool toPager = ctx.EncodeTarget == 1;
  EncodePllConfig(cp.fields.BandSplit,
                  toPager ? ctx.pager.spacing.PagerChannelSpace1 : pll.cpfZel_Channel_Space_Freq1,
                  toPager ? ctx.pager.spacing.PagerChannelSpace2 : pll.cpfZel_Channel_Space_Freq2,
                  pll, cp.image.bytes);
}

using E = MapEntry;
using F = Block1Fields;

// In image order, which is also the encode order apart from the baud parameters (written only)
// and the configuration bytes (written high byte first by their encoder).
constexpr FieldRow kRows[] = {
    KeptByte<&F::cpb_Field_0015>(E::cpb_Field_0015),
    {E::cpbPsd_Data_Option, DecodeDataOption, EncodeDataOption},
    {E::cpb_Field_0017, DecodeField0017, EncodeField0017},
    {E::cpbZel_Coding_Format, DecodeCodingFormat, EncodeCodingFormat},
    KeptByte<&F::cpb_Field_0019>(E::cpb_Field_0019),
    KeptByte<&F::cpb_Field_001A>(E::cpb_Field_001A),
    ConstantNibbles<&F::cpb_Field_001B_Lo, &F::cpb_Field_001B_Hi, 0x32>(E::cpb_Field_001B),
    ConstantNibbles<&F::cpb_Field_001C_Lo, &F::cpb_Field_001C_Hi, 0x58>(E::cpb_Field_001C),
    {E::cpb_Field_001D, DecodeField001D, EncodeField001D},
    ConstantWord<&F::cpw_Field_001E, 576>(E::cpw_Field_001E),
    KeptWord<&F::cpw_Field_0020>(E::cpw_Field_0020),
    ConstantByte<&F::cpb_Field_0022, 32>(E::cpb_Field_0022),
    ConstantByte<&F::cpb_Field_0023, 64>(E::cpb_Field_0023),
    ConstantWord<&F::cpw_Field_0024, 480>(E::cpw_Field_0024),
    ConstantWord<&F::cpw_Field_0026, 496>(E::cpw_Field_0026),
    KeptByte<&F::cpb_Field_0028>(E::cpb_Field_0028),
    BaudParam<&F::cpbZel_Baud_Param_A, kBaudParamA>(E::cpbZel_Baud_Param_A),
    BaudParam<&F::cpbZel_Baud_Param_B, kBaudParamB>(E::cpbZel_Baud_Param_B),
    {E::cpbPsd_Source_Type_Folder, DecodeSourceTable, EncodeSourceTable},
    {E::cpwPsd_Rc_Addr_Drop_PatchNum_Index, DecodeRapidCallTimeout, EncodeRapidCallTimeout},
    {E::cpbMdc_Encryption_Source, DecodeEncryptionSources, EncodeEncryptionSources},
    {E::cpbZel_Option_Flags, DecodeOptionFlags, EncodeOptionFlags},
    {E::cpbZel_Pager_Info_1, DecodePagerInfo<kPagerInfo1Size + 1, &F::cpbZel_Pager_Info_1>,
     EncodePagerInfo<kPagerInfo1Size + 1, &F::cpbZel_Pager_Info_1,
                     &PagerOwnedValues::PagerInfoText1>},
    {E::cpbZel_Pager_Info_2, DecodePagerInfo<kPagerInfo2Size + 1, &F::cpbZel_Pager_Info_2>,
     EncodePagerInfo<kPagerInfo2Size + 1, &F::cpbZel_Pager_Info_2,
                     &PagerOwnedValues::PagerInfoText2>},
    {E::cpbFma_Rf_Programming, DecodeRfProgramming, EncodeRfProgramming},
    {E::cpbPsd_Dec_Err, DecodeDecodingErrors, EncodeDecodingErrors},
    {E::cpbPsd_Fma_Rmm_Eot_Char, DecodeEndOfMessageChar, EncodeEndOfMessageChar},
    {E::cpbZel_Pll_Config_1, DecodePllConfigBytes, EncodePllConfigBytes},
    KeptWord<&F::cpw_Field_0375>(E::cpw_Field_0375),
    KeptWord<&F::cpw_Field_0377>(E::cpw_Field_0377),
    KeptBytes<&F::cpb_Field_0379>(E::cpb_Field_0379),
    KeptBytes<&F::cpb_Field_037C>(E::cpb_Field_037C),
    KeptBytes<&F::cpb_Field_037F>(E::cpb_Field_037F),
    KeptBytes<&F::cpb_Field_0382>(E::cpb_Field_0382),
    KeptBytes<&F::cpb_Field_0385>(E::cpb_Field_0385),
    KeptBytes<&F::cpb_Field_0388>(E::cpb_Field_0388),
    KeptBytes<&F::cpb_Field_038B>(E::cpb_Field_038B),
};

}  // namespace

void DecodeBlock1Settings(Codeplug& cp) {
  for (const FieldRow& row : kRows) {
    // Each row reads at its entry's offset in cp.map, so the map must already hold this codeplug's
    // offsets.
    if (row.decode != nullptr) row.decode(cp, cp.map[row.entry]);
  }
}

void EncodeBlock1Settings(Codeplug& cp, const CodecContext& ctx) {
  // Every row runs, including the written-only baud rows, which use whatever codingFormat the
  // fields hold at this point.
  for (const FieldRow& row : kRows) row.encode(cp, ctx, cp.map[row.entry]);
}

std::uint8_t EndOfMessageByte(const TextBytes<3>& text) {
  // Packs the first two hex digits into one byte, high digit first, so "1A" gives 0x1A; the
  // terminator is ignored.
  return static_cast<std::uint8_t>(HexToNibble(static_cast<char>(text[0])) << 4 |
                                   HexToNibble(static_cast<char>(text[1])));
}

int CheckEndOfMessageByte(std::uint8_t byte) {
  constexpr std::uint8_t kHighest = 0x19;
  // Refuses 0x00, line feed (0x0A), carriage return (0x0D) and anything above 0x19; for example,
  // 0x10 passes and 0x1A fails.
  return byte == 0x00 || byte == '\n' || byte == '\r' || byte > kHighest ? kErrEndOfMessageChar
                                                                         : kOk;
}

}  // namespace k7
