/*
 * Converts between Unix milliseconds and local calendar time by way of the C library's broken-down
 * time.
 */
#include "game/notifications/NotificationTime.h"

#include <ctime>

namespace game {

int64_t LocalTimeOnDay(int64_t nowUnixMillis, int daysAhead, int hour, int minute) {
  const std::time_t now = static_cast<std::time_t>(nowUnixMillis / 1000);
  std::tm tm{};
  localtime_r(&now, &tm);
  // May run past the month's end; mktime below normalises it, so 31 January plus 1 becomes 1
  // February.
  tm.tm_mday += daysAhead;
  tm.tm_hour = hour;
  tm.tm_min = minute;
  tm.tm_sec = 0;
  tm.tm_isdst = -1;  // let the zone decide whether that day is on summer time
  return static_cast<int64_t>(std::mktime(&tm)) * 1000;
}

const char* LocalDateTimeText(int64_t unixMillis, char (&buffer)[32]) {
  const std::time_t t = static_cast<std::time_t>(unixMillis / 1000);
  std::tm tm{};
  localtime_r(&t, &tm);
  std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M", &tm);
  // Points into the caller's buffer, so the text lives only as long as that does.
  return buffer;
}

}  // namespace game
