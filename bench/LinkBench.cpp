// Read Pager against the simulated pager at the protocol's real waits: wall time against the
// protocol floor (every wait the link asks for plus the wire time of every byte at 115200 baud,
// 10 bits a byte) and against the sleep floor (every wait plus what this machine's sleep
// overshoots it by in a bare loop), and the host's CPU time over the read.
//
//   link_bench [runs]
//
// The simulator answers on a pseudo-terminal without baud pacing, so the wire time is part of
// the protocol floor but not of what is measured; the simulator's own latency is. The host's CPU
// time is the whole process's and, against the target, the program's own: without what the
// test port spends, on the reading thread itself, waiting for the simulator's progress lines.
// The simulator is a process of its own and counts in neither. What sleeping alone costs the
// host comes from the bare loop.
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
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

  std::chrono::nanoseconds SimulatorWaitCpu() const { return port_.SimulatorWaitCpu(); }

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

// How many waits of each length (ms) the link asked for.
using WaitCounts = std::map<std::uint64_t, std::size_t>;

// A bare loop of the link's waits would take as long as the read itself. A sleep's overshoot is
// the timer slack and the wake-up latency, not a share of its length, and it varies with the
// machine's load; so each length of wait is slept in a bare loop as often as fits in this much
// sleeping (at least once, at most as often as the link asked for it), and its mean overshoot
// stands for every wait of that length. Read Pager's waits come in a few lengths, which keeps
// this to a few seconds.
constexpr std::chrono::milliseconds kSleepSampleBudget{1000};

// Estimated over all of the link's waits, but for the samples' own count and time.
struct BareSleep {
  std::chrono::duration<double> overshoot{};
  double cpuSeconds = 0;  // what sleeping alone costs the host
  std::size_t samples = 0;
  std::chrono::duration<double> slept{};
};

BareSleep SampleBareSleep(const WaitCounts& waits) {
  BareSleep bare;
  for (const auto& [ms, count] : waits) {
    const std::size_t samples = std::clamp<std::size_t>(
        static_cast<std::size_t>(kSleepSampleBudget.count()) / std::max<std::uint64_t>(ms, 1), 1,
        count);
    std::chrono::duration<double> slept{};
    const double cpuStart = CpuSeconds();
    for (std::size_t i = 0; i < samples; ++i) {
      const auto before = std::chrono::steady_clock::now();
      DelayMs(ms);
      slept += std::chrono::steady_clock::now() - before;
    }
    const double scale = static_cast<double>(count) / static_cast<double>(samples);
    bare.cpuSeconds += (CpuSeconds() - cpuStart) * scale;
    bare.overshoot +=
        (slept - std::chrono::milliseconds(ms) * static_cast<double>(samples)) * scale;
    bare.samples += samples;
    bare.slept += slept;
  }
  return bare;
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
  WaitCounts waitCounts;
  std::chrono::duration<double> slept{};
  PagerLink link(comm, ui, LinkTimings{}, [&](std::uint64_t ms) {
    waitedMs += ms;
    ++waits;
    ++waitCounts[ms];
    const auto before = std::chrono::steady_clock::now();
    DelayMs(ms);
    slept += std::chrono::steady_clock::now() - before;
  });

  ResetLinkOperationState();
  std::unique_ptr<Codeplug> read;
  const double cpuStart = CpuSeconds();
  const auto portCpuStart = port.SimulatorWaitCpu();
  const auto start = std::chrono::steady_clock::now();
  const int result = ReadPager(link, CodecContext{}, read);
  const std::chrono::duration<double> wall = std::chrono::steady_clock::now() - start;
  const double cpu = CpuSeconds() - cpuStart;
  const double portCpu =
      std::chrono::duration<double>(port.SimulatorWaitCpu() - portCpuStart).count();
  if (result != kOk) {
    std::fprintf(stderr, "link_bench: Read Pager gave %d\n", result);
    return 1;
  }
  const BareSleep bare = SampleBareSleep(waitCounts);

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
  std::printf("wall / waits alone  %9.4f\n", wall.count() * 1000.0 / waitedMs);
  // What the waits themselves overshoot; the rest of the wall above the waits is the
  // simulator's turnaround on the pseudo-terminal.
  std::printf("slept / waits       %9.4f   (%.3f s slept, %.1f us over a wait on average)\n",
              slept.count() * 1000.0 / waitedMs, slept.count(),
              (slept.count() - waitedMs / 1000.0) * 1e6 / static_cast<double>(waits));
  // No read that sleeps through these waits can end sooner on this machine.
  const double sleepFloorSeconds = waitedMs / 1000.0 + bare.overshoot.count();
  std::printf(
      "sleep floor         %9.3f s  (the waits and a bare loop's overshoot, %.1f us a wait: %zu "
      "slept, %.3f s)\n",
      sleepFloorSeconds, bare.overshoot.count() * 1e6 / static_cast<double>(waits), bare.samples,
      bare.slept.count());
  std::printf("wall / sleep floor  %9.4f   (target <= 1.01)\n", wall.count() / sleepFloorSeconds);
  std::printf("host CPU            %9.3f s  = %.2f %% of wall\n", cpu, 100.0 * cpu / wall.count());
  std::printf("test port's waits   %9.3f s  (reading the simulator's progress)\n", portCpu);
  std::printf("program CPU         %9.3f s  = %.2f %% of wall (target <= 1 %%)\n", cpu - portCpu,
              100.0 * (cpu - portCpu) / wall.count());
  std::printf("sleeping alone CPU  %9.3f s  = %.2f %% of wall (the bare loop's %.1f us a wait)\n",
              bare.cpuSeconds, 100.0 * bare.cpuSeconds / wall.count(),
              bare.cpuSeconds * 1e6 / static_cast<double>(waits));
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
