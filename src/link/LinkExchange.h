#pragma once

#include <cstdint>

#include "codeplug/CodeplugImage.h"
#include "codeplug/ImageBytes.h"
#include "link/LinkProtocol.h"

// An exchange moves one area between the program and the pager: it opens the link, identifies
// the pager, asks whether a password is needed (first exchange of an operation), sends the
// request, handles the reply and the password, transfers the area, closes the link and shows
// its own failure.
namespace k7 {

enum TLinkState : int {
  lsHandshake = 0,
  lsIdentify = 1,
  lsSendRequest = 2,
  lsStep3 = 3,
  lsStep4 = 4,
  lsReceiveReply = 6,
  lsSendPassword = 7,
  lsReceivePasswordAck = 8,
  lsDownload = 9,
  lsUpload = 10,
  lsFinish = 13,
  lsStep14 = 14,
  lsReceiveProbeReply = 16,
  lsSendClock = 17,
  lsCancelled = 18,
};

// The buffers an exchange works on, owned by the operation that runs it.
struct LinkBuffers {
  TransferBuffer* transfer = nullptr;  // every codeplug exchange: staging for uploads and reads
  ImageBytes* readImage = nullptr;     // a read: receives block 1 at 0, block 2 at 0xA00
  ImageBytes* compareImage = nullptr;  // the compare read: receives the pager's block 1
  const ImageBytes* codeplugImage = nullptr;  // the compare read: the codeplug to be written
  // The compare read: the pager the codeplug was made for (its window's identity). The GSM
  // settings are compared on such a pager only.
  const TPagerIdentity* codeplugIdentity = nullptr;
  // Later exchanges of an operation: the pager seen by its first exchange. A handshake from any
  // other pager (the dual-frequency bit aside) ends the exchange with kErrPagerMismatch, so no
  // area of one pager goes to or comes from another.
  const TPagerIdentity* expectedIdentity = nullptr;
};

// The transitions of the exchange's state machine: 1 when the exchange is finished, else 0
// with state moved on. command is lcProbe while the exchange is probing.
int NextLinkState(TLinkState& state, std::uint8_t answer, TLinkCommand command, int recontact);

// (lcRead, laBlock1), (lcRead, laBlock2), (lcWrite, laBlock1), (lcWrite, laBlock2) or
// (lcSetClock, laClock): 1 or an error code, already shown unless it is kErrPasswordCancelled.
// A read of block 1 while CompareReadActive is the compare read.
int CodeplugExchange(PagerLink& link, TLinkCommand command, TLinkArea area,
                     const LinkBuffers& buffers);
// (lcWrite, laUserGuide): the first 49920 bytes of the guide.
int UserGuideExchange(PagerLink& link, TLinkCommand command, TLinkArea area,
                      const UserGuideImage& guide);

// At the start of every pager operation: the first exchange probes, the dialog may show again.
void ResetLinkOperationState();

}  // namespace k7
