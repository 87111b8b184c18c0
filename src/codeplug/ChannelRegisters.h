#pragma once

#include "codeplug/Codeplug.h"

namespace k7 {

// The synthesizer settings of the channel frequencies (the second one only for a dual-frequency
// pager) and of the band's three test frequencies, from their texts in megahertz with the
// locale's decimal separator: 1 when every one has a setting, else the first failure's result.
int RecomputePllRegisters(CodeplugFields& fields, char16_t separator);

}  // namespace k7
