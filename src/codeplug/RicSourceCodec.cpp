/*
 * Decodes block 2's first part from the image into RicSourceFields and encodes it back, in four
 * steps each way: the carried bytes 0x0A00-0x0A05, the RIC table, the four-byte folder enable mask
 * and the two attribute bytes of every source. Two member-pointer tables drive the work,
 * kCarriedBits and kSourceGroups, which take image offsets from cp.map. Carried bytes are rebuilt
 * from zero, so their bits without a group end up 0. Source attribute bytes are read back and
 * merged group by group. Encoding keeps the RIC table's result and returns it only after the later
 * steps have also run.
 */
#include "codeplug/RicSourceCodec.h"

#include <cstddef>
#include <cstdint>

#include "codeplug/FieldAccess.h"
#include "codeplug/RicEntry.h"

namespace k7 {
namespace {

using E = MapEntry;
using F = RicSourceFields;

// A group of bits of one carried byte and the variable it feeds. Bits without a group are
// written as 0.
struct CarriedBits {
  MapEntry entry;
  // The receiving variable; decode stores GetBits(byte, shift, width) into it, and encode puts its
  // value back over the same width bits at shift.
  std::uint16_t F::*member;
  int shift;
  int width;
};

// Grouped by byte; 0x0A00-0x0A02 first, then 0x0A03-0x0A05.
constexpr CarriedBits kCarriedBits[] = {
    {E::cpb_Field_0A00, &F::cpb_Field_0A00, 0, 8},
    {E::cpb_Field_0A01, &F::cpb_Field_0A01_Lo, 0, 7},
    {E::cpb_Field_0A01, &F::cpf_Field_0A01_B7, 7, 1},
    {E::cpb_Field_0A02, &F::cpf_Field_0A02_B0, 0, 1},
    {E::cpb_Field_0A02, &F::cpf_Field_0A02_B1, 1, 1},
    {E::cpb_Field_0A02, &F::cpf_Field_0A02_B2, 2, 1},
    {E::cpb_Field_0A02, &F::cpf_Field_0A02_B3, 3, 1},
    {E::cpb_Field_0A02, &F::cpf_Field_0A02_B4, 4, 1},
    {E::cpb_Field_0A02, &F::cpf_Field_0A02_B5, 5, 1},
    {E::cpb_Field_0A02, &F::cpf_Field_0A02_B6, 6, 1},
    {E::cpb_Field_0A03, &F::cpb_Field_0A03, 0, 8},
    {E::cpb_Field_0A04, &F::cpb_Field_0A04_Lo, 0, 7},
    {E::cpb_Field_0A04, &F::cpf_Field_0A04_B7, 7, 1},
    {E::cpb_Field_0A05, &F::cpf_Field_0A05_B0, 0, 1},
    {E::cpb_Field_0A05, &F::cpf_Field_0A05_B1, 1, 1},
    {E::cpb_Field_0A05, &F::cpf_Field_0A05_B2, 2, 1},
    {E::cpb_Field_0A05, &F::cpf_Field_0A05_B3, 3, 1},
    {E::cpb_Field_0A05, &F::cpf_Field_0A05_B4, 4, 1},
    {E::cpb_Field_0A05, &F::cpf_Field_0A05_B5, 5, 1},
    {E::cpb_Field_0A05, &F::cpf_Field_0A05_B6, 6, 1},
};

// One bit group of the two attribute bytes of every source. The groups do not overlap, so the
// order they are walked in does not matter.
struct SourceGroup {
  // Array indexed by source number s, filled from byte byte of pair s.
  SourceValues F::*values;
  std::size_t byte;  // 0 or 1 of the source's pair
  int shift;
  int width;
};

// Byte 0 of a pair is mode (bits 0-2) plus pattern (bits 3-7), and byte 1 is five one-bit flags
// plus the backlight in bits 5-7. Together the groups cover all 16 bits of every pair.
constexpr SourceGroup kSourceGroups[] = {
    {&F::alertMode, 0, 0, 3},    {&F::alertPattern, 0, 3, 5},
    {&F::interruptVib, 1, 0, 1}, {&F::crescendo, 1, 1, 1},
    {&F::fixAlert, 1, 2, 1},     {&F::cpf_Source_Flag_3, 1, 3, 1},
    {&F::priority, 1, 4, 1},     {&F::cpbMpc_Message_Paging_backlight, 1, 5, 3},
};

constexpr std::size_t kFolderEnableSize = 4;
// Source s's pair starts at start + 2 * s, so source 3's byte 1 is at start + 7.
constexpr std::size_t kSourceAttrSize = 2;

void DecodeCarriedBytes(Codeplug& cp) {
  // Each group overwrites its whole member, because GetBits yields only width bits, so no stale
  // high bits survive a decode.
  for (const CarriedBits& bits : kCarriedBits) {
    cp.fields.*bits.member =
        GetBits(ImageByte(cp.image.bytes, cp.map[bits.entry]), bits.shift, bits.width);
  }
}

void EncodeCarriedBytes(Codeplug& cp) {
  // The first group of a byte starts from 0; the following groups of the same entry read back the
  // byte just written. This relies on kCarriedBits keeping one byte's groups adjacent, since a
  // byte whose groups were split apart would be restarted from 0 and lose the earlier groups.
  const CarriedBits* previous = nullptr;
  for (const CarriedBits& bits : kCarriedBits) {
    const std::size_t at = cp.map[bits.entry];
    // For 0x0A02, B0 starts from 0 and B1-B6 each merge into the previous result, which leaves bit
    // 7 at 0.
    const std::uint8_t byte =
        previous != nullptr && previous->entry == bits.entry ? ImageByte(cp.image.bytes, at) : 0;
    SetImageByte(cp.image.bytes, at, PutBits(byte, bits.shift, bits.width, cp.fields.*bits.member));
    previous = &bits;
  }
}

void DecodeSourceAttributes(Codeplug& cp) {
  const std::size_t start = cp.map[E::cpwMpc_Source_Alert_Attr];
  for (const SourceGroup& group : kSourceGroups) {
    SourceValues& values = cp.fields.*group.values;
    for (std::size_t s = 0; s < kSourceCount; ++s) {
      const std::uint8_t byte = ImageByte(cp.image.bytes, start + kSourceAttrSize * s + group.byte);
      values[s] = GetBits(byte, group.shift, group.width);
    }
  }
}

void EncodeSourceAttributes(Codeplug& cp) {
  const std::size_t start = cp.map[E::cpwMpc_Source_Alert_Attr];
  for (const SourceGroup& group : kSourceGroups) {
    const SourceValues& values = cp.fields.*group.values;
    for (std::size_t s = 0; s < kSourceCount; ++s) {
      const std::size_t at = start + kSourceAttrSize * s + group.byte;
      // Each group's bits are merged into what the image holds. Since the groups cover every bit,
      // each pair ends up holding only field values.
      SetImageByte(cp.image.bytes, at,
                   PutBits(ImageByte(cp.image.bytes, at), group.shift, group.width, values[s]));
    }
  }
}

}  // namespace

void DecodeRicSourceTables(Codeplug& cp) {
  DecodeCarriedBytes(cp);
  // The cast assigns only the RicTable base part of fields; the carried-byte variables decoded
  // just before are kept.
  static_cast<RicTable&>(cp.fields) = DecodeRicTable(cp.image.bytes);
  CopyFromImage(cp.fields.cplPsd_Folder_Enable.data(), cp.image.bytes,
                cp.map[E::cplPsd_Folder_Enable], kFolderEnableSize);
  DecodeSourceAttributes(cp);
}

int EncodeRicSourceTables(Codeplug& cp) {
  EncodeCarriedBytes(cp);
  // The capcode result is held rather than returned at once, so the folder mask and source
  // attributes are still written when a capcode did not fit.
  const int result = EncodeRicTable(cp.fields, cp.image.bytes);
  CopyToImage(cp.image.bytes, cp.map[E::cplPsd_Folder_Enable],
              cp.fields.cplPsd_Folder_Enable.data(), kFolderEnableSize);
  EncodeSourceAttributes(cp);
  return result;
}

}  // namespace k7
