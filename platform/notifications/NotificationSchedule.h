#pragma once
// The schedule the desktop notification service keeps in notifications.json in the data
// directory: channels and pending notifications. Writes replace the file atomically
// (temporary file, sync, rename), so a crash leaves the old or the new schedule.

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "platform/notifications/LocalNotificationService.h"

namespace platform {

struct ScheduledNotification {
  int id = 0;
  std::string channelId;
  LocalNotification notification;
};

struct NotificationSchedule {
  static constexpr const char* FILE_NAME = "notifications.json";

  std::vector<NotificationChannel> channels;
  std::vector<ScheduledNotification> notifications;
  int nextId = 1;

  // Reads a schedule; a missing file gives an empty schedule. A file that cannot be read
  // yields nothing and `error` says why.
  static std::optional<NotificationSchedule> Load(const std::string& path, std::string& error);
  bool Save(const std::string& path, std::string& error) const;
  // The id of a new notification: unique among the scheduled ones and always positive.
  int TakeId();

  // Prints the schedule for a person, soonest first, times in local time and UTC.
  void Print(std::FILE* out) const;
};

// `plimsett --list-notifications`: prints the schedule kept in `dataDir`; false (with a
// message on stderr) when it cannot be read.
bool PrintNotificationSchedule(const std::string& dataDir, std::FILE* out);

}  // namespace platform
