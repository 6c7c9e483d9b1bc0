#pragma once
// The device's local-notification service: channels, and notifications scheduled on them
// that fire even when the game is not running. Main thread only.

#include <cstdint>
#include <string>

#include "engine/core/Math.h"
#include "platform/PlatformService.h"

namespace platform {

struct NotificationChannel {
  static constexpr int IMPORTANCE_MIN = 0;      // none
  static constexpr int IMPORTANCE_DEFAULT = 3;
  static constexpr int IMPORTANCE_MAX = 5;

  std::string id;
  std::string name;
  int importance = IMPORTANCE_DEFAULT;  // [0, 5], Android's scale
  std::string description;
};

struct LocalNotification {
  std::string title;
  std::string text;
  std::string smallIcon;           // icon resource name ("icon_0")
  int64_t fireTimeUnixMillis = 0;  // when it is shown, UTC
  engine::Color color;             // accent colour
};

class LocalNotificationService : public PlatformService {
 public:
  // Cancels every notification the game scheduled (channels stay).
  virtual void CancelAll() = 0;
  // Registers or updates a channel; false when refused (empty id, importance out of range).
  virtual bool RegisterChannel(const NotificationChannel& channel) = 0;
  // Schedules a notification on a registered channel; returns its id, or -1 when refused
  // (unknown channel).
  virtual int Schedule(const LocalNotification& notification, const std::string& channelId) = 0;
};

}  // namespace platform
