#include "platform/Delay.h"

#include <chrono>
#include <thread>

#include "common/ProgramState.h"

namespace k7 {

using DelayClock = std::chrono::steady_clock;

void CalibrateDelay() {
  const auto perMs = std::chrono::duration_cast<DelayClock::duration>(std::chrono::milliseconds(1));
  State().TicksPerMs = static_cast<std::uint64_t>(perMs.count());
}

void DelayMs(std::uint64_t ms) {
  if (ms == 0) return;
  const auto deadline = DelayClock::now() + std::chrono::milliseconds(ms);
  const auto sleepUntil = deadline - std::chrono::milliseconds(1);
  if (DelayClock::now() < sleepUntil) std::this_thread::sleep_until(sleepUntil);
  while (DelayClock::now() < deadline) {
  }
}

}  // namespace k7
