#pragma once

#include <cstdint>

namespace k7 {

// Millisecond waits for the pager protocol. A wait sleeps to an absolute deadline on the
// monotonic clock with a small timer slack: it never ends early, overshoots by some tens of
// microseconds at most on an idle machine, and costs no processor time meanwhile.
void CalibrateDelay();
void DelayMs(std::uint64_t ms);

}  // namespace k7
