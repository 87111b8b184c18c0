#include "platform/Delay.h"

#include <time.h>
#if defined(__linux__)
#include <sys/prctl.h>
#endif

#include <cerrno>
#include <chrono>

namespace k7 {
namespace {

using DelayClock = std::chrono::steady_clock;

constexpr long kNanosecondsPerSecond = 1'000'000'000;
// How late the system may wake a sleeping wait to batch it with other timers; the default
// (50 us) is already small, this keeps a thousand and more waits of a pager read within a few
// tenths of a percent of their sum.
constexpr unsigned long kTimerSlackNs = 10'000;

void UseSmallTimerSlack() {
#if defined(__linux__)
  // The slack belongs to the thread; setting it once per thread is enough.
  thread_local const bool set = ::prctl(PR_SET_TIMERSLACK, kTimerSlackNs, 0, 0, 0) == 0;
  (void)set;
#endif
}

}  // namespace

std::uint64_t CalibrateDelay() {
  const auto perMs = std::chrono::duration_cast<DelayClock::duration>(std::chrono::milliseconds(1));
  return static_cast<std::uint64_t>(perMs.count());
}

void DelayMs(std::uint64_t ms) {
  if (ms == 0) return;
  UseSmallTimerSlack();
  // An absolute deadline on the monotonic clock: the sleep cannot end before it, and a signal
  // that interrupts it does not shorten or stretch the wait.
  timespec deadline{};
  ::clock_gettime(CLOCK_MONOTONIC, &deadline);
  deadline.tv_sec += static_cast<time_t>(ms / 1000);
  deadline.tv_nsec += static_cast<long>(ms % 1000) * 1'000'000;
  if (deadline.tv_nsec >= kNanosecondsPerSecond) {
    deadline.tv_nsec -= kNanosecondsPerSecond;
    ++deadline.tv_sec;
  }
  while (::clock_nanosleep(CLOCK_MONOTONIC, TIMER_ABSTIME, &deadline, nullptr) == EINTR) {
  }
}

}  // namespace k7
