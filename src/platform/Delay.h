#pragma once

#include <cstdint>

namespace k7 {

// Millisecond waits for the pager protocol. The wait sleeps until about a millisecond before
// its deadline and spins the rest, so it is accurate without burning a core for seconds.
void CalibrateDelay();
void DelayMs(std::uint64_t ms);

}  // namespace k7
