/*
 * Replaces the pending daily notifications each time the component starts. Start passes the
 * service and the current time to ScheduleSeries, which clears the old series, registers the
 * channel and then submits what PlanSeries worked out. PlanSeries only computes: it pairs pool
 * indices with fire times and touches no service. A refused step is logged with the local time and
 * system language, and ends the run.
 */
#include "game/notifications/NotificationsController.h"

#include <algorithm>
#include <numeric>
#include <random>

#include "engine/data/ComponentRegistry.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "game/notifications/NotificationTime.h"
#include "platform/Services.h"
#include "platform/device/SystemLanguage.h"
#include "platform/notifications/LocalNotificationService.h"

namespace game {

void NotificationsController::VisitFields(engine::FieldVisitor& v) {
  v("_notifications", _notifications);
  v("_repeatListTimes", _repeatListTimes);
  v("_androidColor", _androidColor);
  v("_hour", _hour);
  v("_minute", _minute);
}

void NotificationsController::Start() {
  ScheduleSeries(platform::Services::Notifications(), engine::Time::clock().NowUnixMillis());
}

// A negative count becomes 0, which plans nothing and is no error.
int NotificationsController::ScheduledDays() const { return std::clamp(_repeatListTimes, 0, MAX_DAYS); }

// The same instant, pool and settings give the same plan, as the clock reading passed in is the
// only seed.
std::vector<NotificationsController::Planned> NotificationsController::PlanSeries(int64_t nowUnixMillis) const {
  std::vector<Planned> series;
  const int count = static_cast<int>(_notifications.size());
  const int days = ScheduledDays();
  if (count == 0 || days == 0) return series;

  // Each pass over the pool is a new random order (keys from a generator seeded by the start
  // time, items ordered by key); a pass never begins with the message the last one ended on.
  std::mt19937_64 random(static_cast<uint64_t>(nowUnixMillis));
  std::vector<int> order;
  for (int day = 0; day < days; ++day) {
    // Position within the current pass: with 3 messages and 7 days the slots run 0 1 2, 0 1 2, 0,
    // so a new order is drawn on days 0, 3 and 6.
    const int slot = day % count;
    if (slot == 0) {
      // Read before the order is rebuilt; -1 matches no index, so the first pass is left as drawn.
      const int previous = order.empty() ? -1 : order.back();
      std::vector<std::pair<uint64_t, int>> keyed;
      for (int i = 0; i < count; ++i) keyed.emplace_back(random(), i);
      std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
      order.clear();
      for (const auto& [key, index] : keyed) order.push_back(index);
      // If the last pass ended on 2 and the new order is 2 0 1, it becomes 1 0 2. A pool of one
      // has nothing to swap and repeats daily.
      if (count > 1 && order.front() == previous) std::swap(order.front(), order.back());
    }
    // Day 0 fires tomorrow, even if the set time is still to come today: a start on Monday at
    // 10:00 with 19:30 set gives Tuesday 19:30 first.
    series.push_back({order[static_cast<size_t>(slot)], LocalTimeOnDay(nowUnixMillis, day + 1, _hour, _minute)});
  }
  return series;
}

bool NotificationsController::ScheduleSeries(platform::LocalNotificationService& service, int64_t nowUnixMillis) {
  // Comes before every check, so a failure further down leaves the old series cancelled too.
  service.CancelAll();
  platform::NotificationChannel channel;
  channel.id = CHANNEL_ID;
  channel.name = CHANNEL_NAME;
  channel.importance = platform::NotificationChannel::IMPORTANCE_DEFAULT;
  channel.description = CHANNEL_DESCRIPTION;
  if (!service.RegisterChannel(channel)) {
    LogFailure("the notification channel was refused", nowUnixMillis);
    return false;
  }
  // An empty pool is an error only when days are asked for; with none, the plan is empty and the
  // call succeeds.
  if (_repeatListTimes > 0 && _notifications.empty()) {
    LogFailure("the message pool is empty", nowUnixMillis);
    return false;
  }
  if (_repeatListTimes > MAX_DAYS)
    engine::Log::Warning("daily notifications: {} days asked for, {} scheduled (the most a series holds)",
                         _repeatListTimes, MAX_DAYS);
  for (const Planned& planned : PlanSeries(nowUnixMillis)) {
    const NotificationItem& item = _notifications[static_cast<size_t>(planned.item)];
    platform::LocalNotification n;
    n.title = item.Title();
    n.text = item.Text();
    n.smallIcon = SMALL_ICON;
    n.fireTimeUnixMillis = planned.fireTimeMillis;
    n.color = _androidColor;
    // A negative result means refusal. The loop stops there, and the days already submitted stay
    // scheduled.
    if (service.Schedule(n, CHANNEL_ID) < 0) {
      LogFailure("a notification was refused", nowUnixMillis);
      return false;
    }
  }
  return true;
}

void NotificationsController::LogFailure(const std::string& what, int64_t nowUnixMillis) const {
  char when[32];
  const std::string language = platform::SystemLanguage();
  engine::Log::Error("daily notifications not scheduled: {} (local time {}, system language {})", what,
                     LocalDateTimeText(nowUnixMillis, when), language.empty() ? "unknown" : language);
}

PLIMSETT_REGISTER_COMPONENT(NotificationsController)

}  // namespace game
