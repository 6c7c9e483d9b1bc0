#pragma once
// Calendar arithmetic for the daily notifications, in the device's local time zone.

#include <cstdint>

namespace game {

// The instant (Unix milliseconds) that is `hour`:`minute` local time, `daysAhead` days after
// the local date of `nowUnixMillis`. Values out of range carry over the way a calendar does
// (hour 25 is 1:00 on the following day); the wall-clock time holds across daylight-saving
// changes.
int64_t LocalTimeOnDay(int64_t nowUnixMillis, int daysAhead, int hour, int minute);

// "YYYY-MM-DD HH:MM" in local time.
const char* LocalDateTimeText(int64_t unixMillis, char (&buffer)[32]);

}  // namespace game
