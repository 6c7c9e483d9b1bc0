#pragma once
// The one place game code reaches platform services: Services::Ads(), Services::Publisher(),
// ... Each accessor returns the installed service; when none is installed it installs the
// desktop one for the current data directory. Tests install recording fakes with the Set*
// calls (see platform/testing/FakeServices.h). Main thread only.
//
// Desktop services created on first use belong to the engine that was running: a new
// engine (a restart) drops them so they start again for its data directory. Services
// installed explicitly stay until replaced or Reset.

#include <functional>
#include <memory>

namespace platform {

class PlatformService;
class AdMediationService;
class PublisherFacade;
class AnalyticsService;
class EventAnalyticsService;
class SocialSdk;
class HapticsService;
class LocalNotificationService;
class UrlOpener;
class DebugOptionsPanel;

class Services {
 public:
  static AdMediationService& Ads();
  static PublisherFacade& Publisher();
  static AnalyticsService& Analytics();
  static EventAnalyticsService& EventAnalytics();
  static SocialSdk& Social();
  static HapticsService& Haptics();
  static LocalNotificationService& Notifications();
  static UrlOpener& Url();
  static DebugOptionsPanel& DebugPanel();
  // The ad service with shared ownership, for a subscriber that must know later whether the
  // service it subscribed to is still the one alive (installs the desktop one like Ads()).
  static std::shared_ptr<AdMediationService> AdsShared();

  // An empty pointer uninstalls (the next access installs the desktop service again).
  static void SetAds(std::shared_ptr<AdMediationService> service);
  static void SetPublisher(std::shared_ptr<PublisherFacade> service);
  static void SetAnalytics(std::shared_ptr<AnalyticsService> service);
  static void SetEventAnalytics(std::shared_ptr<EventAnalyticsService> service);
  static void SetSocial(std::shared_ptr<SocialSdk> service);
  static void SetHaptics(std::shared_ptr<HapticsService> service);
  static void SetNotifications(std::shared_ptr<LocalNotificationService> service);
  static void SetUrl(std::shared_ptr<UrlOpener> service);
  static void SetDebugPanel(std::shared_ptr<DebugOptionsPanel> service);

  // Uninstalls every service.
  static void Reset();
  // Uninstalls the services that were created on first use (a new engine starts).
  static void DropDefaults();
  // Every installed service once, in a fixed order (the engine steps them each frame).
  static void ForEach(const std::function<void(PlatformService&)>& fn);
};

}  // namespace platform
