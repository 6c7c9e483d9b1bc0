/*
 * Keeps one slot per platform service and fills an empty slot with the desktop implementation when
 * its accessor is called. Each slot remembers whether it was filled that way, which lets
 * DropDefaults clear those services and leave explicitly set ones. ForEach walks a cached list of
 * the filled slots; Get, Set and DropIfDefault discard that list when they change a slot. The
 * registry has no lock, so calls belong on one thread.
 */
#include "platform/Services.h"

#include <vector>

#include "engine/core/Application.h"
#include "engine/log/Log.h"
#include "platform/DesktopServices.h"
#include "platform/ads/DesktopAdMediation.h"
#include "platform/ads/DesktopPublisherFacade.h"
#include "platform/analytics/DesktopAnalyticsService.h"
#include "platform/analytics/DesktopEventAnalytics.h"
#include "platform/debug/DesktopDebugOptionsPanel.h"
#include "platform/haptics/DesktopHaptics.h"
#include "platform/notifications/DesktopLocalNotifications.h"
#include "platform/social/DesktopSocialSdk.h"
#include "platform/url/DesktopUrlOpener.h"

namespace platform {

namespace {

// The flag separates a service DropDefaults may remove from one passed to a Set call.
template <class T>
struct Slot {
  std::shared_ptr<T> service;
  bool createdOnFirstUse = false;
};

struct Registry {
  Slot<AdMediationService> ads;
  Slot<PublisherFacade> publisher;
  Slot<AnalyticsService> analytics;
  Slot<EventAnalyticsService> eventAnalytics;
  Slot<SocialSdk> social;
  Slot<HapticsService> haptics;
  Slot<LocalNotificationService> notifications;
  Slot<UrlOpener> url;
  Slot<DebugOptionsPanel> debugPanel;
  // What ForEach walks, in slot order; made again after any slot changed (null until then).
  // Shared so that a walk keeps its services alive while one of them replaces services.
  std::shared_ptr<const std::vector<std::shared_ptr<PlatformService>>> installed;
};

// A local static is built at the first call, so the registry is ready even when another file's
// static initialisation asks for a service.
Registry& R() {
  static Registry r;
  return r;
}

// The returned reference is valid only while something still owns the service; a caller that keeps
// it past a Set, Reset or DropDefaults needs shared ownership, as AdsShared gives for ads.
template <class T, class Make>
T& Get(Slot<T>& slot, Make make) {
  if (!slot.service) {
    slot.service = make(DesktopServicesOptions::FromApplication());
    slot.createdOnFirstUse = true;
    // Without this a service made after the first walk would be left out of ForEach's steps.
    R().installed = nullptr;
  }
  return *slot.service;
}

// Clearing the flag makes a service set over a default count as explicit, so a new engine keeps
// it.
template <class T>
void Set(Slot<T>& slot, std::shared_ptr<T> service) {
  slot.service = std::move(service);
  slot.createdOnFirstUse = false;
  R().installed = nullptr;
}

template <class T>
void DropIfDefault(Slot<T>& slot) {
  if (!slot.createdOnFirstUse) return;
  slot = Slot<T>{};
  // The cached list owns the service too, so it has to go before the service can be released.
  R().installed = nullptr;
}

// A bad override is only logged here; the mediation is then built from the settings without
// overrides.
std::shared_ptr<DesktopAdMediation> MakeDesktopAds(const DesktopServicesOptions& o) {
  std::string error;
  AdSettings settings = DesktopServices::LoadAdSettings(o, error);
  if (!error.empty()) engine::Log::Error("ad settings: {}", error);
  return std::make_shared<DesktopAdMediation>(DesktopAdMediation::Options{settings, o.headless, o.deterministic});
}

}  // namespace

AdMediationService& Services::Ads() { return Get(R().ads, MakeDesktopAds); }

std::shared_ptr<AdMediationService> Services::AdsShared() {
  // Called for its effect: it fills the slot, so the pointer returned below is not empty.
  Ads();
  return R().ads.service;
}

PublisherFacade& Services::Publisher() {
  return Get(R().publisher, [](const DesktopServicesOptions& o) {
    // Going through Ads() puts the mediation in its slot, so the facade and the game's ad calls
    // share one instance.
    if (!R().ads.service) Ads();
    auto desktop = std::dynamic_pointer_cast<DesktopAdMediation>(R().ads.service);
    if (!desktop) {
      engine::Log::Warning("publisher: the installed ad service is not the desktop one; "
                           "the desktop facade shows its ads through a mediation of its own");
      // This mediation stays out of the ads slot, so Ads() keeps returning the installed service
      // and ForEach does not list this one.
      desktop = MakeDesktopAds(o);
    }
    return std::make_shared<DesktopPublisherFacade>(desktop);
  });
}

AnalyticsService& Services::Analytics() {
  return Get(R().analytics, [](const DesktopServicesOptions& o) {
    return std::make_shared<DesktopAnalyticsService>(o.dataDir, o.remoteConfigDelay);
  });
}

EventAnalyticsService& Services::EventAnalytics() {
  return Get(R().eventAnalytics,
             [](const DesktopServicesOptions& o) { return std::make_shared<DesktopEventAnalytics>(o.dataDir); });
}

SocialSdk& Services::Social() {
  return Get(R().social, [](const DesktopServicesOptions&) { return std::make_shared<DesktopSocialSdk>(); });
}

HapticsService& Services::Haptics() {
  return Get(R().haptics, [](const DesktopServicesOptions& o) {
    return std::make_shared<DesktopHaptics>(o.androidSdkLevel, !o.headless);
  });
}

LocalNotificationService& Services::Notifications() {
  return Get(R().notifications,
             [](const DesktopServicesOptions& o) { return std::make_shared<DesktopLocalNotifications>(o.dataDir); });
}

UrlOpener& Services::Url() {
  return Get(R().url, [](const DesktopServicesOptions& o) { return std::make_shared<DesktopUrlOpener>(o.headless); });
}

DebugOptionsPanel& Services::DebugPanel() {
  return Get(R().debugPanel, [](const DesktopServicesOptions&) { return std::make_shared<DesktopDebugOptionsPanel>(); });
}

void Services::SetAds(std::shared_ptr<AdMediationService> s) { Set(R().ads, std::move(s)); }
void Services::SetPublisher(std::shared_ptr<PublisherFacade> s) { Set(R().publisher, std::move(s)); }
void Services::SetAnalytics(std::shared_ptr<AnalyticsService> s) { Set(R().analytics, std::move(s)); }
void Services::SetEventAnalytics(std::shared_ptr<EventAnalyticsService> s) { Set(R().eventAnalytics, std::move(s)); }
void Services::SetSocial(std::shared_ptr<SocialSdk> s) { Set(R().social, std::move(s)); }
void Services::SetHaptics(std::shared_ptr<HapticsService> s) { Set(R().haptics, std::move(s)); }
void Services::SetNotifications(std::shared_ptr<LocalNotificationService> s) { Set(R().notifications, std::move(s)); }
void Services::SetUrl(std::shared_ptr<UrlOpener> s) { Set(R().url, std::move(s)); }
void Services::SetDebugPanel(std::shared_ptr<DebugOptionsPanel> s) { Set(R().debugPanel, std::move(s)); }

void Services::Reset() {
  // The facade may hold the mediation: drop it first.
  R().publisher = {};
  // Replacing the whole registry clears the flags and the cached list as well; the next access
  // builds a desktop service again.
  R() = Registry{};
}

void Services::DropDefaults() {
  Registry& r = R();
  // The publisher goes ahead of the ads because the desktop facade was given the mediation.
  DropIfDefault(r.publisher);
  DropIfDefault(r.ads);
  DropIfDefault(r.analytics);
  DropIfDefault(r.eventAnalytics);
  DropIfDefault(r.social);
  DropIfDefault(r.haptics);
  DropIfDefault(r.notifications);
  DropIfDefault(r.url);
  DropIfDefault(r.debugPanel);
}

void Services::ForEach(const std::function<void(PlatformService&)>& fn) {
  Registry& r = R();
  // Rebuilt only after a change, so an ordinary frame makes no new list.
  if (!r.installed) {
    auto all = std::make_shared<std::vector<std::shared_ptr<PlatformService>>>();
    auto add = [&all](std::shared_ptr<PlatformService> s) {
      // Empty slots are left out, so fn never receives a missing service and walking creates none.
      if (s) all->push_back(std::move(s));
    };
    add(r.ads.service);
    add(r.publisher.service);
    add(r.analytics.service);
    add(r.eventAnalytics.service);
    add(r.social.service);
    add(r.haptics.service);
    add(r.notifications.service);
    add(r.url.service);
    add(r.debugPanel.service);
    r.installed = std::move(all);
  }
  // One copy of the list, not of each service: a service may replace services while it runs,
  // and the ones this walk started with stay alive until it ends.
  const auto installed = r.installed;
  // A service installed during the walk is first reached by the next one, while a replaced one not
  // yet reached still gets its call.
  for (const auto& s : *installed) fn(*s);
}

}  // namespace platform
