/*
 * Builds the pager link's wire bytes and moves areas over the port. Free functions give the fixed
 * tables: area lengths, 10-byte requests, 5-byte headers, 8-bit sums and clock bytes. In
 * PagerLink, SendBlock and ReceiveBlock each frame up to 64 bytes behind a header and retry.
 * Handshake, UploadData and DownloadData rest only on those two, and every wait goes through the
 * injected wait function.
 */
#include "link/LinkProtocol.h"

#include <algorithm>

#include "common/ErrorCodes.h"
#include "platform/Clock.h"

namespace k7 {
namespace {

// Tries per framed block; each try resends the header.
constexpr int kBlockTries = 20;
constexpr int kUploadAttempts = 4;

// lengthHigh and lengthLow are the length split big-endian, as the probe sends them: 2048 is
// 0x0800 and 49920 is 0xC300.
struct AreaRequest {
  TLinkArea area;
  std::uint32_t length;
  std::uint8_t lengthHigh;
  std::uint8_t lengthLow;
};

constexpr std::array<AreaRequest, 4> kAreas = {{
    {laBlock1, 2048, 0x08, 0x00},
    {laBlock2, 30720, 0x78, 0x00},
    {laUserGuide, 49920, 0xC3, 0x00},
    {laClock, 7, 0x00, 0x07},
}};

// Gives nullptr for an area not in kAreas, which AreaLength turns into 0 and BuildRequestPacket
// turns into false.
const AreaRequest* FindArea(TLinkArea area) {
  for (const auto& entry : kAreas) {
    if (entry.area == area) return &entry;
  }
  return nullptr;
}

}  // namespace

std::uint32_t AreaLength(TLinkArea area) {
  const AreaRequest* entry = FindArea(area);
  return entry ? entry->length : 0;
}

TLinkHeader MakeLinkHeader(std::uint8_t command, std::uint8_t count) {
  return {kLinkLead, command, 0x00, 0x00, count};
}

bool BuildRequestPacket(TLinkCommand command, TLinkArea area, TLinkRequest& request) {
  const AreaRequest* entry = FindArea(area);
  // An unknown area is refused before the command is looked at, so even a probe needs one of the
  // four areas.
  if (!entry) return false;
  using R = TLinkRequest;
  switch (command) {
    case lcRead:
      if (area == laBlock1)
        request = R{0x42, 0x01, 0x00, 0x04, 0x00, 0x00, 0x00, 0x00, 0x08, 0x00};
      else if (area == laBlock2)
        request = R{0x42, 0x01, 0x07, 0x0A, 0x00, 0x00, 0x00, 0x00, 0x78, 0x00};
      else
        return false;
      return true;
    case lcWrite:
      if (area == laBlock1)
        request = R{0x42, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x08, 0x00};
      else if (area == laBlock2)
        request = R{0x5A, 0x02, 0x00, 0x0A, 0x00, 0x00, 0x00, 0x00, 0x78, 0x00};
      else if (area == laUserGuide)
        request = R{0x42, 0x02, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC3, 0x00};
      else
        return false;
      return true;
    case lcSetClock:
      if (area != laClock) return false;
      request = R{0x00, 0x03, 0x00, 0x00, 0x00, 0x00, 0x0D, 0x00, 0x00, 0x07};
      return true;
    // Only the probe takes its last two bytes from the table, for the clock 0x00 0x07; every other
    // request is a fixed pattern.
    case lcProbe:
      // The pager takes no address from the probe; zeros go there.
      request =
          R{0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, entry->lengthHigh, entry->lengthLow};
      return true;
  }
  return false;
}

std::uint8_t ByteSum(std::span<const std::uint8_t> bytes) {
  std::uint8_t sum = 0;
  // The sum wraps modulo 256: 0xFF plus 0x02 gives 0x01.
  for (const std::uint8_t b : bytes) sum = static_cast<std::uint8_t>(sum + b);
  return sum;
}

void ReadPcClock() {
  const LocalTime now = Services().clock->Now();
  auto& c = State().PcClock;
  c.year = static_cast<std::uint16_t>(now.year % 1000);
  c.month = static_cast<std::uint16_t>(now.month);
  // The weekday becomes a single bit: weekday 3 gives 0x08.
  c.weekdayBit = static_cast<std::uint16_t>(1u << (now.weekday & 7));
  c.day = static_cast<std::uint16_t>(now.day);
  c.hour = static_cast<std::uint16_t>(now.hour);
  c.minute = static_cast<std::uint16_t>(now.minute);
  c.second = static_cast<std::uint16_t>(now.second);
  c.milliseconds = static_cast<std::uint16_t>(now.millisecond);
}

TClockData MakeClockData(const TPcClock& clock) {
  // Each field keeps only its low byte. Milliseconds are not sent.
  const auto low = [](std::uint16_t value) { return static_cast<std::uint8_t>(value & 0xFF); };
  return {low(clock.minute),      low(clock.hour),       low(clock.day),   low(clock.month),
          low(clock.year % 1000), low(clock.weekdayBit), low(clock.second)};
}

PagerLink::PagerLink(TComm& comm, LinkUi& ui, LinkTimings timings, WaitFunction wait)
    : comm_(comm), ui_(ui), timings_(timings), wait_(std::move(wait)) {}

int PagerLink::SendBlock(const std::uint8_t* data, std::size_t count) {
  // A count of 0 or above 64 writes nothing and fails.
  if (count == 0 || count > kLinkBlockSize) return 0;
  const auto n = static_cast<std::uint16_t>(count);
  const TLinkHeader header = MakeLinkHeader(kLinkWrite, static_cast<std::uint8_t>(n));
  for (int tries = 0; tries < kBlockTries; ++tries) {
    ui_.ProcessEvents();
    if (comm_.WritePort(header.data(), header.size()) != header.size()) continue;
    const std::uint16_t written = comm_.WritePort(data, n);
    // The wait follows every data write, whole or short; after a short one, the header and the
    // data are sent again together.
    Wait(timings_.writeBlockDelayMs);
    if (written == n) return 1;
  }
  return 0;
}

int PagerLink::ReceiveBlock(std::uint8_t* data, std::size_t count) {
  if (count == 0 || count > kLinkBlockSize) return 0;
  const auto n = static_cast<std::uint16_t>(count);
  const TLinkHeader header = MakeLinkHeader(kLinkRead, static_cast<std::uint8_t>(n));
  for (int tries = 0; tries < kBlockTries; ++tries) {
    ui_.ProcessEvents();
    const std::uint16_t written = comm_.WritePort(header.data(), header.size());
    // The wait runs even after a short header write. A try counts only if the full header went out
    // and exactly n bytes came back.
    Wait(timings_.readHeaderDelayMs);
    if (written == header.size() && comm_.ReadPort(data, n) == n) return 1;
  }
  return 0;
}

void PagerLink::SendLinkCommand(std::uint8_t letter) {
  const TLinkHeader header = MakeLinkHeader(letter, 0);
  comm_.WritePort(header.data(), header.size());
}

int PagerLink::Handshake(TPagerIdentity& identity) {
  // Every failure path leaves these 0xFF bytes, because only an accepted answer is copied out.
  identity = TPagerIdentity{0xFF, 0xFF, 0xFF};
  const std::uint8_t hello = kHandshakeByte;
  if (!SendBlock(&hello, 1)) return kErrHandshake;
  std::array<std::uint8_t, 3> answer{};
  if (!ReceiveBlock(answer.data(), answer.size())) return kErrHandshake;
  if (CheckPagerIdentity(answer[0], answer[1], answer[2]) != 1) return kErrBadIdentity;
  identity = TPagerIdentity{answer[0], answer[1], answer[2]};
  return kOk;
}

// One attempt at one block: data, sum, the pager's 0x06 and, after the last block of a stored
// area, its 0x0A. retry tells whether another attempt may help: not after a wrong byte, only
// after one that never came.
int PagerLink::UploadBlock(std::span<const std::uint8_t> block,
                           std::optional<std::uint64_t> storeWaitMs, bool& retry) {
  retry = true;
  if (!SendBlock(block.data(), block.size())) return kErrLinkNoData;
  const std::uint8_t sum = ByteSum(block);
  if (!SendBlock(&sum, 1)) return kErrBlockSum;
  std::uint8_t answer = 0;
  Wait(timings_.ackDelayMs);
  if (!ReceiveBlock(&answer, 1)) return kErrBlockSum;
  retry = false;
  if (answer != kBlockAccepted) return kErrBlockSum;
  if (!storeWaitMs) return kOk;
  // While the 0x0A is awaited, retry is true again, so a missing 0x0A repeats the whole block,
  // data and sum.
  retry = true;
  Wait(*storeWaitMs);
  if (!ReceiveBlock(&answer, 1)) return kErrBlockSum;
  retry = false;
  return answer == kAreaStored ? kOk : kErrBlockSum;
}

int PagerLink::UploadData(std::span<const std::uint8_t> area, TLinkCommand command) {
  const std::size_t total = area.size();
  if (total == 0) return kErrLinkNoData;
  // Started kilobytes: 49920 bytes give 49, so at 150 ms per KB the wait before the 0x0A is 7350
  // ms.
  const std::uint64_t kb = (total + 1023) / 1024;
  std::size_t done = 0;
  while (done < total) {
    const std::size_t n = std::min(kLinkBlockSize, total - done);
    const bool last = done + n == total;
    // The clock data is not stored as an area: no 0x0A follows it.
    const bool awaitStore = last && command != lcSetClock;
    const auto storeWaitMs =
        awaitStore ? std::optional<std::uint64_t>(kb * timings_.storeDelayPerKbMs) : std::nullopt;
    int result = kErrLinkNoData;
    bool retry = true;
    // A wrong answer byte clears retry and ends the attempts after one.
    for (int attempt = 0; attempt < kUploadAttempts && retry; ++attempt) {
      result = UploadBlock(area.subspan(done, n), storeWaitMs, retry);
      if (result == kOk) break;
    }
    // The first failing block ends the upload with its code.
    if (result != kOk) return result;
    done += n;
    // The clock's single block shows no progress. Area blocks do: 1024 of 2048 bytes shows 50.
    if (!last || awaitStore) ShowProgress(done, total);
  }
  return kOk;
}

int PagerLink::DownloadData(std::span<std::uint8_t> area) {
  const std::size_t total = area.size();
  if (total == 0) return kErrLinkNoData;
  std::size_t done = 0;
  while (done < total) {
    const std::size_t n = std::min(kLinkBlockSize, total - done);
    const auto block = area.subspan(done, n);
    if (!ReceiveBlock(block.data(), n)) return kErrLinkNoData;
    std::uint8_t sum = 0;
    // A wrong sum fails at once, and the block is not retried.
    if (!ReceiveBlock(&sum, 1) || sum != ByteSum(block)) return kErrBlockSum;
    const std::uint8_t answer = n == kLinkBlockSize ? kFullBlockReceived : kBlockAccepted;
    if (!SendBlock(&answer, 1)) return kErrBlockSum;
    done += n;
    ShowProgress(done, total);
  }
  return kOk;
}

void PagerLink::ShowProgress(std::size_t done, std::size_t total) {
  // total is never zero here, because both transfers return early on an empty area. Truncation
  // makes 1984 of 2048 show 96.
  ui_.SetProgress(static_cast<int>(done * 100 / total));
}

}  // namespace k7
