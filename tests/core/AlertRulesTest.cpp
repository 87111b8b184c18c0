// The Alert page's time-out rules. The page check and the store rule of the out-of-range
// interval differ on purpose: the check takes the time-out's list index (minutes - 1), the
// store its minutes, so the store accepts one minute less.

#include <gtest/gtest.h>

#include "common/ErrorCodes.h"
#include "pages/core/AlertRules.h"

namespace k7 {
namespace {

// Out-of-range interval list indexes.
constexpr int k32s = 0, k64s = 1, k2m = 2, k3m4s = 3, k4m = 4, k6m = 6, k10m = 7, k15m4s = 8;

struct OutOfRangeCase {
  int interval;
  int minutes;     // the time-out
  int pageCheck;   // with the list index minutes - 1
  int storedItem;  // the interval the store keeps
};

TEST(AlertRules, OutOfRangeIntervalAgainstItsTimeout) {
  const OutOfRangeCase cases[] = {
      {k32s, 1, kOk, k32s},
      {k32s, 255, kOk, k32s},
      {k64s, 1, kErrOutOfRangeTimeout, k64s},  // index 0 is below 1; 1 minute fits the store
      {k64s, 2, kOk, k64s},
      {k2m, 1, kErrOutOfRangeTimeout, k2m},
      {k3m4s, 4, kErrOutOfRangeTimeout, k3m4s},  // 3 < 4 on the page; 4 >= 4 in the store
      {k3m4s, 5, kOk, k3m4s},
      {k3m4s, 3, kErrOutOfRangeTimeout, k32s},
      {k4m, 4, kErrOutOfRangeTimeout, k4m},
      {k6m, 5, kOk, k6m},
      {k10m, 9, kErrOutOfRangeTimeout, k10m},  // refused on the page, kept by the store
      {k10m, 10, kOk, k10m},
      {k10m, 8, kErrOutOfRangeTimeout, k32s},
      {k15m4s, 15, kErrOutOfRangeTimeout, k15m4s},
      {k15m4s, 14, kErrOutOfRangeTimeout, k32s},
      {k15m4s, 16, kOk, k15m4s},  // index 15: no check at all
      {k15m4s, 255, kOk, k15m4s},
      {9, 1, kOk, 9},  // an interval past the list always fits
  };
  for (const OutOfRangeCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "interval " << c.interval << ", " << c.minutes << " min");
    EXPECT_EQ(CheckOutOfRangeTimeout(c.interval, c.minutes - 1), c.pageCheck);
    EXPECT_EQ(StoredOutOfRangeInterval(c.interval, c.minutes), c.storedItem);
  }
}

TEST(AlertRules, OutOfRangeThresholds) {
  // The least value each interval needs.
  const int thresholds[] = {0, 1, 1, 4, 4, 4, 4, 9, 15};
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(OutOfRangeIntervalFits(i, thresholds[i]), 1);
    if (thresholds[i] > 0) {
      EXPECT_EQ(OutOfRangeIntervalFits(i, thresholds[i] - 1), 0);
    }
  }
  EXPECT_EQ(OutOfRangeIntervalFits(0, -5), 1);
  EXPECT_EQ(OutOfRangeIntervalFits(12, 0), 1);
}

TEST(AlertRules, ReminderTimeoutCoversItsInterval) {
  // Reminder intervals 0.5, 1, 2, 3, 4, 5, 10 min; time-outs 2, 3, 4, 5, 10, 30, 60 min.
  struct Case {
    int interval;
    int timeout;
    int result;
  };
  const Case cases[] = {
      {0, 0, kOk},
      {2, 0, kOk},  // "2 min" with "2 min"
      {3, 0, kErrReminderTimeout},
      {3, 1, kOk},
      {4, 1, kErrReminderTimeout},
      {4, 2, kOk},
      {5, 2, kErrReminderTimeout},
      {5, 3, kOk},
      {6, 3, kErrReminderTimeout},  // "10 min" with "5 min"
      {6, 4, kOk},                  // "10 min" with "10 min"
      {6, 6, kOk},
      {7, 0, kOk},  // a stored interval past the list asks for nothing
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CheckReminderTimeout(c.interval, c.timeout), c.result)
        << c.interval << " / " << c.timeout;
  }
}

}  // namespace
}  // namespace k7
