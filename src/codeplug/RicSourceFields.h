#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "codeplug/RicEntry.h"

// The editor variables of block 2's first part: the RICs the pager answers to, the folder
// enable mask and how each of the 512 sources (4 x RIC + function A-D) alerts.
namespace k7 {

// Source s = 4 x RIC + function (A-D numbered 0-3).
inline constexpr std::size_t kSourceCount = 4 * kRicTableSize;

using SourceValues = std::array<std::uint8_t, kSourceCount>;

struct RicSourceFields : RicTable {
  // 0x0A00-0x0A05: carried by the General page without a control.
  std::uint16_t cpb_Field_0A00 = 0;
  std::uint16_t cpf_Field_0A01_B7 = 0;
  std::uint16_t cpb_Field_0A01_Lo = 0;
  std::uint16_t cpf_Field_0A02_B0 = 0;
  std::uint16_t cpf_Field_0A02_B1 = 0;
  std::uint16_t cpf_Field_0A02_B2 = 0;
  std::uint16_t cpf_Field_0A02_B3 = 0;
  std::uint16_t cpf_Field_0A02_B4 = 0;
  std::uint16_t cpf_Field_0A02_B5 = 0;
  std::uint16_t cpf_Field_0A02_B6 = 0;
  std::uint16_t cpb_Field_0A03 = 0;
  std::uint16_t cpf_Field_0A04_B7 = 0;
  std::uint16_t cpb_Field_0A04_Lo = 0;
  std::uint16_t cpf_Field_0A05_B0 = 0;
  std::uint16_t cpf_Field_0A05_B1 = 0;
  std::uint16_t cpf_Field_0A05_B2 = 0;
  std::uint16_t cpf_Field_0A05_B3 = 0;
  std::uint16_t cpf_Field_0A05_B4 = 0;
  std::uint16_t cpf_Field_0A05_B5 = 0;
  std::uint16_t cpf_Field_0A05_B6 = 0;

  // Bit f of the little-endian value enables folder f + 1.
  std::array<std::uint8_t, 4> cplPsd_Folder_Enable{};

  // Per-source alert attributes.
  SourceValues alertMode{};     // 0-5
  SourceValues alertPattern{};  // alert tone number
  SourceValues interruptVib{};
  SourceValues crescendo{};
  SourceValues fixAlert{};
  SourceValues cpf_Source_Flag_3{};
  SourceValues priority{};
  SourceValues cpbMpc_Message_Paging_backlight{};  // backlight colour 0-7
};

}  // namespace k7
