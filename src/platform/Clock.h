#pragma once

#include <cstdint>

namespace k7 {

// A moment of local wall-clock time.
struct LocalTime {
  int year = 0;
  int month = 1;    // 1..12
  int weekday = 0;  // 0 Sunday .. 6 Saturday
  int day = 1;      // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
};

class LocalClock {
 public:
  virtual ~LocalClock() = default;
  virtual LocalTime Now() const = 0;
};

// The machine's local time.
class SystemClock : public LocalClock {
 public:
  LocalTime Now() const override;
};

}  // namespace k7
