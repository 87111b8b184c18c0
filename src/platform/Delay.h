#pragma once

#include <cstdint>

namespace k7 {

// Millisecond waits for the pager protocol. A wait sleeps to an absolute deadline on the
// monotonic clock with a small timer slack: it never ends early, overshoots by some tens of
// microseconds at most on an idle machine, and costs no processor time meanwhile.
// CalibrateDelay gives the monotonic clock's ticks in a millisecond, which the caller keeps.
std::uint64_t CalibrateDelay();
void DelayMs(std::uint64_t ms);

}  // namespace k7
