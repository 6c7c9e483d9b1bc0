#pragma once
// Local notifications on the desktop: the schedule is kept in notifications.json in the
// data directory (see NotificationSchedule) and survives the game; `plimsett
// --list-notifications` prints it. Notifications whose time passed while the game was closed
// count as shown and are dropped when the service starts. Changes are written at the end of
// the frame (one write for a whole series of notifications) and when the service goes away.

#include <string>

#include "platform/notifications/LocalNotificationService.h"
#include "platform/notifications/NotificationSchedule.h"

namespace platform {

class DesktopLocalNotifications final : public LocalNotificationService {
 public:
  explicit DesktopLocalNotifications(std::string dataDir);
  ~DesktopLocalNotifications() override;

  void CancelAll() override;
  bool RegisterChannel(const NotificationChannel& channel) override;
  int Schedule(const LocalNotification& notification, const std::string& channelId) override;

  const NotificationSchedule& schedule() const { return _schedule; }
  const std::string& path() const { return _path; }

  // Writes pending changes now.
  void Save();

  void OnFrameEnd() override;
  void DumpState(nlohmann::json& out) const override;

 private:
  bool _dirty = false;

  std::string _path;
  NotificationSchedule _schedule;
};

}  // namespace platform
