/*
 * Reads the system clock once and splits the reading into local calendar fields.
 */
#include "platform/Clock.h"

#include <chrono>
#include <ctime>

namespace k7 {

LocalTime SystemClock::Now() const {
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  // The milliseconds come from the same reading as the seconds, so the two fields agree.
  const auto ms =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm tm{};
  localtime_r(&seconds, &tm);
  // localtime_r counts years from 1900 and months from 0, so both are shifted: tm_mon 0 becomes
  // month 1.
  return LocalTime{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_wday, tm.tm_mday,
                   tm.tm_hour,        tm.tm_min,     tm.tm_sec,  static_cast<int>(ms)};
}

}  // namespace k7
