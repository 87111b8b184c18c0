#pragma once

#include "codeplug/Codeplug.h"

// Block 2's first part: the carried bytes 0x0A00-0x0A05, the RIC table with the rapid-call
// RICs, the folder enable mask and the per-source alert attributes.
namespace k7 {

void DecodeRicSourceTables(Codeplug& cp);

// Writes every field; kOk, or kErrCapcodeRange when a capcode did not fit, whose entry then
// keeps its old bytes (a capcode is never written cut).
int EncodeRicSourceTables(Codeplug& cp);

}  // namespace k7
