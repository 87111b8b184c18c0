#pragma once

#include <memory>

#include "codeplug/AddressMap.h"
#include "codeplug/Codeplug.h"
#include "codeplug/CodeplugImage.h"
#include "codeplug/Identity.h"
#include "codeplug/ImageBytes.h"
#include "link/LinkProtocol.h"

// What the user's commands do with the pager: read its codeplug, write a codeplug with the
// clock, write a user guide. Each connects the port at its start and disconnects it at its end
// on every path. Every failure is shown once, by the exchange that met it or by the operation,
// so the commands that run them show none.
namespace k7 {

// Image bytes 0..2047 to offset 0 and 2560..33279 to offset 2048, as the writes send them.
void CopyImageToTransferBuffer(const ImageBytes& image, TransferBuffer& transfer);

// The block-1, block-2 and logo checksums of an image read from the pager (map loaded from its
// block directory): 1, or kErrImageChecksum at the first that fails.
int VerifyImageChecksums(const ImageBytes& image, const AddressMap& map);

// Reads the pager's codeplug into a new codeplug and decodes it (ctx gives the decimal
// separator). 1 with read holding the new codeplug; on any failure read is left as it was.
int ReadPager(PagerLink& link, const CodecContext& ctx, std::unique_ptr<Codeplug>& read);

// Writes cp to the pager: compare read of the pager's block 1, the match with codeplugIdentity
// (the identity the codeplug's window took at load), synthesizer registers for the pager's
// layout, encode with the pager's own values, clock, block 1, block 2. 1 only when the pager
// confirmed both blocks; cp then holds the encoded image.
int WritePager(PagerLink& link, Codeplug& cp, const TPagerIdentity& codeplugIdentity,
               const CodecContext& ctx);

// Sends the first 49920 bytes of the guide; 1 only when the pager confirmed the whole guide.
int WriteUserGuide(PagerLink& link, const UserGuideImage& guide);

}  // namespace k7
