#pragma once

#include <array>
#include <cstdint>

#include "codeplug/AddressMap.h"
#include "codeplug/Block1Fields.h"
#include "codeplug/CodeplugImage.h"
#include "codeplug/Frequency.h"
#include "codeplug/GsmFields.h"
#include "codeplug/Identity.h"
#include "codeplug/PromptFields.h"
#include "codeplug/RicSourceFields.h"
#include "codeplug/SettingsFields.h"
#include "codeplug/Version.h"
#include "common/Text.h"

namespace k7 {

// The editor field variables of one codeplug: what the pages load and store. Each group is the
// fields of one region of the image; the names are those of the fields they hold.
struct CodeplugFields : TModelFields,
                        TVariantFields,
                        Block1Fields,
                        RicSourceFields,
                        SettingsFields,
                        PromptFields,
                        GsmFields {
  BlockVariables blocks;  // the block directory's starts and lengths
  PllSettings pll;        // synthesizer values of the two channel frequencies
  std::array<WideText, 2> FrequencyTexts;
  WideText SpFrequencyText;
  int sp_codingFormat = 0;
  TWriterVersionTexts versions;  // the writer version of the last stamp decoded

  // Decoded switches that several regions' codecs read.
  std::uint16_t SelfProgOption = 0;  // bit 6 of 0x188A; 0 on Vivud Eviv
  std::uint16_t SpSupported = 0;     // bit 1 of 0x0240
  std::uint16_t OtaSupported = 0;    // bit 0 of 0x0240
  // The prompt character set the General page holds; no image field, it picks the default tables.
  std::uint16_t cpbDis_Character_set = 0;
};

// One codeplug, owned by its window: the image with its companion buffers, the address map for
// that image, and the field variables decoded from it.
struct Codeplug {
  CodeplugImage image;
  AddressMap map;
  CodeplugFields fields;
  bool DecodedOnce = false;
};

// What the pager itself owns and Write Pager keeps: taken from the pager's block 1 (the compare
// read) just before writing.
struct PagerOwnedValues {
  std::uint8_t modelByte = 0;
  std::array<std::uint8_t, 16> PagerInfoText1{};  // 15 bytes and a zero
  std::array<std::uint8_t, 24> PagerInfoText2{};  // 23 bytes and a zero
  PagerPllBits spacing;
};

// How an encode or decode runs: for a file (EncodeTarget -1) or for the pager (1), with the
// pager's own values for the latter, and the locale's decimal separator for frequency texts.
struct CodecContext {
  int EncodeTarget = -1;
  PagerOwnedValues pager;
  char16_t decimalSeparator = u'.';
};

}  // namespace k7
