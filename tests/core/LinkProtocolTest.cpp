/*
 * Tests the pager link end to end against FakePager, which parses the host's five-byte link
 * commands off an in-memory port and answers as the tests expect the device to. Contact byte 0xAA
 * returns the identity, a ten-byte request gets a reply ending in an answer byte, and then
 * password, download or upload follow with their sums and acknowledges. LinkTest wires a TComm on
 * that port and a PagerLink whose wait callback records every wait in the pager's events. It also
 * points LinkBuffers at fixture images, and Exchange opens the port, runs CodeplugExchange and
 * closes it again. Fault fields on FakePager drive the retry and failure paths, and the tests read
 * back the host's bytes, the waits and the boxes shown.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "codeplug/ImageBytes.h"
#include "codeplug/TextScrambler.h"
#include "common/ErrorCodes.h"
#include "common/LanguagePack.h"
#include "common/ProgramState.h"
#include "link/Comm.h"
#include "link/LinkExchange.h"
#include "link/LinkPassword.h"
#include "link/LinkProtocol.h"
#include "platform/Clock.h"
#include "support/ProgramTest.h"
#include "support/TestSupport.h"

namespace k7 {
namespace {

using Bytes = std::vector<std::uint8_t>;

// The requests as the pager knows them.
const Bytes kReadBlock1 = {0x42, 0x01, 0x00, 0x04, 0x00, 0x00, 0x00, 0x00, 0x08, 0x00};
// Every request is ten bytes, which is the length OnMessage requires before it treats a message as
// a request.
const Bytes kReadBlock2 = {0x42, 0x01, 0x07, 0x0A, 0x00, 0x00, 0x00, 0x00, 0x78, 0x00};
const Bytes kWriteBlock1 = {0x42, 0x02, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x08, 0x00};
const Bytes kWriteBlock2 = {0x5A, 0x02, 0x00, 0x0A, 0x00, 0x00, 0x00, 0x00, 0x78, 0x00};
const Bytes kWriteGuide = {0x42, 0x02, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC3, 0x00};
const Bytes kSetClock = {0x00, 0x03, 0x00, 0x00, 0x00, 0x00, 0x0D, 0x00, 0x00, 0x07};
// All probe requests start with 0x01 0x01; FakePager::OnRequest recognises a probe by those two
// bytes alone.
const Bytes kProbeBlock1 = {0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x08, 0x00};
const Bytes kProbeBlock2 = {0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x78, 0x00};
const Bytes kProbeGuide = {0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC3, 0x00};
const Bytes kProbeClock = {0x01, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x07};

// The three bytes the pager sends back after the 0xAA contact byte; the handshake takes them as
// the pager's identity.
const Bytes kPagerIdentity = {0x00, 0x42, 0x05};

// What the host writes, built the way the pager reads it.
struct Wire {
  Bytes bytes;
  // A link command is always five bytes: 0x6F, a command letter, two zero bytes and a length byte,
  // which is zero for commands without data.
  Wire& Command(char letter) {
    bytes.insert(bytes.end(), {0x6F, static_cast<std::uint8_t>(letter), 0, 0, 0});
    return *this;
  }
  // The length travels in one byte, and FakePager flags any write of zero or more than 64 bytes.
  Wire& Send(const Bytes& data) {
    bytes.insert(bytes.end(), {0x6F, 'w', 0, 0, static_cast<std::uint8_t>(data.size())});
    bytes.insert(bytes.end(), data.begin(), data.end());
    return *this;
  }
  // Asks the pager for count bytes; FakePager hands out at most that many on the following reads.
  Wire& Ask(std::uint8_t count) {
    bytes.insert(bytes.end(), {0x6F, 'r', 0, 0, count});
    return *this;
  }
  // Contact, then reading the three identity bytes, then the request: the same sequence every
  // exchange starts with.
  Wire& Contact(const Bytes& request) { return Send({0xAA}).Ask(3).Send(request); }
};

// A pager behind an in-memory port. It follows the host's link commands as the device does and
// hands out bytes only when an 'r' command asks for them; faults are set through its fields.
class FakePager : public SerialPort {
 public:
  struct Event {
    char kind;  // 'w' host wrote, 'r' host read, 'd' host waited
    Bytes bytes;
    std::uint64_t ms = 0;
  };

  // Behaviour.
  Bytes identity = kPagerIdentity;
  // Sets every read grant to zero, so the host never receives a byte.
  bool silent = false;
  std::uint8_t probeAnswer = 'N';
  // Each muted 'r' command yields zero bytes; with 20 tries per receive, a value of 20 empties
  // exactly one whole receive.
  int probeLateReceives = 0;  // 'r' commands answered empty before the probe answer
  // Indexed by reply count; once the list runs out, its last entry answers every further reply.
  std::vector<std::uint8_t> replyAnswers = {'N'};  // one per reply, the last repeats
  // Requests still go into requests, but that many of them get no reply at all.
  int lostReplies = 0;
  // For that many replies the 0xBB is withheld and the pager waits for a password block instead.
  int lostPasswordAcks = 0;
  std::optional<Bytes> password;  // the block it demands; any block when none
  std::uint8_t wrongPasswordAck = 0x00;
  // Index of the 64-byte download block whose sum is sent off by one.
  int wrongSumBlock = -1;
  // Looked up with operator[], so a block missing from the map counts as zero losses.
  std::map<int, int> lostBlockAcks;  // upload block → times its 0x06 is lost
  int wrongAckBlock = -1;            // upload block answered 0x15
  // Each loss makes the pager drop the last block after its 0x06 and withhold the final 0x0A, so
  // the host sends that block again.
  int lostStoreAcks = 0;
  // When false, Write takes nothing and records nothing, as if the port refused output.
  bool acceptWrites = true;

  // What it holds and saw.
  ImageBytes memory{};  // block 1 at 0, block 2 at 0xA00, as in the image
  // Receives every upload that is not a clock upload, block 1 and block 2 included when they start
  // through TakeUpload.
  Bytes guide;
  Bytes clock;
  std::vector<Bytes> requests;
  std::vector<Bytes> passwords;
  Bytes downloadAcks;
  // Counts data messages, resends included, so the fault tests can count the tries.
  int uploadBlocks = 0;
  int opens = 0;
  int closes = 0;
  // Every byte the host wrote, in order, including the port's open and close commands.
  Bytes hostBytes;
  std::vector<Event> events;
  // Records protocol breaches instead of failing at once; most tests expect this list to stay
  // empty.
  std::vector<std::string> unexpected;
  std::array<std::uint8_t, 26> serialText{};
  std::array<std::uint8_t, 26> icnText{};

  // A second Open while already open fails, so a connect without the matching close shows up.
  bool Open(const std::string&) override {
    if (open_) return false;
    open_ = true;
    return true;
  }
  void Close() override { open_ = false; }
  bool IsOpen() const override { return open_; }
  // Each written byte goes through the command parser as it arrives, so commands split over
  // several writes are still parsed correctly.
  std::size_t Write(const std::uint8_t* data, std::size_t count) override {
    if (!acceptWrites) return 0;
    events.push_back({'w', Bytes(data, data + count)});
    hostBytes.insert(hostBytes.end(), data, data + count);
    for (std::size_t i = 0; i < count; ++i) Feed(data[i]);
    return count;
  }
  // Hands out no more than the last 'r' command granted and no more than is queued; the grant
  // shrinks by what was taken.
  std::size_t Read(std::uint8_t* data, std::size_t count) override {
    const std::size_t n = std::min({count, grant_, out_.size()});
    std::copy_n(out_.begin(), n, data);
    out_.erase(out_.begin(), out_.begin() + static_cast<std::ptrdiff_t>(n));
    grant_ -= n;
    events.push_back({'r', Bytes(data, data + n)});
    return n;
  }
  void Discard() override { out_.clear(); }
  void DiscardInput() override { out_.clear(); }

  // The link's wait callback: each wait becomes a 'd' event, so its length and its place among the
  // writes and reads can be checked.
  void RecordWait(std::uint64_t ms) { events.push_back({'d', {}, ms}); }
  std::vector<std::uint64_t> Waits() const {
    std::vector<std::uint64_t> waits;
    for (const auto& e : events)
      if (e.kind == 'd') waits.push_back(e.ms);
    return waits;
  }
  // Serves an area as after an accepted read request (for the block transfer alone).
  void ServeDownload(Bytes area) {
    download_ = std::move(area);
    position_ = 0;
    QueueDownloadBlock();
  }
  // Takes an area as after an accepted write request.
  void TakeUpload(std::size_t total, bool clockData) {
    area_ = Area{false, clockData ? kClock : kGuide, total};
    guide.clear();
    received_ = 0;
    block_ = 0;
    expect_ = Expect::kUploadData;
  }

 private:
  enum Kind { kBlock1, kBlock2, kGuide, kClock };
  struct Area {
    bool read;
    Kind kind;
    std::size_t total;
  };
  enum class Expect { kRequest, kPassword, kDownloadAck, kUploadData, kUploadSum };

  // While a write's data is still owed, bytes go to the message; otherwise they build the next
  // five-byte header.
  void Feed(std::uint8_t b) {
    if (dataLeft_ > 0) {
      message_.push_back(b);
      if (--dataLeft_ == 0) OnMessage(message_);
      return;
    }
    header_.push_back(b);
    if (header_.size() < 5) return;
    // Copied before the clear because the header buffer must be empty again for the next command,
    // even when this one is rejected.
    const Bytes h = header_;
    header_.clear();
    if (h[0] != 0x6F || h[2] != 0 || h[3] != 0) {
      unexpected.push_back("bad header");
      return;
    }
    switch (h[1]) {
      case 'w':
        message_.clear();
        dataLeft_ = h[4];
        if (h[4] == 0 || h[4] > 64) unexpected.push_back("bad write length");
        break;
      case 'r':
        if (h[4] == 0 || h[4] > 64) unexpected.push_back("bad read length");
        grant_ = h[4];
        // A muted read still consumes its 'r' command, but the grant drops to zero.
        if (muteReads_ > 0) {
          --muteReads_;
          grant_ = 0;
        }
        if (silent) grant_ = 0;
        break;
      case 'p':
        ++opens;
        break;
      case 'c':
        ++closes;
        break;
      default:
        unexpected.push_back("bad command");
    }
  }

  // The one-byte sum is checked before the 0xAA test, because a block whose sum is 0xAA would
  // otherwise be taken for a new contact.
  void OnMessage(const Bytes& message) {
    if (expect_ == Expect::kUploadSum && message.size() == 1) return OnUploadSum(message[0]);
    // Contact resets the pager from any state: the identity replaces whatever was queued, and a
    // request is expected next.
    if (message == Bytes{0xAA}) {
      out_ = identity;
      expect_ = Expect::kRequest;
      return;
    }
    switch (expect_) {
      case Expect::kRequest:
        if (message.size() == 10) return OnRequest(message);
        break;
      case Expect::kPassword:
        if (message.size() == 10) return OnPassword(message);
        break;
      case Expect::kDownloadAck:
        if (message.size() == 1) return OnDownloadAck(message[0]);
        break;
      // Any message in this state counts as a data block; its sum must arrive as the next message.
      case Expect::kUploadData:
        pending_ = message;
        ++uploadBlocks;
        expect_ = Expect::kUploadSum;
        return;
      case Expect::kUploadSum:
        break;
    }
    unexpected.push_back("message of " + std::to_string(message.size()) + " bytes");
  }

  // Requests are recorded before any fault applies, so lost replies still show up in requests.
  void OnRequest(const Bytes& request) {
    requests.push_back(request);
    // A probe only queues its one answer byte and changes no state; the exchange's own request is
    // expected next.
    if (request[0] == 0x01 && request[1] == 0x01) {
      muteReads_ = probeLateReceives;
      out_.push_back(probeAnswer);
      return;
    }
    std::optional<Area> area;
    if (request == kReadBlock1) area = Area{true, kBlock1, 2048};
    if (request == kReadBlock2) area = Area{true, kBlock2, 30720};
    if (request == kWriteBlock1) area = Area{false, kBlock1, 2048};
    if (request == kWriteBlock2) area = Area{false, kBlock2, 30720};
    if (request == kWriteGuide) area = Area{false, kGuide, 49920};
    if (request == kSetClock) area = Area{false, kClock, 7};
    if (!area) {
      unexpected.push_back("unknown request");
      return;
    }
    if (lostReplies > 0) {
      --lostReplies;
      return;
    }
    area_ = *area;
    const std::uint8_t answer = replyAnswers[std::min(replies_++, replyAnswers.size() - 1)];
    // Reply sizes are 1 byte for the clock, 12 for the guide and 64 for blocks, all filled with
    // spaces, with the answer byte last.
    const std::size_t size = area_.kind == kClock ? 1 : area_.kind == kGuide ? 12 : 64;
    Bytes reply(size, 0x20);
    // In 64-byte replies the serial text takes bytes 11 to 36 and the other text takes 37 to 62,
    // leaving 63 for the answer.
    if (size == 64) {
      std::copy(serialText.begin(), serialText.end(), reply.begin() + 11);
      std::copy(icnText.begin(), icnText.end(), reply.begin() + 37);
    }
    reply.back() = answer;
    out_ = reply;
    // 'B' and 'D' always stop here without a 0xBB; 'U' stops only a read, so a write answered 'U'
    // goes ahead.
    if (answer == 'B' || answer == 'D' || (answer == 'U' && area_.read)) return;
    // A 'Y' reply makes the pager wait for a password block before it sends 0xBB.
    if (answer == 'Y') {
      expect_ = Expect::kPassword;
      return;
    }
    // Any other answer, 'N', 'O' or zero alike, is accepted at once.
    AcknowledgeAndStart();
  }

  void AcknowledgeAndStart() {
    if (lostPasswordAcks > 0) {
      --lostPasswordAcks;
      // Being in kPassword also makes the pager judge the resent block against password when one
      // is set.
      expect_ = Expect::kPassword;  // the host's retry sends the password block
      return;
    }
    out_.push_back(0xBB);
    if (area_.read) {
      const std::size_t start = area_.kind == kBlock1 ? 0 : 0xA00;
      // Read areas are served from memory at their image offset: 0 for block 1 and 0xA00 for block
      // 2.
      ServeDownload(Bytes(memory.begin() + start, memory.begin() + start + area_.total));
    } else {
      if (area_.kind == kGuide) guide.assign(area_.total, 0);
      if (area_.kind == kClock) clock.assign(area_.total, 0);
      received_ = 0;
      block_ = 0;
      expect_ = Expect::kUploadData;
    }
  }

  void OnPassword(const Bytes& block) {
    passwords.push_back(block);
    // With no password set, any ten-byte block is accepted; a wrong one gets wrongPasswordAck and
    // sends the pager back to waiting for a request.
    if (password && block != *password) {
      out_.push_back(wrongPasswordAck);
      expect_ = Expect::kRequest;
      return;
    }
    AcknowledgeAndStart();
  }

  // A block is up to 64 bytes followed by one sum byte, the low eight bits of the byte total; a
  // 130-byte area goes out as 64, 64 and 2.
  void QueueDownloadBlock() {
    const std::size_t n = std::min<std::size_t>(64, download_.size() - position_);
    const auto first = download_.begin() + static_cast<std::ptrdiff_t>(position_);
    std::uint8_t sum = 0;
    for (auto it = first; it != first + static_cast<std::ptrdiff_t>(n); ++it) sum += *it;
    if (static_cast<int>(position_ / 64) == wrongSumBlock) ++sum;
    out_.insert(out_.end(), first, first + static_cast<std::ptrdiff_t>(n));
    out_.push_back(sum);
    expect_ = Expect::kDownloadAck;
  }

  void OnDownloadAck(std::uint8_t ack) {
    downloadAcks.push_back(ack);
    const std::size_t n = std::min<std::size_t>(64, download_.size() - position_);
    // A full 64-byte block must be acknowledged with 0xC5 and a shorter last block with 0x06;
    // other bytes are flagged and the transfer still goes on.
    if (ack != (n == 64 ? 0xC5 : 0x06)) unexpected.push_back("wrong download acknowledge");
    position_ += n;
    if (position_ < download_.size()) {
      QueueDownloadBlock();
    } else {
      expect_ = Expect::kRequest;
    }
  }

  // After any sum the pager waits for data again, so a withheld or refused acknowledge leaves it
  // ready for the host to resend the same block.
  void OnUploadSum(std::uint8_t sum) {
    expect_ = Expect::kUploadData;
    std::uint8_t own = 0;
    for (const std::uint8_t b : pending_) own += b;
    if (sum != own) {
      unexpected.push_back("wrong upload sum");
      return;
    }
    if (lostBlockAcks[block_] > 0) {
      --lostBlockAcks[block_];
      return;
    }
    if (block_ == wrongAckBlock) {
      out_.push_back(0x15);
      return;
    }
    Store(pending_);
    received_ += pending_.size();
    ++block_;
    out_.push_back(0x06);
    // A partial area ends here with only the 0x06; the next data message continues at received_.
    if (received_ < area_.total) return;
    expect_ = Expect::kRequest;
    // A clock upload ends after the block's 0x06 and never gets the 0x0A that other uploads end
    // with.
    if (area_.kind == kClock) return;
    if (lostStoreAcks > 0) {
      // Not stored after all: the host sends the last block again.
      --lostStoreAcks;
      received_ -= pending_.size();
      --block_;
      expect_ = Expect::kUploadData;
      return;
    }
    out_.push_back(0x0A);
  }

  // Writes at received_ within the area, so a resent block overwrites its own place rather than
  // being appended.
  void Store(const Bytes& data) {
    switch (area_.kind) {
      case kBlock1:
      case kBlock2: {
        const std::size_t at = (area_.kind == kBlock1 ? 0 : 0xA00) + received_;
        std::copy(data.begin(), data.end(), memory.begin() + static_cast<std::ptrdiff_t>(at));
        break;
      }
      case kGuide:
        // Grows as data comes in, so an area whose guide was not cleared by AcknowledgeAndStart
        // still receives every byte.
        guide.resize(std::max(guide.size(), received_ + data.size()));
        std::copy(data.begin(), data.end(), guide.begin() + static_cast<std::ptrdiff_t>(received_));
        break;
      case kClock:
        clock.resize(std::max(clock.size(), received_ + data.size()));
        std::copy(data.begin(), data.end(), clock.begin() + static_cast<std::ptrdiff_t>(received_));
        break;
    }
  }

  bool open_ = false;
  Bytes header_;
  Bytes message_;
  std::size_t dataLeft_ = 0;
  // What the last 'r' command still allows the host to read; Read lowers it, and each new 'r'
  // replaces it.
  std::size_t grant_ = 0;
  int muteReads_ = 0;
  Bytes out_;
  Expect expect_ = Expect::kRequest;
  // Describes the current transfer: its direction, which area, and its length in bytes.
  Area area_{true, kBlock1, 0};
  // Counts every reply sent, across exchanges, so replyAnswers can give each later reply a
  // different answer.
  std::size_t replies_ = 0;
  Bytes download_;
  std::size_t position_ = 0;
  Bytes pending_;
  std::size_t received_ = 0;
  int block_ = 0;
};

class FakeUi : public LinkUi {
 public:
  void ProcessEvents() override { ++events; }
  // Marks the dialog as shown and, on confirm, stores the typed text the way StoreLinkPassword
  // does; the return value tells the link whether to go on.
  bool ShowSecurityDialog() override {
    ++dialogs;
    State().PasswordDialogShown = 1;
    if (confirm) StoreLinkPassword(typed);
    return confirm;
  }
  void SetProgress(int percent) override { progress.push_back(percent); }

  bool confirm = true;
  std::string typed = "secret";
  int dialogs = 0;
  int events = 0;
  std::vector<int> progress;
};

// Lists one serial port, so ConnectPort(1) has a port to open.
class PagerPortInventory : public PortInventory {
 public:
  std::vector<TSerialPortInstance> ListSerialPorts() override {
    return {{"/dev/ttyUSB0", "ttyUSB0", "USB\\VID_0403&PID_1011"}};
  }
};

class FixedClock : public LocalClock {
 public:
  // Fields in the order year, month, weekday index, day, hour, minute, second, milliseconds, as
  // PcClockFromLocalTime traces them.
  LocalTime Now() const override { return {2024, 5, 3, 17, 13, 45, 9, 500}; }
};

// Notes, for every box shown, how many bytes the host had written by then.
class TimelineSink : public test::RecordingMessageSink {
 public:
  // Records the host's byte count when each box appears, which shows whether a failure was shown
  // before or after the close command.
  int ShowBox(std::u16string_view text, std::u16string_view caption, TMessageKind kind) override {
    writtenAtBox.push_back(pager->hostBytes.size());
    return RecordingMessageSink::ShowBox(text, caption, kind);
  }
  const FakePager* pager = nullptr;
  std::vector<std::size_t> writtenAtBox;
};

// Pads to ten characters with spaces and scrambles them; this matches the stored form of an
// upper-case password, so "SECRET" matches a user who typed "secret".
Bytes ScrambledPassword(const std::string& typed) {
  std::string padded = typed;
  padded.resize(10, ' ');
  const std::string scrambled = ShiftTextForward(padded);
  return Bytes(scrambled.begin(), scrambled.end());
}

// The i / 256 term stops the pattern repeating every 256 bytes, so data landing a multiple of 256
// bytes off its place does not compare equal.
Bytes Pattern(std::size_t size, std::uint8_t seed) {
  Bytes bytes(size);
  for (std::size_t i = 0; i < size; ++i)
    bytes[i] = static_cast<std::uint8_t>((i * 7 + seed + i / 256) & 0xFF);
  return bytes;
}

class LinkTest : public ::testing::Test {
 protected:
  // msg.l gets 110 lines of the form "n$text n"; a box for code -(n + 1) then reads "text n",
  // which ShownCodes turns back into the code.
  void SetUp() override {
    std::string msg;
    for (int line = 0; line < 110; ++line)
      msg += std::to_string(line) + "$text " + std::to_string(line) + "\r\n";
    test::WriteFile(dir.path() / "lang/english/msg.l", msg);
    zelLangPack().SetLanguageId(kEnglishLanguageId);
    sink.pager = &pager;
    Services().messages = &sink;
    Services().clock = &clock;
    // The pager's own block 1 and block 2, with the stamp of this program's version.
    const Bytes block1 = Pattern(2048, 1);
    std::copy(block1.begin(), block1.end(), pager.memory.begin());
    std::copy(kPagerIdentity.begin(), kPagerIdentity.end(), pager.memory.begin());
    // Puts the version stamp at 0x7F8, stored high byte first; 0x2155 passes the check in
    // ReadChecksTheVersionStamp.
    WriteWordBE(&pager.memory[0x7F8], 0x2155);
    const Bytes block2 = Pattern(30720, 9);
    std::copy(block2.begin(), block2.end(), pager.memory.begin() + 0xA00);
    // Distinct letters, A to Z and a to z, so the test can tell the two reply texts apart and see
    // that they are copied to the right fields.
    for (std::size_t i = 0; i < 26; ++i) {
      pager.serialText[i] = static_cast<std::uint8_t>('A' + i);
      pager.icnText[i] = static_cast<std::uint8_t>('a' + i);
    }
  }

  // Successful and failed exchanges both write ProgramIdentities, so it is reset to keep one
  // test's pager from leaking into the next.
  void TearDown() override { ProgramIdentities() = IdentityState{}; }

  // Connects, runs the exchange and disconnects, as a pager operation does.
  int Operate(const std::function<int()>& exchange) {
    EXPECT_EQ(comm.ConnectPort(1), kOk);
    const int result = exchange();
    comm.ConnectPort(0);
    EXPECT_FALSE(comm.IsPortOpen());
    return result;
  }
  int Exchange(TLinkCommand command, TLinkArea area) {
    return Operate([&] { return CodeplugExchange(link, command, area, buffers); });
  }

  // The codes of the boxes shown ("text n" is line n, the message of code -(n + 1)).
  std::vector<int> ShownCodes() const {
    std::vector<int> codes;
    for (const auto& box : sink.boxes) {
      const int line = std::stoi(std::string(box.text.begin() + 5, box.text.end()));
      codes.push_back(line == 0 ? 0 : -(line + 1));
    }
    return codes;
  }
  // The host's bytes between the open and the close commands.
  Bytes ExchangeBytes() const {
    const Bytes open = {0x6F, 'p', 0, 0, 0};
    const Bytes close = {0x6F, 'c', 0, 0, 0};
    const auto& all = pager.hostBytes;
    EXPECT_GE(all.size(), 10u);
    EXPECT_TRUE(std::equal(open.begin(), open.end(), all.begin()));
    EXPECT_TRUE(std::equal(close.begin(), close.end(), all.end() - 5));
    return Bytes(all.begin() + 5, all.end() - 5);
  }
  // Sets an answer code ahead of time, so the exchange treats the pager's answer as known and
  // skips the probe.
  void AnswerAlreadyKnown(std::uint8_t code = 'N') { State().LinkAnswerCode = code; }

  test::TempDir dir;
  test::ProgramEnvironment env{dir.path()};
  TimelineSink sink;
  FixedClock clock;
  // Declared before comm and link because they are built from it, and members are initialised in
  // declaration order.
  FakePager pager;
  PagerPortInventory inventory;
  TComm comm{pager, inventory};
  FakeUi ui;
  // Default timings, with each wait handed to the pager so the tests can read the waits back.
  PagerLink link{comm, ui, LinkTimings{}, [this](std::uint64_t ms) { pager.RecordWait(ms); }};
  TransferBuffer transfer{};
  ImageBytes image{};
  ImageBytes compare{};
  ImageBytes codeplug{};
  // Reached through buffers by pointer, so assigning madeFor inside a test changes the kind the
  // exchange compares against.
  TPagerIdentity madeFor{0x00, 0x42, 0x05};  // the pager's own kind
  // Holds pointers to the fixture's own buffers; it must come after them, and tests that need a
  // buffer missing build their own LinkBuffers.
  LinkBuffers buffers{&transfer, &image, &compare, &codeplug, &madeFor};
};

// ---------------------------------------------------------------------------------------------
// Wire records.

TEST(LinkRecordsTest, RequestsAreByteExact) {
  struct Case {
    TLinkCommand command;
    TLinkArea area;
    Bytes expected;
  };
  // Each valid command and area pair must build exactly the ten bytes the pager expects.
  const std::vector<Case> cases = {
      {lcRead, laBlock1, kReadBlock1},     {lcRead, laBlock2, kReadBlock2},
      {lcWrite, laBlock1, kWriteBlock1},   {lcWrite, laBlock2, kWriteBlock2},
      {lcWrite, laUserGuide, kWriteGuide}, {lcSetClock, laClock, kSetClock},
      {lcProbe, laBlock1, kProbeBlock1},   {lcProbe, laBlock2, kProbeBlock2},
      {lcProbe, laUserGuide, kProbeGuide}, {lcProbe, laClock, kProbeClock},
  };
  for (const auto& c : cases) {
    TLinkRequest request{};
    ASSERT_TRUE(BuildRequestPacket(c.command, c.area, request)) << c.command << " " << c.area;
    EXPECT_EQ(Bytes(request.begin(), request.end()), c.expected) << c.command << " " << c.area;
  }
  // Pairs the pager has no request for, such as reading the guide or the clock: building them must
  // fail.
  const std::vector<std::pair<TLinkCommand, TLinkArea>> unknown = {
      {lcRead, laUserGuide},
      {lcRead, laClock},
      {lcWrite, laClock},
      {lcSetClock, laBlock1},
      {lcProbe, static_cast<TLinkArea>(0x123)}};
  for (const auto& [command, area] : unknown) {
    TLinkRequest request{};
    EXPECT_FALSE(BuildRequestPacket(command, area, request)) << command << " " << area;
  }
}

TEST(LinkRecordsTest, AreasHeadersSumsAndClock) {
  // Block 2 is 30720 bytes, exactly 480 blocks of 64; the guide is 49920, 780 blocks; an unknown
  // area has length 0.
  EXPECT_EQ(AreaLength(laBlock1), 2048u);
  EXPECT_EQ(AreaLength(laBlock2), 30720u);
  EXPECT_EQ(AreaLength(laUserGuide), 49920u);
  EXPECT_EQ(AreaLength(laClock), 7u);
  EXPECT_EQ(AreaLength(static_cast<TLinkArea>(0)), 0u);
  // 'r' is 0x72 and 64 is 0x40; the two middle bytes stay zero.
  EXPECT_EQ(MakeLinkHeader('r', 64), (TLinkHeader{0x6F, 0x72, 0x00, 0x00, 0x40}));
  EXPECT_EQ(ByteSum(Bytes{}), 0);
  // Sums wrap at eight bits: 0xFF + 0x02 = 0x101, which keeps 0x01.
  EXPECT_EQ(ByteSum(Bytes{0xFF, 0x02}), 0x01);
  // 64 × 0xFF = 16320 = 63 × 256 + 192, which wraps to 0xC0.
  EXPECT_EQ(ByteSum(Bytes(64, 0xFF)), 0xC0);
  TPcClock pc;
  pc.minute = 45;
  pc.hour = 13;
  pc.day = 17;
  pc.month = 5;
  pc.year = 1024;  // only its value modulo 1000 travels
  pc.weekdayBit = 0x40;
  pc.second = 59;
  // Traced: year 1024 travels as 24, and the other fields keep their values in the order minute,
  // hour, day, month, year, weekday bit, second.
  EXPECT_EQ(MakeClockData(pc), (TClockData{45, 13, 17, 5, 24, 0x40, 59}));
}

using PcClockTest = test::ProgramTest;

TEST_F(PcClockTest, PcClockFromLocalTime) {
  struct FixedClock : LocalClock {
    LocalTime Now() const override { return {2026, 12, 1, 14, 6, 41, 42, 999}; }
  } clock;
  Services().clock = &clock;
  ReadPcClock();
  const auto& c = State().PcClock;
  // Only the last two digits of 2026 are kept.
  EXPECT_EQ(c.year, 26);
  EXPECT_EQ(c.month, 12);
  // Weekday index 1 becomes bit value 2, and index 3 in the clock exchange becomes 0x08.
  EXPECT_EQ(c.weekdayBit, 2);  // Monday
  EXPECT_EQ(c.day, 14);
  EXPECT_EQ(c.hour, 6);
  EXPECT_EQ(c.minute, 41);
  EXPECT_EQ(c.second, 42);
  EXPECT_EQ(c.milliseconds, 999);
}

// Each case checks the stored bytes against the scrambled form of the padded upper-case text.
TEST(LinkRecordsTest, StoredPasswordIsPaddedUpperCaseAndScrambled) {
  ResetProgramState();
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"secret", "SECRET    "},
      {"", "          "},
      {"ABCDEFGHIJKL", "ABCDEFGHIJ"},
      {"a1 b2", "A1 B2     "},
  };
  for (const auto& [typed, plain] : cases) {
    // Filling with 0x55 first shows that every byte, including the terminating byte 10, is written
    // on each call.
    State().LinkPassword.fill(0x55);
    StoreLinkPassword(typed);
    const std::string scrambled = ShiftTextForward(plain);
    EXPECT_TRUE(std::equal(scrambled.begin(), scrambled.end(), State().LinkPassword.begin()))
        << typed;
    EXPECT_EQ(State().LinkPassword[10], 0) << typed;
  }
  ResetProgramState();
}

// The first four timings are read from the program state; the last three are fixed no matter what
// the state holds.
TEST(LinkRecordsTest, ConfiguredTimingsComeFromTheProgramState) {
  ResetProgramState();
  State().ReadHeaderDelayMs = 1;
  State().WriteBlockDelayMs = 2;
  State().AckDelayMs = 3;
  State().ExchangeGapMs = 4;
  const LinkTimings t = LinkTimings::Configured();
  EXPECT_EQ(t.readHeaderDelayMs, 1u);
  EXPECT_EQ(t.writeBlockDelayMs, 2u);
  EXPECT_EQ(t.ackDelayMs, 3u);
  EXPECT_EQ(t.exchangeGapMs, 4u);
  EXPECT_EQ(t.openCommandDelayMs, 5u);
  EXPECT_EQ(t.passwordDelayMs, 800u);
  EXPECT_EQ(t.storeDelayPerKbMs, 150u);
  ResetProgramState();
}

// ---------------------------------------------------------------------------------------------
// Blocks and transfers.

TEST_F(LinkTest, SendBlockFramesTheBytesAndWaits) {
  ASSERT_EQ(comm.ConnectPort(1), kOk);
  // The pager expects three bytes, so one send of three bytes is a complete upload.
  pager.TakeUpload(3, false);
  const Bytes data = {1, 2, 3};
  EXPECT_EQ(link.SendBlock(data.data(), data.size()), 1);
  EXPECT_EQ(pager.hostBytes, Wire().Send(data).bytes);
  // Each block sent is followed by a 20 ms wait with the default timings.
  EXPECT_EQ(pager.Waits(), std::vector<std::uint64_t>{20});
  EXPECT_GE(ui.events, 1);
}

// Sizes 0 and 65 are rejected before anything is written; a block must hold 1 to 64 bytes.
TEST_F(LinkTest, BlocksOutsideOneToSixtyFourMoveNothing) {
  ASSERT_EQ(comm.ConnectPort(1), kOk);
  Bytes data(65, 0);
  EXPECT_EQ(link.SendBlock(data.data(), 0), 0);
  EXPECT_EQ(link.SendBlock(data.data(), 65), 0);
  EXPECT_EQ(link.ReceiveBlock(data.data(), 0), 0);
  EXPECT_EQ(link.ReceiveBlock(data.data(), 65), 0);
  EXPECT_TRUE(pager.hostBytes.empty());
}

TEST_F(LinkTest, BlockTriesEndAfterTwenty) {
  ASSERT_EQ(comm.ConnectPort(1), kOk);
  std::array<std::uint8_t, 4> in{};
  // With nothing queued, the receive asks 20 times, waits 15 ms after each header, and then gives
  // up.
  EXPECT_EQ(link.ReceiveBlock(in.data(), 4), 0);  // nothing to read
  Wire asked;
  for (int i = 0; i < 20; ++i) asked.Ask(4);
  EXPECT_EQ(pager.hostBytes, asked.bytes);
  EXPECT_EQ(pager.Waits(), std::vector<std::uint64_t>(20, 15));

  pager.acceptWrites = false;  // nothing goes out
  EXPECT_EQ(link.SendBlock(in.data(), 4), 0);
  EXPECT_EQ(link.ReceiveBlock(in.data(), 4), 0);
  // 20 waits from the first receive plus 20 from this one: each failed read header still waits.
  EXPECT_EQ(pager.Waits().size(), 40u);  // the read header's wait happens even so
}

TEST_F(LinkTest, HandshakeChecksTheIdentity) {
  struct Case {
    const char* name;
    Bytes identity;
    bool silent;
    int expected;
    TPagerIdentity handedOut;
    int readHeaders;
  };
  // Silence and a two-byte identity both use up all 20 reads of three bytes, while a full but
  // unknown identity fails after one; failures hand back 0xFF 0xFF 0xFF.
  const std::vector<Case> cases = {
      {"known pager", kPagerIdentity, false, kOk, {0x00, 0x42, 0x05}, 1},
      {"silence", kPagerIdentity, true, kErrHandshake, {0xFF, 0xFF, 0xFF}, 20},
      {"two bytes only", {0x00, 0x42}, false, kErrHandshake, {0xFF, 0xFF, 0xFF}, 20},
      {"unknown model", {0x00, 0x45, 0x05}, false, kErrBadIdentity, {0xFF, 0xFF, 0xFF}, 1},
      {"byte 0 not zero", {0x01, 0x42, 0x05}, false, kErrBadIdentity, {0xFF, 0xFF, 0xFF}, 1},
  };
  for (const auto& c : cases) {
    pager.identity = c.identity;
    pager.silent = c.silent;
    pager.hostBytes.clear();
    ASSERT_EQ(comm.ConnectPort(1), kOk);
    TPagerIdentity identity{1, 2, 3};
    EXPECT_EQ(link.Handshake(identity), c.expected) << c.name;
    EXPECT_EQ(identity, c.handedOut) << c.name;
    Wire expected;
    expected.Send({0xAA});
    for (int i = 0; i < c.readHeaders; ++i) expected.Ask(3);
    EXPECT_EQ(pager.hostBytes, expected.bytes) << c.name;
    comm.ConnectPort(0);
  }
}

TEST_F(LinkTest, DownloadAcknowledgesEveryBlock) {
  struct Case {
    std::size_t size;
    Bytes acks;
  };
  const std::vector<Case> cases = {
      {2048, Bytes(32, 0xC5)},  // whole blocks only: no 0x06
      {130, {0xC5, 0xC5, 0x06}},
      {7, {0x06}},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(comm.ConnectPort(1), kOk);
    pager.downloadAcks.clear();
    ui.progress.clear();
    const Bytes area = Pattern(c.size, 3);
    pager.ServeDownload(area);
    Bytes target(c.size, 0);
    EXPECT_EQ(link.DownloadData(target), kOk) << c.size;
    EXPECT_EQ(target, area) << c.size;
    EXPECT_EQ(pager.downloadAcks, c.acks) << c.size;
    // One progress step per block, ending at 100.
    ASSERT_EQ(ui.progress.size(), c.acks.size());
    EXPECT_EQ(ui.progress.back(), 100);
    EXPECT_TRUE(std::is_sorted(ui.progress.begin(), ui.progress.end()));
    comm.ConnectPort(0);
  }
  EXPECT_TRUE(pager.unexpected.empty());
}

// Block 3 covers bytes 192 to 255; blocks 0 to 2 are acknowledged and then the transfer stops.
TEST_F(LinkTest, DownloadStopsAtAWrongSum) {
  ASSERT_EQ(comm.ConnectPort(1), kOk);
  const Bytes area = Pattern(2048, 5);
  pager.wrongSumBlock = 3;
  pager.ServeDownload(area);
  Bytes target(2048, 0);
  EXPECT_EQ(link.DownloadData(target), kErrBlockSum);
  EXPECT_EQ(pager.downloadAcks, Bytes(3, 0xC5));  // the fourth block is not acknowledged
  // What arrived stays, the wrong block included.
  EXPECT_TRUE(std::equal(area.begin(), area.begin() + 256, target.begin()));
  EXPECT_TRUE(std::all_of(target.begin() + 256, target.end(), [](auto b) { return b == 0; }));
}

// An empty area fails with kErrLinkNoData in both directions, and nothing is written to the port.
TEST_F(LinkTest, DownloadOfNothingIsNoSuccess) {
  ASSERT_EQ(comm.ConnectPort(1), kOk);
  EXPECT_EQ(link.DownloadData({}), kErrLinkNoData);
  EXPECT_EQ(link.UploadData({}, lcWrite), kErrLinkNoData);
  EXPECT_TRUE(pager.hostBytes.empty());
}

TEST_F(LinkTest, ClockUploadIsOneBlockWithoutStoreAcknowledge) {
  ASSERT_EQ(comm.ConnectPort(1), kOk);
  pager.TakeUpload(7, true);
  const Bytes data = {45, 13, 17, 5, 24, 8, 9};
  EXPECT_EQ(link.UploadData(data, lcSetClock), kOk);
  // The sum byte is 45 + 13 + 17 + 5 + 24 + 8 + 9 = 121; one Ask(1) reads the 0x06, and no 0x0A
  // follows.
  EXPECT_EQ(pager.hostBytes, Wire().Send(data).Send({121}).Ask(1).bytes);
  // 20 after each of the two sends, 3 before the acknowledge, then 15 for the read header.
  EXPECT_EQ(pager.Waits(), (std::vector<std::uint64_t>{20, 20, 3, 15}));
  EXPECT_TRUE(ui.progress.empty());
}

TEST_F(LinkTest, UploadWaitsPerKilobyteForTheStoreAcknowledge) {
  struct Case {
    std::size_t size;
    int blocks;
    std::uint64_t storeWait;
  };
  // The store wait is 150 ms per started kilobyte: 2048 gives 2 × 150 = 300, 30720 gives 30 × 150
  // = 4500, and 49920 (48.75 KB) counts as 49, giving 7350.
  const std::vector<Case> cases = {{2048, 32, 300}, {30720, 480, 4500}, {49920, 780, 7350}};
  for (const auto& c : cases) {
    ASSERT_EQ(comm.ConnectPort(1), kOk);
    // TakeUpload uses the guide area for non-clock uploads, so the result is checked in
    // pager.guide.
    pager.TakeUpload(c.size, false);
    pager.uploadBlocks = 0;
    pager.events.clear();
    const Bytes area = Pattern(c.size, 11);
    EXPECT_EQ(link.UploadData(area, lcWrite), kOk) << c.size;
    EXPECT_EQ(pager.guide, area) << c.size;
    EXPECT_EQ(pager.uploadBlocks, c.blocks) << c.size;
    // The store wait comes once, just before the last read header.
    const auto waits = pager.Waits();
    EXPECT_EQ(std::count(waits.begin(), waits.end(), c.storeWait), 1) << c.size;
    // The last wait is the read header's 15 ms, so the store wait is the one just before it.
    EXPECT_EQ(waits[waits.size() - 2], c.storeWait) << c.size;
    EXPECT_EQ(ui.progress.back(), 100);
    comm.ConnectPort(0);
  }
}

TEST_F(LinkTest, UploadAcknowledgeFaults) {
  struct Case {
    const char* name;
    std::map<int, int> lostAcks;
    int wrongAckBlock;
    int lostStoreAcks;
    int expected;
    int blocksSent;
  };
  // A block is tried at most four times: three losses cost 3 extra sends (35), while four losses
  // at block 5 end after 5 + 4 = 9 sends.
  const std::vector<Case> cases = {
      {"acknowledge lost three times, then there", {{5, 3}}, -1, 0, kOk, 35},
      {"acknowledge lost four times", {{5, 4}}, -1, 0, kErrBlockSum, 9},
      {"last acknowledge lost four times", {{31, 4}}, -1, 0, kErrBlockSum, 35},
      {"wrong acknowledge ends at once", {}, 5, 0, kErrBlockSum, 6},
      {"store acknowledge lost once", {}, -1, 1, kOk, 33},
      {"store acknowledge lost four times", {}, -1, 4, kErrBlockSum, 35},
  };
  for (const auto& c : cases) {
    ASSERT_EQ(comm.ConnectPort(1), kOk);
    pager.TakeUpload(2048, false);
    pager.uploadBlocks = 0;
    pager.lostBlockAcks = c.lostAcks;
    pager.wrongAckBlock = c.wrongAckBlock;
    pager.lostStoreAcks = c.lostStoreAcks;
    const Bytes area = Pattern(2048, 17);
    EXPECT_EQ(link.UploadData(area, lcWrite), c.expected) << c.name;
    EXPECT_EQ(pager.uploadBlocks, c.blocksSent) << c.name;
    if (c.expected == kOk) {
      EXPECT_EQ(pager.guide, area) << c.name;
    }
    comm.ConnectPort(0);
  }
  EXPECT_TRUE(pager.unexpected.empty());
}

// ---------------------------------------------------------------------------------------------
// The state machine.

TEST(NextLinkStateTest, Transitions) {
  struct Case {
    TLinkState from;
    std::uint8_t answer;
    TLinkCommand command;
    int recontact;
    bool cancelled;  // the dialog was shown in this operation and cancelled
    TLinkState to;
    int finished;
  };
  // The read path alone passes through lsStep14, lsStep3 and lsStep4 before the reply; probes go
  // to lsReceiveProbeReply, and writes and clock setting go straight to lsReceiveReply.
  const std::vector<Case> cases = {
      {lsHandshake, 0, lcRead, 0, false, lsIdentify, 0},
      {lsIdentify, 0, lcRead, 0, false, lsSendRequest, 0},
      {lsSendRequest, 0, lcProbe, 0, false, lsReceiveProbeReply, 0},
      {lsSendRequest, 0, lcWrite, 0, false, lsReceiveReply, 0},
      {lsSendRequest, 0, lcSetClock, 0, false, lsReceiveReply, 0},
      {lsSendRequest, 0, lcRead, 0, false, lsStep14, 0},
      {lsStep14, 0, lcRead, 0, false, lsStep3, 0},
      {lsStep3, 0, lcRead, 0, false, lsStep4, 0},
      {lsStep4, 0, lcRead, 0, false, lsReceiveReply, 0},
      {lsReceiveReply, 'Y', lcRead, 0, false, lsSendPassword, 0},
      {lsReceiveReply, 'N', lcWrite, 0, false, lsReceivePasswordAck, 0},
      {lsReceiveReply, 0, lcSetClock, 0, false, lsReceivePasswordAck, 0},
      {lsSendPassword, 'Y', lcRead, 1, true, lsCancelled, 0},
      {lsSendPassword, 'Y', lcRead, 1, false, lsHandshake, 0},
      {lsSendPassword, 'Y', lcWrite, 0, false, lsReceivePasswordAck, 0},
      {lsReceiveProbeReply, 'Y', lcWrite, 1, true, lsCancelled, 0},
      {lsReceiveProbeReply, 'Y', lcSetClock, 1, false, lsHandshake, 0},
      {lsReceiveProbeReply, 0, lcProbe, 1, false, lsReceivePasswordAck, 0},
      {lsReceivePasswordAck, 0, lcRead, 0, false, lsDownload, 0},
      {lsReceivePasswordAck, 0, lcWrite, 0, false, lsUpload, 0},
      {lsReceivePasswordAck, 0, lcSetClock, 0, false, lsSendClock, 0},
      {lsUpload, 0, lcWrite, 0, false, lsFinish, 0},
      {lsSendClock, 0, lcSetClock, 0, false, lsFinish, 0},
      {lsDownload, 0, lcRead, 0, false, lsDownload, 1},
      {lsFinish, 0, lcWrite, 0, false, lsFinish, 1},
  };
  for (const auto& c : cases) {
    ResetProgramState();
    // PasswordAsked marks the dialog as shown in this operation, so PasswordDialogCancelled counts
    // only when both are set.
    State().PasswordAsked = 1;
    State().PasswordDialogCancelled = c.cancelled ? 1 : 0;
    TLinkState state = c.from;
    EXPECT_EQ(NextLinkState(state, c.answer, c.command, c.recontact), c.finished) << c.from;
    EXPECT_EQ(state, c.to) << c.from << " " << c.command;
  }
  // A cancel from an earlier operation does not count before the dialog was shown in this one.
  State().PasswordAsked = 0;
  State().PasswordDialogCancelled = 1;
  TLinkState state = lsReceiveProbeReply;
  NextLinkState(state, 'N', lcRead, 1);
  EXPECT_EQ(state, lsHandshake);
  ResetProgramState();
}

// ---------------------------------------------------------------------------------------------
// Exchanges.

TEST_F(LinkTest, FirstReadOfBlock1ProbesThenReads) {
  EXPECT_EQ(Exchange(lcRead, laBlock1), kOk);
  Wire expected;
  // After the probe's one byte: the reply (64), the 0xBB (1), then for each of the 32 blocks its
  // data, its sum and the host's 0xC5.
  expected.Contact(kProbeBlock1).Ask(1).Contact(kReadBlock1).Ask(64).Ask(1);
  for (int i = 0; i < 32; ++i) expected.Ask(64).Ask(1).Send({0xC5});
  EXPECT_EQ(ExchangeBytes(), expected.bytes);
  // The block goes both into the image and into the transfer buffer at its start.
  EXPECT_TRUE(std::equal(image.begin(), image.begin() + 2048, pager.memory.begin()));
  EXPECT_TRUE(std::equal(transfer.begin(), transfer.begin() + 2048, pager.memory.begin()));
  EXPECT_EQ(ProgramIdentities().PagerIdentity, (TPagerIdentity{0x00, 0x42, 0x05}));
  EXPECT_EQ(State().LinkAnswerCode, 'N');
  EXPECT_EQ(State().PagerSerialText, pager.serialText);
  EXPECT_EQ(State().PagerIcnText, pager.icnText);
  EXPECT_EQ(ui.dialogs, 0);
  EXPECT_TRUE(sink.boxes.empty());
  EXPECT_TRUE(pager.unexpected.empty());
  // Open: wait 20, 'p', wait 5. Close: wait 20, 'c'.
  ASSERT_GE(pager.events.size(), 3u);
  EXPECT_EQ(pager.events[0].ms, 20u);
  EXPECT_EQ(pager.events[2].ms, 5u);
  EXPECT_EQ(pager.events[pager.events.size() - 2].ms, 20u);
}

TEST_F(LinkTest, LaterReadOfBlock2SkipsTheProbe) {
  AnswerAlreadyKnown();
  // Block 1 came in with the operation's first read; its stamp is what counts.
  std::copy(pager.memory.begin(), pager.memory.begin() + 2048, image.begin());
  EXPECT_EQ(Exchange(lcRead, laBlock2), kOk);
  Wire expected;
  expected.Contact(kReadBlock2).Ask(64).Ask(1);
  for (int i = 0; i < 480; ++i) expected.Ask(64).Ask(1).Send({0xC5});
  EXPECT_EQ(ExchangeBytes(), expected.bytes);
  EXPECT_TRUE(std::equal(image.begin() + 0xA00, image.begin() + 0xA00 + 30720,
                         pager.memory.begin() + 0xA00));
  EXPECT_TRUE(std::equal(image.begin(), image.begin() + 2048, pager.memory.begin()));
  EXPECT_TRUE(
      std::all_of(image.begin() + 2048, image.begin() + 0xA00, [](auto b) { return b == 0; }));
  // In the transfer buffer, block 2 follows block 1 directly at 2048, where the image keeps it at
  // 0xA00.
  EXPECT_TRUE(std::equal(transfer.begin() + 2048, transfer.begin() + 2048 + 30720,
                         pager.memory.begin() + 0xA00));
}

TEST_F(LinkTest, WriteOfBlock1SendsAcknowledgedBlocks) {
  AnswerAlreadyKnown();
  const Bytes data = Pattern(2048, 33);
  std::copy(data.begin(), data.end(), transfer.begin());
  EXPECT_EQ(Exchange(lcWrite, laBlock1), kOk);
  Wire expected;
  expected.Contact(kWriteBlock1).Ask(64).Ask(1);
  for (int i = 0; i < 32; ++i) {
    const Bytes block(data.begin() + i * 64, data.begin() + i * 64 + 64);
    // Every 64-byte block is followed by its one-byte sum, and the host then reads the 0x06.
    expected.Send(block).Send({ByteSum(block)}).Ask(1);
  }
  expected.Ask(1);  // 0x0A
  EXPECT_EQ(ExchangeBytes(), expected.bytes);
  EXPECT_TRUE(std::equal(data.begin(), data.end(), pager.memory.begin()));
  EXPECT_TRUE(pager.unexpected.empty());
  EXPECT_TRUE(sink.boxes.empty());
}

TEST_F(LinkTest, WriteOfBlock2TakesItsAreaFromTheTransferBuffer) {
  AnswerAlreadyKnown();
  const Bytes data = Pattern(30720, 44);
  std::copy(data.begin(), data.end(), transfer.begin() + 2048);
  EXPECT_EQ(Exchange(lcWrite, laBlock2), kOk);
  // A single request with no probe, because the answer code is already known.
  EXPECT_EQ(pager.requests, std::vector<Bytes>{kWriteBlock2});
  EXPECT_EQ(pager.uploadBlocks, 480);
  EXPECT_TRUE(std::equal(data.begin(), data.end(), pager.memory.begin() + 0xA00));
}

TEST_F(LinkTest, ClockExchangeSendsTheLocalTime) {
  AnswerAlreadyKnown();
  EXPECT_EQ(Exchange(lcSetClock, laClock), kOk);
  // These are the FixedClock fields, with weekday index 3 turned into bit value 0x08.
  const Bytes clockData = {45, 13, 17, 5, 24, 0x08, 9};  // Wednesday 17 May 2024, 13:45:09
  Wire expected;
  expected.Contact(kSetClock).Ask(1).Ask(1).Send(clockData).Send({ByteSum(clockData)}).Ask(1);
  EXPECT_EQ(ExchangeBytes(), expected.bytes);
  EXPECT_EQ(pager.clock, clockData);
  EXPECT_EQ(State().PcClock.second, 9);
}

TEST_F(LinkTest, UserGuideExchangeProbesAndSendsTheGuide) {
  UserGuideImage guide{};
  const Bytes data = Pattern(49920, 55);
  std::copy(data.begin(), data.end(), guide.begin());
  // The image is larger than the area; only the first 49920 bytes may be sent, so this byte must
  // never reach the pager.
  guide[49920] = 0x77;  // beyond the guide's area: never sent
  EXPECT_EQ(Operate([&] { return UserGuideExchange(link, lcWrite, laUserGuide, guide); }), kOk);
  EXPECT_EQ(pager.requests, (std::vector<Bytes>{kProbeGuide, kWriteGuide}));
  EXPECT_EQ(pager.guide, data);
  EXPECT_EQ(pager.uploadBlocks, 780);
  const auto waits = pager.Waits();
  // 49920 bytes count as 49 KB, so the store wait is 49 × 150 = 7350 ms and occurs once.
  EXPECT_EQ(std::count(waits.begin(), waits.end(), 7350u), 1);
  EXPECT_TRUE(pager.unexpected.empty());
}

// A 'Y' at the probe opens the dialog before the read request, so the read's own 'Y' gets the
// password at once and the transfer follows.
TEST_F(LinkTest, PasswordRoadAtTheProbe) {
  pager.probeAnswer = 'Y';
  pager.replyAnswers = {'Y'};
  pager.password = ScrambledPassword("SECRET");
  EXPECT_EQ(Exchange(lcRead, laBlock1), kOk);
  EXPECT_EQ(ui.dialogs, 1);
  EXPECT_EQ(State().PasswordAsked, 1);
  EXPECT_EQ(pager.requests, (std::vector<Bytes>{kProbeBlock1, kReadBlock1}));
  EXPECT_EQ(pager.passwords, std::vector<Bytes>{*pager.password});
  Wire expected;
  expected.Contact(kProbeBlock1).Ask(1).Contact(kReadBlock1).Ask(64);
  expected.Send(*pager.password).Ask(1);
  const Bytes wire = ExchangeBytes();
  ASSERT_GE(wire.size(), expected.bytes.size());
  EXPECT_TRUE(std::equal(expected.bytes.begin(), expected.bytes.end(), wire.begin()));
  const auto waits = pager.Waits();
  // The 800 ms password wait occurs once, for the single password sent.
  EXPECT_EQ(std::count(waits.begin(), waits.end(), 800u), 1);
  EXPECT_TRUE(std::equal(image.begin(), image.begin() + 2048, pager.memory.begin()));
  EXPECT_TRUE(sink.boxes.empty());
}

TEST_F(LinkTest, PasswordDemandedByTheReadReplyAfterANoAtTheProbe) {
  pager.probeAnswer = 'N';
  pager.replyAnswers = {'Y'};
  pager.password = ScrambledPassword("SECRET");
  EXPECT_EQ(Exchange(lcRead, laBlock1), kOk);
  EXPECT_EQ(ui.dialogs, 1);
  // The first password goes out right after the dialog, then the pager is contacted again.
  EXPECT_EQ(pager.requests, (std::vector<Bytes>{kProbeBlock1, kReadBlock1, kReadBlock1}));
  EXPECT_EQ(pager.passwords, (std::vector<Bytes>{*pager.password, *pager.password}));
}

TEST_F(LinkTest, WrongPasswordEndsTheExchangeAtOnce) {
  pager.probeAnswer = 'Y';
  pager.replyAnswers = {'Y'};
  pager.password = ScrambledPassword("OTHER");
  // A rejected password ends the exchange at once: one password, one box, and nothing in the
  // image.
  EXPECT_EQ(Exchange(lcRead, laBlock1), kErrPasswordRejected);
  EXPECT_EQ(pager.passwords.size(), 1u);
  EXPECT_EQ(ShownCodes(), std::vector<int>{kErrPasswordRejected});
  EXPECT_TRUE(std::all_of(image.begin(), image.end(), [](auto b) { return b == 0; }));
}

TEST_F(LinkTest, WrongAcknowledgeWithoutPasswordDemandIsAHandshakeFailure) {
  AnswerAlreadyKnown();
  pager.replyAnswers = {'N'};
  // The pager withholds 0xBB and waits for a password; the host sends the already confirmed "X",
  // which does not match, and the exchange ends with a handshake failure.
  pager.lostPasswordAcks = 1;        // no 0xBB after the reply ...
  pager.password = Bytes(10, 0x01);  // ... and the resent block is not the pager's
  State().PasswordAsked = 1;
  StoreLinkPassword("X");
  EXPECT_EQ(Exchange(lcWrite, laBlock1), kErrHandshake);
  EXPECT_EQ(pager.passwords.size(), 1u);
  EXPECT_EQ(pager.uploadBlocks, 0);
}

TEST_F(LinkTest, CancelAtTheProbeEndsQuietly) {
  pager.probeAnswer = 'Y';
  ui.confirm = false;
  State().LinkPassword.fill(0x41);  // a password left from before is never sent
  EXPECT_EQ(Exchange(lcRead, laBlock1), kErrPasswordCancelled);
  // After the cancel nothing more is sent: only the contact, the probe and its one-byte answer
  // appear between open and close.
  EXPECT_EQ(ExchangeBytes(), Wire().Contact(kProbeBlock1).Ask(1).bytes);
  EXPECT_TRUE(sink.boxes.empty());
  EXPECT_EQ(State().PasswordDialogCancelled, 1);
  EXPECT_EQ(pager.closes, 1);

  // The next operation, on a pager without a password, is not affected.
  ResetLinkOperationState();
  pager.probeAnswer = 'N';
  pager.hostBytes.clear();
  EXPECT_EQ(Exchange(lcRead, laBlock1), kOk);
  EXPECT_EQ(ui.dialogs, 1);
  EXPECT_TRUE(pager.passwords.empty());
}

TEST_F(LinkTest, WriteMeetingAPasswordDemandAsksFirst) {
  struct Case {
    const char* name;
    bool confirm;
    int expected;
    std::size_t passwordsSent;
  };
  const std::vector<Case> cases = {
      {"confirmed: the typed password goes out", true, kOk, 1},
      {"cancelled: no password goes out", false, kErrPasswordCancelled, 0},
  };
  for (const auto& c : cases) {
    ResetLinkOperationState();
    AnswerAlreadyKnown('N');
    // 0x41 bytes in the stored password must be replaced by what the dialog confirms before
    // anything is sent.
    State().LinkPassword.fill(0x41);  // stale
    pager.replyAnswers = {'Y'};
    pager.password = ScrambledPassword("SECRET");
    pager.passwords.clear();
    ui.confirm = c.confirm;
    ui.dialogs = 0;
    EXPECT_EQ(Exchange(lcWrite, laBlock1), c.expected) << c.name;
    EXPECT_EQ(ui.dialogs, 1) << c.name;
    EXPECT_EQ(pager.passwords.size(), c.passwordsSent) << c.name;
    if (c.passwordsSent > 0) {
      EXPECT_EQ(pager.passwords[0], *pager.password) << c.name;
    }
  }
  EXPECT_TRUE(sink.boxes.empty());
}

TEST_F(LinkTest, LaterExchangesSendTheConfirmedPasswordWithoutAsking) {
  pager.probeAnswer = 'Y';
  pager.replyAnswers = {'Y'};
  pager.password = ScrambledPassword("SECRET");
  EXPECT_EQ(Exchange(lcRead, laBlock1), kOk);
  // Once confirmed, the password is sent on every 'Y' without asking again; only the first
  // exchange probes, since the answer code is known after it.
  EXPECT_EQ(Exchange(lcSetClock, laClock), kOk);
  EXPECT_EQ(Exchange(lcWrite, laBlock1), kOk);
  EXPECT_EQ(ui.dialogs, 1);
  EXPECT_EQ(pager.passwords.size(), 3u);
  EXPECT_EQ(pager.requests,
            (std::vector<Bytes>{kProbeBlock1, kReadBlock1, kSetClock, kWriteBlock1}));
}

TEST_F(LinkTest, RefusalsEndTheExchangeWithTheirCode) {
  struct Case {
    std::uint8_t answer;
    TLinkCommand command;
    TLinkArea area;
    int expected;
    int readRefused;
    std::uint8_t model;
  };
  // readRefused becomes 1 only when a read is answered 'U'; a 'D' clears the pager model, and 'B'
  // and a write leave both as they were.
  const std::vector<Case> cases = {
      {'B', lcRead, laBlock1, kErrRequestBusy, 7, 0x42},
      {'D', lcRead, laBlock2, kErrRequestDenied, 7, kNoPagerModel},
      {'U', lcRead, laBlock1, kErrReadRefused, 1, 0x42},
      {'B', lcWrite, laBlock1, kErrRequestBusy, 7, 0x42},
      {'D', lcSetClock, laClock, kErrRequestDenied, 7, kNoPagerModel},
  };
  for (const auto& c : cases) {
    AnswerAlreadyKnown();
    State().PagerReadRefused = 7;
    pager.replyAnswers = {c.answer};
    pager.requests.clear();
    pager.uploadBlocks = 0;
    sink.boxes.clear();
    EXPECT_EQ(Exchange(c.command, c.area), c.expected) << c.answer;
    // The request is never sent again after a refusal; a single request reaches the pager.
    EXPECT_EQ(pager.requests.size(), 1u) << c.answer;  // never asked again
    EXPECT_EQ(State().PagerReadRefused, c.readRefused) << c.answer;
    EXPECT_EQ(ProgramIdentities().PagerIdentity.model, c.model) << c.answer;
    EXPECT_EQ(ShownCodes(), std::vector<int>{c.expected}) << c.answer;
    EXPECT_EQ(pager.uploadBlocks, 0) << c.answer;
  }
}

TEST_F(LinkTest, ReadRefusalOnlyRefusesReads) {
  AnswerAlreadyKnown();
  State().PagerReadRefused = 1;
  pager.replyAnswers = {'U'};
  // A 'U' answer to a write is no refusal and leaves the flag at 1; the next write, answered 'O',
  // clears it to 0.
  EXPECT_EQ(Exchange(lcWrite, laBlock1), kOk);
  EXPECT_EQ(pager.uploadBlocks, 32);
  EXPECT_EQ(State().PagerReadRefused, 1);
  pager.replyAnswers = {'O'};
  EXPECT_EQ(Exchange(lcWrite, laBlock1), kOk);
  EXPECT_EQ(State().PagerReadRefused, 0);
}

TEST_F(LinkTest, LinkFaultsEndWithTheirCode) {
  struct Case {
    const char* name;
    Bytes identity;
    bool silent;
    int expected;
  };
  const std::vector<Case> cases = {
      {"silence", kPagerIdentity, true, kErrHandshake},
      {"short identity", {0x00, 0x42}, false, kErrHandshake},
      {"invalid identity", {0x00, 0x42, 0x09}, false, kErrBadIdentity},
  };
  for (const auto& c : cases) {
    pager.identity = c.identity;
    pager.silent = c.silent;
    pager.requests.clear();
    pager.hostBytes.clear();
    sink.boxes.clear();
    EXPECT_EQ(Exchange(lcRead, laBlock1), c.expected) << c.name;
    // A failed handshake ends before any request is sent, and the port is still opened and closed.
    EXPECT_TRUE(pager.requests.empty()) << c.name;
    EXPECT_EQ(ShownCodes(), std::vector<int>{c.expected}) << c.name;
    EXPECT_EQ(ProgramIdentities().PagerIdentity.model, kNoPagerModel) << c.name;
    ExchangeBytes();  // opened and closed
  }
}

TEST_F(LinkTest, LostRepliesAreAskedForAgainThreeTimesAtMost) {
  struct Case {
    int lost;
    int expected;
  };
  // The request goes out at most three times: two lost replies still succeed on the third, and
  // three lost replies fail.
  for (const Case c : {Case{2, kOk}, Case{3, kErrLinkNoData}}) {
    AnswerAlreadyKnown();
    pager.lostReplies = c.lost;
    pager.requests.clear();
    sink.boxes.clear();
    EXPECT_EQ(Exchange(lcRead, laBlock1), c.expected) << c.lost;
    EXPECT_EQ(pager.requests, std::vector<Bytes>(3, kReadBlock1)) << c.lost;
    if (c.expected != kOk) {
      EXPECT_EQ(ShownCodes(), std::vector<int>{0});
    }
  }
}

TEST_F(LinkTest, LateProbeAnswerIsReadAgainWithoutANewProbe) {
  // A receive that comes back empty is tried again without a new probe; after three empty
  // receives, which is 60 muted reads, the exchange fails.
  pager.probeLateReceives = 20;  // one whole receive goes empty
  EXPECT_EQ(Exchange(lcRead, laBlock1), kOk);
  EXPECT_EQ(pager.requests, (std::vector<Bytes>{kProbeBlock1, kReadBlock1}));
  pager.probeLateReceives = 60;  // three receives
  ResetLinkOperationState();
  pager.requests.clear();
  EXPECT_EQ(Exchange(lcRead, laBlock1), kErrLinkNoData);
  EXPECT_EQ(pager.requests, std::vector<Bytes>{kProbeBlock1});
}

TEST_F(LinkTest, LostPasswordAcknowledgeResendsTheConfirmedPassword) {
  struct Case {
    int lost;
    bool askedBefore;
    int expected;
    int dialogs;
    std::size_t passwordsSent;
  };
  // With the password already confirmed, the resend needs no dialog; without it the dialog comes
  // first; three lost acknowledges end after two sends.
  const std::vector<Case> cases = {
      {1, true, kOk, 0, 1},
      {1, false, kOk, 1, 1},  // nothing confirmed yet in this operation: ask first
      {3, true, kErrLinkNoData, 0, 2},
  };
  for (const auto& c : cases) {
    ResetLinkOperationState();
    AnswerAlreadyKnown();
    State().PasswordAsked = c.askedBefore ? 1 : 0;
    State().PasswordDialogCancelled = 0;
    StoreLinkPassword("SECRET");
    pager.lostPasswordAcks = c.lost;
    pager.passwords.clear();
    ui.dialogs = 0;
    EXPECT_EQ(Exchange(lcWrite, laBlock1), c.expected) << c.lost;
    EXPECT_EQ(ui.dialogs, c.dialogs) << c.lost;
    EXPECT_EQ(pager.passwords.size(), c.passwordsSent) << c.lost;
  }
}

TEST_F(LinkTest, UploadFaultsInsideAnExchange) {
  AnswerAlreadyKnown();
  // Block 7's acknowledge is lost four times, the limit, so the write fails; next, four lost store
  // acknowledges also fail the block 2 write.
  pager.lostBlockAcks = {{7, 4}};
  EXPECT_EQ(Exchange(lcWrite, laBlock1), kErrBlockSum);
  EXPECT_EQ(ShownCodes(), std::vector<int>{kErrBlockSum});
  sink.boxes.clear();
  pager.lostStoreAcks = 4;
  EXPECT_EQ(Exchange(lcWrite, laBlock2), kErrBlockSum);
  EXPECT_EQ(ShownCodes(), std::vector<int>{kErrBlockSum});
}

TEST_F(LinkTest, WrongDownloadSumEndsTheRead) {
  AnswerAlreadyKnown();
  pager.wrongSumBlock = 10;
  EXPECT_EQ(Exchange(lcRead, laBlock1), kErrBlockSum);
  // Block 10 carries the wrong sum, so only blocks 0 to 9 are acknowledged.
  EXPECT_EQ(pager.downloadAcks.size(), 10u);
  EXPECT_EQ(ShownCodes(), std::vector<int>{kErrBlockSum});
}

TEST_F(LinkTest, ReadChecksTheVersionStamp) {
  struct Case {
    std::uint16_t stamp;
    int expected;
  };
  // 0x2155 and 0x2140 are accepted; 0x2156 and 0x5155 are too new, and 0x2139 is too old.
  for (const Case c : {Case{0x2155, kOk}, Case{0x2140, kOk}, Case{0x2156, kErrVersionTooNew},
                       Case{0x5155, kErrVersionTooNew}, Case{0x2139, kErrVersionTooOld}}) {
    AnswerAlreadyKnown();
    WriteWordBE(&pager.memory[0x7F8], c.stamp);
    EXPECT_EQ(Exchange(lcRead, laBlock1), c.expected) << std::hex << c.stamp;
    // The block is in the image whatever the stamp says.
    EXPECT_EQ(ReadWordBE(&image[0x7F8]), c.stamp);
  }
}

TEST_F(LinkTest, CompareReadFillsTheCompareImage) {
  AnswerAlreadyKnown();
  State().CompareReadActive = 1;
  // The byte at 0x374 set to 0x40 must set PagerPllLayout to 1.
  pager.memory[0x374] = 0x40;
  pager.memory[0x240] = 0x0D;
  codeplug[0x240] = 0x0C;  // bit 0 may differ
  EXPECT_EQ(Exchange(lcRead, laBlock1), kOk);
  // A compare read fills only the compare image; the main image stays all zero.
  EXPECT_TRUE(std::equal(compare.begin(), compare.begin() + 2048, pager.memory.begin()));
  EXPECT_TRUE(std::all_of(image.begin(), image.end(), [](auto b) { return b == 0; }));
  EXPECT_EQ(State().PagerPllLayout, 1);
  EXPECT_EQ(ProgramIdentities().PagerIdentity, (TPagerIdentity{0x00, 0x42, 0x05}));
}

TEST_F(LinkTest, CompareReadRefusesADifferentGsmModuleOrReception) {
  struct Case {
    std::uint8_t pagerOptions;
    std::uint8_t codeplugOptions;
    std::uint16_t stamp;
    int wrongSumBlock;
    int expected;
  };
  // Where the GSM bytes at 0x240 differ, that refusal is reported ahead of the version and
  // download errors; when they match, those errors come through.
  const std::vector<Case> cases = {
      {0x04, 0x00, 0x2155, -1, kErrGsmModuleMismatch},     // GSM module maker
      {0x00, 0x08, 0x2155, -1, kErrGsmReceptionMismatch},  // GSM message reception alone
      {0x0C, 0x00, 0x2155, -1, kErrGsmModuleMismatch},     // both: the module is named
      {0x0C, 0x0C, 0x2156, -1, kErrVersionTooNew},
      {0x04, 0x00, 0x2156, -1, kErrGsmModuleMismatch},  // before the version
      {0x04, 0x00, 0x2155, 31, kErrGsmModuleMismatch},  // in place of a download failure
      {0x0C, 0x0C, 0x2155, 31, kErrBlockSum},
  };
  for (const auto& c : cases) {
    AnswerAlreadyKnown();
    State().CompareReadActive = 1;
    pager.memory[0x240] = c.pagerOptions;
    pager.wrongSumBlock = c.wrongSumBlock;
    WriteWordBE(&pager.memory[0x7F8], c.stamp);
    codeplug[0x240] = c.codeplugOptions;
    sink.boxes.clear();
    EXPECT_EQ(Exchange(lcRead, laBlock1), c.expected);
    EXPECT_EQ(ShownCodes(), std::vector<int>{c.expected});
  }
}

// A codeplug made for another model, band or country than the pager's: the operation refuses
// the pager as such after the read, whatever GSM settings the two hold.
TEST_F(LinkTest, CompareReadOfAnotherKindOfPagerLeavesItsGsmSettings) {
  const TPagerIdentity others[] = {{0x00, 0x43, 0x05}, {0x00, 0x52, 0x05}, {0x00, 0x42, 0x06}};
  for (const TPagerIdentity& other : others) {
    for (const std::uint8_t pagerOptions : {0x04, 0x08}) {
      SCOPED_TRACE(testing::Message()
                   << int{other.model} << " " << int{other.variant} << " " << int{pagerOptions});
      AnswerAlreadyKnown();
      State().CompareReadActive = 1;
      pager.memory[0x240] = pagerOptions;
      codeplug[0x240] = 0x00;
      // A codeplug for another kind of pager gets no GSM refusal; the read succeeds, shows no box,
      // and the pager's own identity is kept.
      madeFor = other;
      sink.boxes.clear();
      EXPECT_EQ(Exchange(lcRead, laBlock1), kOk);
      EXPECT_EQ(ShownCodes(), std::vector<int>{});
      EXPECT_EQ(ProgramIdentities().PagerIdentity, (TPagerIdentity{0x00, 0x42, 0x05}));
    }
  }
}

TEST_F(LinkTest, CompareReadRefusedByThePager) {
  AnswerAlreadyKnown();
  State().CompareReadActive = 1;
  pager.replyAnswers = {'U'};
  EXPECT_EQ(Exchange(lcRead, laBlock1), kErrReadRefused);
  // A refused compare read also sets PagerReadRefused, just as a normal read does.
  EXPECT_EQ(State().PagerReadRefused, 1);
}

TEST_F(LinkTest, ProbeAnsweredZeroStillRunsTheExchangesOwnRequest) {
  // The probe's answer says nothing of a password; the write must still write.
  pager.probeAnswer = 0;
  const Bytes data = Pattern(2048, 66);
  std::copy(data.begin(), data.end(), transfer.begin());
  EXPECT_EQ(Exchange(lcWrite, laBlock1), kOk);
  EXPECT_EQ(pager.requests, (std::vector<Bytes>{kProbeBlock1, kWriteBlock1}));
  EXPECT_TRUE(std::equal(data.begin(), data.end(), pager.memory.begin()));
  EXPECT_TRUE(std::equal(data.begin(), data.end(), transfer.begin()));
  EXPECT_TRUE(pager.downloadAcks.empty());
}

TEST_F(LinkTest, ReplyAnsweredZeroMakesTheNextExchangeProbe) {
  AnswerAlreadyKnown();
  // The write's reply answer 0 still lets it write, and the 0 is stored, so the next exchange
  // probes before its clock request.
  pager.replyAnswers = {0, 'N'};
  EXPECT_EQ(Exchange(lcWrite, laBlock1), kOk);
  EXPECT_EQ(pager.uploadBlocks, 32);  // written, not read
  EXPECT_EQ(State().LinkAnswerCode, 0);
  EXPECT_EQ(Exchange(lcSetClock, laClock), kOk);
  EXPECT_EQ(pager.requests, (std::vector<Bytes>{kWriteBlock1, kProbeClock, kSetClock}));
}

TEST_F(LinkTest, ClosedPortMeansNoExchange) {
  // With the port never opened, the exchange fails at once, writes nothing, and shows code 0.
  EXPECT_EQ(CodeplugExchange(link, lcRead, laBlock1, buffers), kErrLinkNoData);
  EXPECT_TRUE(pager.hostBytes.empty());
  EXPECT_EQ(ShownCodes(), std::vector<int>{0});
  EXPECT_EQ(ProgramIdentities().PagerIdentity.model, kNoPagerModel);
}

TEST_F(LinkTest, ExchangeNeedsItsBuffersAndAKnownArea) {
  ASSERT_EQ(comm.ConnectPort(1), kOk);
  // Each missing buffer, including the compare image when CompareReadActive is set, ends the
  // exchange before any byte is written, as do a guide area and a probe command passed to
  // CodeplugExchange.
  EXPECT_EQ(CodeplugExchange(link, lcRead, laBlock1, LinkBuffers{&transfer}), kErrLinkNoData);
  EXPECT_EQ(CodeplugExchange(link, lcWrite, laBlock1, LinkBuffers{}), kErrLinkNoData);
  State().CompareReadActive = 1;
  EXPECT_EQ(CodeplugExchange(link, lcRead, laBlock1, LinkBuffers{&transfer, &image}),
            kErrLinkNoData);
  EXPECT_EQ(CodeplugExchange(link, lcWrite, laUserGuide, buffers), kErrLinkNoData);
  EXPECT_EQ(CodeplugExchange(link, lcProbe, laBlock1, buffers), kErrLinkNoData);
  UserGuideImage guide{};
  // UserGuideExchange refuses any area but laUserGuide.
  EXPECT_EQ(UserGuideExchange(link, lcWrite, laBlock1, guide), kErrLinkNoData);
  EXPECT_TRUE(pager.hostBytes.empty());
}

TEST_F(LinkTest, UserGuideFailureIsShownBeforeTheCloseCommand) {
  AnswerAlreadyKnown();
  pager.replyAnswers = {'B'};
  UserGuideImage guide{};
  EXPECT_EQ(Operate([&] { return UserGuideExchange(link, lcWrite, laUserGuide, guide); }),
            kErrRequestBusy);
  ASSERT_EQ(sink.writtenAtBox.size(), 1u);
  // The user guide's box appears before the five-byte close command is written; a codeplug
  // exchange shows its box only after the close.
  EXPECT_EQ(sink.writtenAtBox[0], pager.hostBytes.size() - 5);

  sink.writtenAtBox.clear();
  pager.hostBytes.clear();
  EXPECT_EQ(Exchange(lcWrite, laBlock1), kErrRequestBusy);
  ASSERT_EQ(sink.writtenAtBox.size(), 1u);
  EXPECT_EQ(sink.writtenAtBox[0], pager.hostBytes.size());  // codeplug exchanges: after it
}

TEST_F(LinkTest, EveryStepLetsTheWindowsRun) {
  AnswerAlreadyKnown();
  EXPECT_EQ(Exchange(lcSetClock, laClock), kOk);
  // At least one per state and one per block try.
  EXPECT_GE(ui.events, 10);
}

}  // namespace
}  // namespace k7
