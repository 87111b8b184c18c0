#include "pages/core/AlertRules.h"

#include <array>

#include "common/ErrorCodes.h"

namespace k7 {
namespace {

// Per out-of-range interval index 0-8, the least time-out value it needs.
constexpr std::array<int, 9> kOutOfRangeThreshold = {0, 1, 1, 4, 4, 4, 4, 9, 15};
// Time-out list indexes from here on ("16 min" and longer) are not checked on the page.
constexpr int kLastCheckedTimeoutIndex = 14;

// Per reminder interval index ("0.5 min" .. "10 min"), the least time-out list index
// ("2 min" .. "60 min").
constexpr std::array<int, 7> kReminderThreshold = {0, 0, 0, 1, 2, 3, 4};

}  // namespace

int OutOfRangeIntervalFits(int interval, int v) {
  if (interval <= 0 || interval >= static_cast<int>(kOutOfRangeThreshold.size())) return 1;
  return v >= kOutOfRangeThreshold[static_cast<std::size_t>(interval)] ? 1 : 0;
}

int CheckOutOfRangeTimeout(int interval, int timeoutIndex) {
  if (interval >= 1 && timeoutIndex <= kLastCheckedTimeoutIndex &&
      OutOfRangeIntervalFits(interval, timeoutIndex) == 0) {
    return kErrOutOfRangeTimeout;
  }
  return kOk;
}

int StoredOutOfRangeInterval(int interval, int timeoutMinutes) {
  return OutOfRangeIntervalFits(interval, timeoutMinutes) == 0 ? 0 : interval;
}

int CheckReminderTimeout(int interval, int timeoutIndex) {
  if (interval < 0 || interval >= static_cast<int>(kReminderThreshold.size())) return kOk;
  return timeoutIndex >= kReminderThreshold[static_cast<std::size_t>(interval)]
             ? kOk
             : kErrReminderTimeout;
}

}  // namespace k7
