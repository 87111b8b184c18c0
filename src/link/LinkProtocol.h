#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <span>

#include "codeplug/Identity.h"
#include "codeplug/ImageBytes.h"
#include "common/ProgramState.h"
#include "link/Comm.h"
#include "link/LinkTimings.h"
#include "link/LinkUi.h"
#include "platform/Delay.h"

// The bytes between the program and the pager: 5-byte link commands framing every transfer,
// the handshake, the 10-byte requests, acknowledges, and areas moved in 64-byte blocks with
// 8-bit sums. Multi-byte numbers on the wire are big-endian.
namespace k7 {

enum TLinkCommand : std::uint16_t {
  lcRead = 0x102,
  lcWrite = 0x103,
  lcProbe = 0x106,
  lcSetClock = 0x110,
};

enum TLinkArea : std::uint16_t {
  laUserGuide = 0x666,
  laClock = 0x777,
  laBlock1 = 0x888,
  laBlock2 = 0x999,
};

using TLinkHeader = std::array<std::uint8_t, 5>;
using TLinkRequest = std::array<std::uint8_t, 10>;
using TClockData = std::array<std::uint8_t, 7>;

// The link's staging buffer: block 1 at offset 0, block 2 at offset 2048.
using TransferBuffer = ImageBytes;
inline constexpr std::size_t kTransferBlock1Offset = 0;
inline constexpr std::size_t kTransferBlock2Offset = 2048;

// Link command letters (byte 1 of a header).
inline constexpr std::uint8_t kLinkLead = 0x6F;  // 'o'
inline constexpr std::uint8_t kLinkOpen = 'p';
inline constexpr std::uint8_t kLinkClose = 'c';
inline constexpr std::uint8_t kLinkWrite = 'w';
inline constexpr std::uint8_t kLinkRead = 'r';

inline constexpr std::uint8_t kHandshakeByte = 0xAA;
inline constexpr std::uint8_t kPasswordAccepted = 0xBB;
inline constexpr std::uint8_t kBlockAccepted =
    0x06;                                          // upload block taken; final short download block
inline constexpr std::uint8_t kAreaStored = 0x0A;  // whole upload stored
inline constexpr std::uint8_t kFullBlockReceived = 0xC5;  // full 64-byte download block

// Answer codes of the pager's replies.
inline constexpr std::uint8_t kAnswerPasswordNeeded = 'Y';
inline constexpr std::uint8_t kAnswerNoPassword = 'N';
inline constexpr std::uint8_t kAnswerOpen = 'O';
inline constexpr std::uint8_t kAnswerBusy = 'B';
inline constexpr std::uint8_t kAnswerDenied = 'D';
inline constexpr std::uint8_t kAnswerReadRefused = 'U';

inline constexpr std::size_t kLinkBlockSize = 64;
inline constexpr std::size_t kPasswordBlockSize = 10;
inline constexpr std::size_t kCodeplugReplySize = 64;
inline constexpr std::size_t kUserGuideReplySize = 12;
inline constexpr std::size_t kClockReplySize = 1;
inline constexpr std::size_t kSerialTextOffset = 11;  // 26 bytes in a codeplug reply
inline constexpr std::size_t kIcnTextOffset = 37;     // 26 bytes in a codeplug reply

// Bytes in an area: 2048, 30720, 49920 and 7 (the clock data); 0 for anything else.
std::uint32_t AreaLength(TLinkArea area);

TLinkHeader MakeLinkHeader(std::uint8_t command, std::uint8_t count);

// The request for a command and area; false for a pair the pager does not know.
bool BuildRequestPacket(TLinkCommand command, TLinkArea area, TLinkRequest& request);

// The 8-bit sum of the bytes.
std::uint8_t ByteSum(std::span<const std::uint8_t> bytes);

// Takes the local time into PcClock.
void ReadPcClock();

// Minute, hour, day, month, year modulo 1000, weekday bit, second (low bytes).
TClockData MakeClockData(const TPcClock& clock);

// The block transfers over the pager's port. Every try of a block lets the windows handle
// their events first.
class PagerLink {
 public:
  using WaitFunction = std::function<void(std::uint64_t ms)>;

  PagerLink(TComm& comm, LinkUi& ui, LinkTimings timings = LinkTimings::Configured(),
            WaitFunction wait = DelayMs);

  TComm& comm() { return comm_; }
  LinkUi& ui() { return ui_; }
  const LinkTimings& timings() const { return timings_; }
  void Wait(std::uint64_t ms) { wait_(ms); }

  // 'o' 'w' 0 0 n and the n bytes (1..64): 1 when all went out (up to 20 tries), else 0.
  int SendBlock(const std::uint8_t* data, std::size_t count);
  // 'o' 'r' 0 0 n and n bytes in (1..64): 1 when all arrived (up to 20 tries), else 0.
  int ReceiveBlock(std::uint8_t* data, std::size_t count);
  // Writes the link command 'o' letter 0 0 0 once ('p' open, 'c' close).
  void SendLinkCommand(std::uint8_t letter);

  // 0xAA out, three identity bytes in: 1 with a known pager's identity, kErrBadIdentity, or
  // kErrHandshake when the bytes did not move.
  int Handshake(TPagerIdentity& identity);
  // Sends the area in acknowledged blocks: 1, 0 (a block did not go out) or kErrBlockSum.
  int UploadData(std::span<const std::uint8_t> area, TLinkCommand command);
  // Receives the area in summed blocks: 1, 0 (a block did not arrive) or kErrBlockSum.
  int DownloadData(std::span<std::uint8_t> area);

 private:
  int UploadBlock(std::span<const std::uint8_t> block, std::optional<std::uint64_t> storeWaitMs,
                  bool& retry);
  void ShowProgress(std::size_t done, std::size_t total);

  TComm& comm_;
  LinkUi& ui_;
  LinkTimings timings_;
  WaitFunction wait_;
};

}  // namespace k7
