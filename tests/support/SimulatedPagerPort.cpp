#include "support/SimulatedPagerPort.h"

#include <sys/ioctl.h>

#include <chrono>
#include <thread>

#include "support/SimulatedPager.h"
#include "support/TestSupport.h"

namespace k7::test {

namespace {
// How long the terminal may take to pass on what the simulator sent.
constexpr auto kDeliveryTimeout = std::chrono::seconds(60);

// Adds the calling thread's processor time over its own lifetime to a total.
class ThreadCpuTally {
 public:
  explicit ThreadCpuTally(std::chrono::nanoseconds& total)
      : total_(total), start_(ThreadProcessorTime()) {}
  ~ThreadCpuTally() { total_ += ThreadProcessorTime() - start_; }
  ThreadCpuTally(const ThreadCpuTally&) = delete;
  ThreadCpuTally& operator=(const ThreadCpuTally&) = delete;

 private:
  std::chrono::nanoseconds& total_;
  std::chrono::nanoseconds start_;
};
}  // namespace

bool SimulatedPagerPort::Open(const std::string& path) {
  if (!PosixSerialPort::Open(path)) return false;
  path_ = path;
  if (const SimulatedPager* pager = SimulatedPager::OnTerminal(path);
      pager != nullptr && pager->serial() != simulator_) {
    simulator_ = pager->serial();
    written_ = 0;
    taken_ = 0;
  }
  return true;
}

// What the simulator still owes for this session is dropped with it, so the counts stay true
// whether or not the terminal keeps it for the next open.
void SimulatedPagerPort::Close() {
  if (IsOpen()) DropWaiting();
  PosixSerialPort::Close();
}

std::size_t SimulatedPagerPort::Write(const std::uint8_t* data, std::size_t count) {
  const std::size_t n = PosixSerialPort::Write(data, count);
  written_ += n;
  return n;
}

std::size_t SimulatedPagerPort::Read(std::uint8_t* data, std::size_t count) {
  Settle();
  const std::size_t n = PosixSerialPort::Read(data, count);
  taken_ += n;
  return n;
}

void SimulatedPagerPort::Discard() {
  DropWaiting();
  PosixSerialPort::Discard();
}

void SimulatedPagerPort::DiscardInput() { DropWaiting(); }

std::size_t SimulatedPagerPort::Settle() {
  const ThreadCpuTally tally(simulatorWaitCpu_);
  SimulatedPager* pager = SimulatedPager::OnTerminal(path_);
  if (!IsOpen() || pager == nullptr || pager->serial() != simulator_) return Waiting();
  const auto sent = pager->SentOnceReceived(written_);
  if (!sent) return Waiting();
  // The terminal passes on what the simulator wrote a moment later.
  const auto deadline = std::chrono::steady_clock::now() + kDeliveryTimeout;
  while (taken_ + Waiting() < *sent && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  return Waiting();
}

std::size_t SimulatedPagerPort::Waiting() const {
  int waiting = 0;
  if (!IsOpen() || ioctl(Descriptor(), FIONREAD, &waiting) != 0 || waiting < 0) return 0;
  return static_cast<std::size_t>(waiting);
}

void SimulatedPagerPort::DropWaiting() {
  const std::size_t waiting = Settle();
  PosixSerialPort::DiscardInput();
  taken_ += waiting;
}

}  // namespace k7::test
