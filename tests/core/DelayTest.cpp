#include <gtest/gtest.h>

#include <chrono>

#include "platform/Delay.h"

namespace k7 {
namespace {

// The pager needs at least the time asked for; how much more is the benchmark's business.
TEST(Delay, NeverEndsEarly) {
  for (const std::uint64_t ms : {1u, 2u, 3u, 15u, 20u, 1u, 5u}) {
    const auto start = std::chrono::steady_clock::now();
    DelayMs(ms);
    EXPECT_GE(std::chrono::steady_clock::now() - start, std::chrono::milliseconds(ms)) << ms;
  }
}

}  // namespace
}  // namespace k7
