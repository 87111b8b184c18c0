#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

#include "codeplug/FieldTypes.h"
#include "codeplug/RicSourceFields.h"

// The editor variables of block 1's radio and decoder settings. Identity, synthesizer values,
// frequency texts and the self-programming coding format are held with the codeplug's shared
// members.
namespace k7 {

inline constexpr std::size_t kPagerInfo1Size = 15;
inline constexpr std::size_t kPagerInfo2Size = 23;

struct Block1Fields {
  std::uint16_t cpb_Field_0015 = 0;

  std::uint16_t cpfPsd_Data_Inverse = 0;  // bit 3 of 0x0016

  std::uint16_t cpb_Field_0017 = 0;  // the whole byte; bits 2 and 3 come from the flags
  std::uint16_t cpf_Feature_Item11 = 0;
  std::uint16_t cpf_Feature_Item12 = 0;

  int codingFormat = 0;  // 0 "POCSAG 512", 1 "POCSAG 1200", 2 "POCSAG 2400"

  std::uint16_t cpb_Field_0019 = 0;
  std::uint16_t cpb_Field_001A = 0;
  std::uint16_t cpb_Field_001B_Lo = 0;
  std::uint16_t cpb_Field_001B_Hi = 0;
  std::uint16_t cpb_Field_001C_Lo = 0;
  std::uint16_t cpb_Field_001C_Hi = 0;
  std::uint16_t cpb_Field_001D_Lo = 0;
  std::uint16_t cpf_Field_001D_B4 = 0;
  std::uint16_t cpf_Field_001D_B5 = 0;
  std::uint16_t cpw_Field_001E = 0;
  std::uint16_t cpw_Field_0020 = 0;
  std::uint16_t cpb_Field_0022 = 0;
  std::uint16_t cpb_Field_0023 = 0;
  std::uint16_t cpw_Field_0024 = 0;
  std::uint16_t cpw_Field_0026 = 0;
  std::uint16_t cpb_Field_0028 = 0;

  // Written from the coding format at every encode.
  std::uint16_t cpbZel_Baud_Param_A = 0;
  std::uint16_t cpbZel_Baud_Param_B = 0;

  std::array<char, kSourceCount> cpbPsd_Source_Type{};  // "X", "T", "N" or "A" per source
  SourceValues cpbPsd_Fma_Msg_Info_Tbl_folder{};        // 0-31

  std::uint16_t cpwPsd_Rc_Addr_Drop_PatchNum_Index = 0;  // list index 0-4
  std::uint16_t cpwPsd_Rc_Addr_Drop_PatchNum = 0;        // raw POCSAG batch count

  // 0x0240; the supported flags are also copied into SpSupported and OtaSupported.
  std::uint16_t cpfZel_Ota_Slot_Support = 0;
  std::uint16_t cpfZel_Sp_Slot_Support = 0;
  std::uint16_t cpfGsc_GSM_Factory = 0;  // 0 "u-Blox LEON-G100", 1 "MTK GM604"
  std::uint16_t cpfZel_Support_GSM_Message_Receives = 0;

  // The codeplug's copies of the pager's own texts; Write Pager sends the pager's instead.
  TextBytes<kPagerInfo1Size + 1> cpbZel_Pager_Info_1{};
  TextBytes<kPagerInfo2Size + 1> cpbZel_Pager_Info_2{};

  SourceValues cpbMdc_Encryption_Source{};  // 0/1 per source

  std::uint16_t OtaProgrammingDisabled = 0;
  std::uint16_t OtaProgrammingEnabled = 1;

  std::uint16_t cpbPsd_Data_Dec_Err = 0;
  std::uint16_t cpbPsd_Addr_Dec_Err = 0;
  std::uint16_t cpfPsd_Dec_Err_Flag4 = 0;

  TextBytes<3> cpbPsd_Fma_Rmm_Eot_Char{};  // two hex digits

  std::uint16_t cpw_Field_0375 = 0;
  std::uint16_t cpw_Field_0377 = 0;
  std::array<std::uint16_t, 3> cpb_Field_0379{};
  std::array<std::uint16_t, 3> cpb_Field_037C{};
  std::array<std::uint16_t, 3> cpb_Field_037F{};
  std::array<std::uint16_t, 3> cpb_Field_0382{};
  std::array<std::uint16_t, 3> cpb_Field_0385{};
  std::array<std::uint16_t, 3> cpb_Field_0388{};
  std::array<std::uint16_t, 3> cpb_Field_038B{};
};

}  // namespace k7
