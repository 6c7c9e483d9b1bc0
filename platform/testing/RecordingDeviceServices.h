/*
 * Each fake stores the calls it receives in public members that a test reads directly, and some
 * have members the test sets to steer the answers. Nothing completes by itself: the social SDK
 * stays uninitialised until the test calls CompleteInitialization. The URL opener and the debug
 * panel override only the hooks of their base classes, so the base class logic still runs in
 * tests.
 */
#pragma once
// Recording fakes for tests of the device services: social SDK, haptics, local
// notifications, URL opener and the debug options panel.

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "platform/debug/DebugOptionsPanel.h"
#include "platform/haptics/HapticsService.h"
#include "platform/notifications/NotificationSchedule.h"
#include "platform/social/SocialSdk.h"
#include "platform/url/UrlOpener.h"

namespace platform::testing {

class RecordingSocialSdk final : public SocialSdk {
 public:
  int initializeCalls = 0;
  bool initialized = false;
  // Empty until the setter is called, which tells "never set" from "set to false".
  std::optional<bool> advertiserTracking;
  std::optional<bool> advertiserIDCollection;
  std::vector<std::function<void()>> pendingCallbacks;

  void Initialize(std::function<void()> onInitialized) override {
    ++initializeCalls;
    if (onInitialized) pendingCallbacks.push_back(std::move(onInitialized));
  }
  bool IsInitialized() const override { return initialized; }
  void SetAdvertiserTrackingEnabled(bool enabled) override { advertiserTracking = enabled; }
  void SetAdvertiserIDCollectionEnabled(bool enabled) override { advertiserIDCollection = enabled; }

  // Initialisation completes: the callbacks run.
  void CompleteInitialization() {
    initialized = true;
    // The list is moved out first, so a callback that calls Initialize adds to the emptied member
    // and does not disturb this loop; it waits for the next completion.
    auto callbacks = std::move(pendingCallbacks);
    pendingCallbacks.clear();
    for (auto& c : callbacks) c();
  }
};

class RecordingHaptics final : public HapticsService {
 public:
  int androidSdkLevel = 33;
  std::vector<HapticPattern> played;

  using HapticsService::Play;
  // This override alone would hide the other Play overloads of the base, hence the using
  // declaration above.
  void Play(HapticPattern pattern) override { played.push_back(pattern); }
  int AndroidSdkLevel() const override { return androidSdkLevel; }
};

class RecordingLocalNotifications final : public LocalNotificationService {
 public:
  int cancelAllCalls = 0;
  std::vector<NotificationChannel> channels;
  std::vector<ScheduledNotification> notifications;

  void CancelAll() override {
    ++cancelAllCalls;
    // Channels are kept, so scheduling on them still works afterwards.
    notifications.clear();
  }
  bool RegisterChannel(const NotificationChannel& channel) override {
    // Registering an id again replaces the old entry and moves it to the end of the list.
    std::erase_if(channels, [&](const NotificationChannel& c) { return c.id == channel.id; });
    channels.push_back(channel);
    return true;
  }
  // Refuses unknown channels as the device does.
  int Schedule(const LocalNotification& notification, const std::string& channelId) override {
    const bool known =
        std::any_of(channels.begin(), channels.end(), [&](const NotificationChannel& c) { return c.id == channelId; });
    if (!known) return -1;
    // Ids run 1, 2, 3 and start again at 1 after CancelAll, so an id is unique only among the
    // notifications held now.
    const int id = static_cast<int>(notifications.size()) + 1;
    notifications.push_back({id, channelId, notification});
    return id;
  }
};

class RecordingUrlOpener final : public UrlOpener {
 public:
  std::vector<std::string> opened;
  std::vector<std::string> refused;

 protected:
  bool OpenAllowed(const std::string& url) override {
    opened.push_back(url);
    return true;
  }
  void OnRefused(const std::string& url) override { refused.push_back(url); }
};

class RecordingDebugOptionsPanel final : public DebugOptionsPanel {
 public:
  std::vector<std::string> openedOn;  // the tab of every Open
  int closeCalls = 0;

 protected:
  // Stores the tab as it is at this moment; later changes do not alter the entry.
  void OnOpened() override { openedOn.push_back(currentTab()); }
  void OnClosed() override { ++closeCalls; }
};

}  // namespace platform::testing
