#pragma once

#include "codeplug/Codeplug.h"

// The GSM/GPRS module's fields: block 2 (0x17E8-0x17EC, 0x1904-0x191B), the GSM block and the
// upper area (0xFF58-0xFF5E).
namespace k7 {

// The block-2 decode's first step: the block-2 and upper-area GSM fields and those of the GSM
// block outside 0x7D0A-0x81DA, with the connect messages and the signal check time.
void DecodeGsmGroupedFields(Codeplug& cp);

// The block-2 decode's last step: the remaining GSM-block fields from 0x7D0A to 0x81DA.
void DecodeGsmBlockFields(Codeplug& cp);

// The block-2 encode's last step: every GSM field. It runs after the settings encoder cleared
// 0x191B, so that byte takes the second ACK-server port's sixth byte, and after the default
// tables of Save As, so the upper-area fields survive them.
void EncodeGsmFields(Codeplug& cp);

}  // namespace k7
