/*
 * Keeps notification channels and scheduled notifications in memory and mirrors them to a file in
 * the data directory. The constructor loads that file and drops what came due in the meantime.
 * Later changes only set _dirty; OnFrameEnd or the destructor then calls Save, so several changes
 * in one frame cost one write. A channel has to be registered before Schedule accepts a
 * notification for it.
 */
#include "platform/notifications/DesktopLocalNotifications.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <filesystem>

#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace platform {

DesktopLocalNotifications::DesktopLocalNotifications(std::string dataDir)
    : _path(std::move(dataDir) + "/" + NotificationSchedule::FILE_NAME) {
  std::string error;
  auto loaded = NotificationSchedule::Load(_path, error);
  if (!loaded) {
    // Keep the unreadable file for a look, start from an empty schedule.
    const std::string aside = _path + ".corrupt";
    std::error_code ec;
    std::filesystem::rename(_path, aside, ec);
    engine::Log::Error("notifications: {}; moved to {} and starting with no notifications", error, aside);
    return;
  }
  _schedule = std::move(*loaded);
  const int64_t now = engine::Time::clock().NowUnixMillis();
  const size_t before = _schedule.notifications.size();
  // A fire time equal to now counts as past: with now at 5000, entries at 4000 and 5000 go and one
  // at 5001 stays.
  std::erase_if(_schedule.notifications,
                [now](const ScheduledNotification& s) { return s.notification.fireTimeUnixMillis <= now; });
  if (_schedule.notifications.size() != before) {
    engine::Log::Info("notifications: {} shown while the game was closed", before - _schedule.notifications.size());
    Save();
  }
}

DesktopLocalNotifications::~DesktopLocalNotifications() {
  if (_dirty) Save();
}

void DesktopLocalNotifications::OnFrameEnd() {
  if (_dirty) Save();
}

void DesktopLocalNotifications::Save() {
  // Cleared before the attempt, so a failed write is logged once and not retried every frame; the
  // next change sets it again.
  _dirty = false;
  std::string error;
  if (!_schedule.Save(_path, error)) engine::Log::Error("notifications: {}", error);
}

void DesktopLocalNotifications::CancelAll() {
  if (!_schedule.notifications.empty())
    engine::Log::Info("notifications: {} cancelled", _schedule.notifications.size());
  // Channels stay registered, so new notifications can be scheduled on them right away.
  _schedule.notifications.clear();
  _dirty = true;
}

bool DesktopLocalNotifications::RegisterChannel(const NotificationChannel& channel) {
  if (channel.id.empty()) {
    engine::Log::Error("notifications: a channel needs an id; '{}' not registered", channel.name);
    return false;
  }
  if (channel.importance < NotificationChannel::IMPORTANCE_MIN || channel.importance > NotificationChannel::IMPORTANCE_MAX) {
    engine::Log::Error("notifications: channel '{}' not registered: importance {} is outside 0 to 5", channel.id,
                       channel.importance);
    return false;
  }
  // Registering an id again overwrites the channel in place; notifications refer to it by id and
  // stay attached.
  auto it = std::find_if(_schedule.channels.begin(), _schedule.channels.end(),
                         [&](const NotificationChannel& c) { return c.id == channel.id; });
  if (it == _schedule.channels.end()) {
    _schedule.channels.push_back(channel);
  } else {
    *it = channel;
  }
  _dirty = true;
  return true;
}

int DesktopLocalNotifications::Schedule(const LocalNotification& notification, const std::string& channelId) {
  const bool known = std::any_of(_schedule.channels.begin(), _schedule.channels.end(),
                                 [&](const NotificationChannel& c) { return c.id == channelId; });
  if (!known) {
    engine::Log::Error("notifications: '{}' not scheduled: channel '{}' is not registered", notification.title,
                       channelId);
    return -1;
  }
  // The id is taken only after the channel check, so a refused call doesn't use one up.
  const int id = _schedule.TakeId();
  _schedule.notifications.push_back({id, channelId, notification});
  _dirty = true;
  return id;
}

void DesktopLocalNotifications::DumpState(nlohmann::json& out) const {
  out["notifications"] = {{"file", _path},
                          {"channels", _schedule.channels.size()},
                          {"scheduled", _schedule.notifications.size()}};
}

}  // namespace platform
