// Feeds arbitrary pager answers to Read Pager, Write Pager and Write User Guide through a port
// that hands out the input byte by byte as the link reads: handshakes, reply codes, password
// acknowledges, block sums, block acknowledges and the image checksums of what was read.
//
// Input: one byte choosing the operation (and whether the password dialog is confirmed), then
// everything the pager says, in the order the link reads it.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>

#include "codeplug/Codec.h"
#include "common/ProgramState.h"
#include "fixtures/CodeplugFixtures.h"
#include "link/Comm.h"
#include "link/LinkExchange.h"
#include "link/PagerOperations.h"

namespace k7 {
namespace {

constexpr char kPortPath[] = "/dev/fuzzed-pager";

// Every write goes out whole; every read takes what the input still holds.
class ScriptedPort : public SerialPort {
 public:
  explicit ScriptedPort(std::span<const std::uint8_t> answers) : answers_(answers) {}
  bool Open(const std::string&) override { return !open_ && (open_ = true); }
  void Close() override { open_ = false; }
  bool IsOpen() const override { return open_; }
  std::size_t Write(const std::uint8_t*, std::size_t count) override { return count; }
  std::size_t Read(std::uint8_t* data, std::size_t count) override {
    const std::size_t n = std::min(count, answers_.size());
    std::copy_n(answers_.begin(), n, data);
    answers_ = answers_.subspan(n);
    return n;
  }
  void Discard() override {}
  void DiscardInput() override {}

 private:
  std::span<const std::uint8_t> answers_;
  bool open_ = false;
};

class PagerInventory : public PortInventory {
 public:
  std::vector<TSerialPortInstance> ListSerialPorts() override {
    return {{kPortPath, "pager", "USB\\VID_0403&PID_1011"}};
  }
};

class AnsweringUi : public LinkUi {
 public:
  explicit AnsweringUi(bool confirm) : confirm_(confirm) {}
  void ProcessEvents() override {}
  bool ShowSecurityDialog() override { return confirm_; }
  void SetProgress(int) override {}

 private:
  bool confirm_;
};

// The codeplug a write sends: a fixture as Open would have decoded it.
const Codeplug& FixtureCodeplug() {
  static const std::unique_ptr<Codeplug> cp = [] {
    auto decoded = test::MakeFixtureCodeplug(test::FixtureKind::Gsm);
    DecodeCodeplug(*decoded, CodecContext{});
    return decoded;
  }();
  return *cp;
}

}  // namespace
}  // namespace k7

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace k7;
  if (size == 0) return 0;
  const Codeplug& fixture = FixtureCodeplug();

  ScriptedPort port(std::span(data + 1, size - 1));
  PagerInventory inventory;
  TComm comm(port, inventory);
  State().CommPortPath = kPortPath;
  AnsweringUi ui((data[0] & 0x04) == 0);
  PagerLink link(comm, ui, LinkTimings{}, [](std::uint64_t) {});

  switch (data[0] % 4) {
    case 0:
    case 3: {
      std::unique_ptr<Codeplug> read;
      ReadPager(link, CodecContext{}, read);
      break;
    }
    case 1: {
      auto cp = std::make_unique<Codeplug>(fixture);
      WritePager(link, *cp, WithoutDualFrequencyBit(test::FixtureIdentity(test::FixtureKind::Gsm)),
                 CodecContext{});
      break;
    }
    case 2: {
      static const UserGuideImage guide = [] {
        UserGuideImage g{};
        for (std::size_t i = 0; i < g.size(); ++i) g[i] = static_cast<std::uint8_t>(i * 7);
        return g;
      }();
      WriteUserGuide(link, guide);
      break;
    }
  }
  // What the operation kept goes before the execution ends, so that the fuzzer's leak check
  // finds the heap as it was.
  ResetProgramState();
  ProgramIdentities() = IdentityState{};
  ResetLinkOperationState();
  return 0;
}
