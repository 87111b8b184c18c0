#pragma once

// The Alert page's time-out rules: a time-out must be long enough for the interval it covers.
namespace k7 {

// 1 when the out-of-range interval (list index 0 "32 sec" .. 8 "15 min 4 sec") fits a time-out
// value v, else 0. Interval 0 and indexes past the list always fit.
int OutOfRangeIntervalFits(int interval, int v);

// The page check: the time-out as its list index (minutes - 1); from index 15 ("16 min") on
// nothing is checked. 1 or -88.
int CheckOutOfRangeTimeout(int interval, int timeoutIndex);

// The store rule, which takes the time-out in minutes and so accepts one minute less than the
// page check: the interval, or 0 ("32 sec") when it does not fit.
int StoredOutOfRangeInterval(int interval, int timeoutMinutes);

// The reminder time-out (list index) must reach the reminder interval (list index) from
// "3 min" on. 1 or -73.
int CheckReminderTimeout(int interval, int timeoutIndex);

}  // namespace k7
