// Read Pager against the simulated pager at the protocol's real waits: wall time against the
// protocol floor (every wait the link asks for plus the wire time of every byte at 115200 baud,
// 10 bits a byte) and the host's CPU time over the read.
//
//   link_bench [runs]
//
// The simulator answers on a pseudo-terminal without baud pacing, so the wire time is part of
// the floor but not of what is measured; the simulator's own latency is. The host's CPU time
// includes the test port's reading of the simulator's progress lines.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "common/ErrorCodes.h"
#include "common/ProgramState.h"
#include "fixtures/CodeplugFixtures.h"
#include "link/Comm.h"
#include "link/LinkExchange.h"
#include "link/PagerOperations.h"
#include "platform/Delay.h"
#include "support/SimulatedPager.h"
#include "support/SimulatedPagerPort.h"
#include "support/TestSupport.h"

namespace k7 {
namespace {

constexpr double kBaud = 115200.0;
constexpr double kBitsPerByte = 10.0;

// The program's port, counting the bytes that cross it; it waits for the simulator's answers
// rather than timing them (SimulatedPagerPort), so that a busy machine slows the read but
// cannot break it.
class CountingPort : public SerialPort {
 public:
  bool Open(const std::string& path) override { return port_.Open(path); }
  void Close() override { port_.Close(); }
  bool IsOpen() const override { return port_.IsOpen(); }
  std::size_t Write(const std::uint8_t* data, std::size_t count) override {
    const std::size_t n = port_.Write(data, count);
    written += n;
    return n;
  }
  std::size_t Read(std::uint8_t* data, std::size_t count) override {
    const std::size_t n = port_.Read(data, count);
    received += n;
    return n;
  }
  void Discard() override { port_.Discard(); }
  void DiscardInput() override { port_.DiscardInput(); }

  std::size_t written = 0;
  std::size_t received = 0;

 private:
  test::SimulatedPagerPort port_;
};

class SimulatorPort : public PortInventory {
 public:
  explicit SimulatorPort(std::string path) : path_(std::move(path)) {}
  std::vector<TSerialPortInstance> ListSerialPorts() override {
    return {{path_, "pager", "USB\\VID_0403&PID_1011"}};
  }

 private:
  std::string path_;
};

class QuietUi : public LinkUi {
 public:
  void ProcessEvents() override {}
  bool ShowSecurityDialog() override { return false; }
  void SetProgress(int) override {}
};

double CpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto seconds = [](const timeval& t) { return t.tv_sec + t.tv_usec / 1e6; };
  return seconds(usage.ru_utime) + seconds(usage.ru_stime);
}

int RunOnce(const std::filesystem::path& folder, const ImageBytes& image) {
  ResetProgramState();
  ProgramIdentities() = IdentityState{};
  test::SimulatedPager simulator(folder, image, {"--timeout", "120"});
  if (simulator.path().empty()) {
    std::fprintf(stderr, "link_bench: the simulator did not start\n");
    return 1;
  }
  CountingPort port;
  SimulatorPort inventory(simulator.path());
  TComm comm(port, inventory);
  State().CommPortPath = simulator.path();
  QuietUi ui;
  std::uint64_t waitedMs = 0;
  std::size_t waits = 0;
  std::chrono::duration<double> slept{};
  PagerLink link(comm, ui, LinkTimings{}, [&](std::uint64_t ms) {
    waitedMs += ms;
    ++waits;
    const auto before = std::chrono::steady_clock::now();
    DelayMs(ms);
    slept += std::chrono::steady_clock::now() - before;
  });

  ResetLinkOperationState();
  std::unique_ptr<Codeplug> read;
  const double cpuStart = CpuSeconds();
  const auto start = std::chrono::steady_clock::now();
  const int result = ReadPager(link, CodecContext{}, read);
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
  const double cpu = CpuSeconds() - cpuStart;
  if (result != kOk) {
    std::fprintf(stderr, "link_bench: Read Pager gave %d\n", result);
    return 1;
  }

  const std::size_t bytes = port.written + port.received;
  const double wireSeconds = static_cast<double>(bytes) * kBitsPerByte / kBaud;
  const double floorSeconds = waitedMs / 1000.0 + wireSeconds;
  std::printf("Read Pager          %9.3f s wall\n", wall.count());
  std::printf(
      "protocol floor      %9.3f s  (%zu waits, %.3f s; %zu bytes out, %zu in, %.3f s "
      "on the wire)\n",
      floorSeconds, waits, waitedMs / 1000.0, port.written, port.received, wireSeconds);
  std::printf("wall / floor        %9.4f\n", wall.count() / floorSeconds);
  // Without baud pacing the wire time is not spent; this ratio shows what the host adds.
  std::printf("wall / waits alone  %9.4f   (target <= 1.01)\n", wall.count() * 1000.0 / waitedMs);
  // What the waits themselves overshoot; the rest of the wall above the waits is the
  // simulator's turnaround on the pseudo-terminal.
  std::printf("slept / waits       %9.4f   (%.3f s slept, %.1f us over a wait on average)\n",
              slept.count() * 1000.0 / waitedMs, slept.count(),
              (slept.count() - waitedMs / 1000.0) * 1e6 / static_cast<double>(waits));
  std::printf("host CPU            %9.3f s  = %.2f %% of wall (target <= 1 %%)\n", cpu,
              100.0 * cpu / wall.count());
  return 0;
}

}  // namespace
}  // namespace k7

int main(int argc, char** argv) {
  const int runs = argc > 1 ? std::max(1, std::atoi(argv[1])) : 1;
  const k7::test::TempDir dir;
  const k7::ImageBytes fixture = k7::test::MakeFixture(k7::test::FixtureKind::Gsm);
  for (int run = 0; run < runs; ++run) {
    if (const int failed = k7::RunOnce(dir.path(), fixture); failed != 0) return failed;
  }
  return 0;
}
