#pragma once

#include "codeplug/Codeplug.h"

// Decode-all and encode-all: the only way between a codeplug's image and its field variables.
namespace k7 {

// Fills the field variables from the image (the map must be loaded). 0 when every field was
// decoded, else the code of the step that stopped it (-15, -48, -72, -80); fields decoded before
// a failing step keep their new values. Nothing is shown: the caller knows where the image came
// from and says so.
int DecodeCodeplug(Codeplug& cp, const CodecContext& ctx);
int DecodeBlock1Fields(Codeplug& cp, const CodecContext& ctx);
int DecodeBlock2Fields(Codeplug& cp);

// Writes every field into the image, stamps the blocks and recomputes their checksums: for the
// pager with the write stamps, for a file with the save stamps and the default tables. kOk, or
// kErrCapcodeRange when a capcode could not be written (the image keeps the old entry).
int EncodeCodeplugForPager(Codeplug& cp, const CodecContext& ctx);
int EncodeCodeplugForFile(Codeplug& cp, const CodecContext& ctx);
void EncodeBlock1Fields(Codeplug& cp, const CodecContext& ctx);
int EncodeBlock2Fields(Codeplug& cp);

// The pager's own values, from its block 1 as Write Pager's compare read brought it.
PagerOwnedValues ReadPagerOwnedValues(const ImageBytes& compareImage);

}  // namespace k7
