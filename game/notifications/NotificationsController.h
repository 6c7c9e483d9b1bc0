#pragma once
// Calls the player back: on every start the scheduled local notifications are replaced by a
// fresh series, one a day at a fixed local time for `_repeatListTimes` days, each with a
// message drawn in random order from the pool. A player who opens the game daily never sees
// one; one who stays away gets a different message each day until the pool is used up (then
// the pool is drawn again in a new order).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "game/notifications/NotificationItem.h"

namespace platform {
class LocalNotificationService;
}

namespace game {

class NotificationsController : public engine::Component {
  PLIMSETT_COMPONENT(NotificationsController)

 public:
  static constexpr const char* CHANNEL_ID = "plimsett_channel";
  static constexpr const char* CHANNEL_NAME = "Plimsett";
  static constexpr const char* CHANNEL_DESCRIPTION = "Game notifications";
  static constexpr const char* SMALL_ICON = "icon_0";
  // The longest series a start schedules: a year of days. A phone keeps only a few hundred
  // pending alarms per app, and a damaged day count must not plan billions of them.
  static constexpr int MAX_DAYS = 365;

  struct Planned {
    int item = 0;             // index into the pool
    int64_t fireTimeMillis = 0;  // Unix milliseconds
  };
  // The series a start at `nowUnixMillis` schedules: the shuffle is seeded by that instant;
  // at most MAX_DAYS notifications.
  std::vector<Planned> PlanSeries(int64_t nowUnixMillis) const;

  // Cancels the old series and schedules a new one; false (with error lines in the log) when
  // the service refused a step.
  bool ScheduleSeries(platform::LocalNotificationService& service, int64_t nowUnixMillis);

  const std::vector<NotificationItem>& Pool() const { return _notifications; }
  int RepeatListTimes() const { return _repeatListTimes; }
  int ScheduledDays() const;  // _repeatListTimes within 0 to MAX_DAYS
  int Hour() const { return _hour; }
  int Minute() const { return _minute; }

  void VisitFields(engine::FieldVisitor& v) override;
  void Start() override;

 private:
  void LogFailure(const std::string& what, int64_t nowUnixMillis) const;

  std::vector<NotificationItem> _notifications;
  int _repeatListTimes = 7;                         // days
  engine::Color _androidColor{1.0f, 0.55f, 0.1f, 1.0f};
  int _hour = 19;                                   // local time
  int _minute = 30;
};

}  // namespace game
