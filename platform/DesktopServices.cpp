/*
 * Builds the whole set of desktop services from one options value and puts each into Services,
 * replacing what was installed. Ad settings are worked out first, and the mediation made with them
 * is then shared with the publisher facade. A bad ad override is reported but does not stop the
 * installation.
 */
#include "platform/DesktopServices.h"

#include "engine/core/Application.h"
#include "engine/log/Log.h"
#include "platform/Services.h"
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

DesktopServicesOptions DesktopServicesOptions::FromApplication() {
  DesktopServicesOptions o;
  o.dataDir = engine::Application::persistentDataPath();
  o.headless = engine::Application::isHeadless();
  // A headless run is also a repeatable one; a caller wanting another mix changes the fields
  // afterwards.
  o.deterministic = o.headless;
  return o;
}

AdSettings DesktopServices::LoadAdSettings(const DesktopServicesOptions& options, std::string& error) {
  AdSettings settings;
  if (!options.dataDir.empty()) settings.LoadFile(options.dataDir + "/" + AdSettings::FILE_NAME);
  // Overrides go into a copy so they count together or not at all: with two good ones and a bad
  // third, the first two are dropped too.
  AdSettings withOverrides = settings;
  for (const auto& assignment : options.adOverrides) {
    if (!withOverrides.ApplyOverride(assignment, error)) {
      error = "--ad " + assignment + ": " + error;
      return settings;
    }
  }
  return withOverrides;
}

bool DesktopServices::Install(const DesktopServicesOptions& options) {
  std::string error;
  const AdSettings settings = LoadAdSettings(options, error);
  if (!error.empty()) engine::Log::Error("ad settings: {}", error);
  auto ads = std::make_shared<DesktopAdMediation>(
      DesktopAdMediation::Options{settings, options.headless, options.deterministic});
  // The old facade may still hold the old mediation, so it goes before the ads are replaced.
  Services::SetPublisher(nullptr);
  Services::SetAds(ads);
  Services::SetPublisher(std::make_shared<DesktopPublisherFacade>(ads));
  Services::SetAnalytics(std::make_shared<DesktopAnalyticsService>(options.dataDir, options.remoteConfigDelay));
  Services::SetEventAnalytics(std::make_shared<DesktopEventAnalytics>(options.dataDir));
  Services::SetSocial(std::make_shared<DesktopSocialSdk>());
  Services::SetHaptics(std::make_shared<DesktopHaptics>(options.androidSdkLevel, !options.headless));
  Services::SetNotifications(std::make_shared<DesktopLocalNotifications>(options.dataDir));
  Services::SetUrl(std::make_shared<DesktopUrlOpener>(options.headless));
  Services::SetDebugPanel(std::make_shared<DesktopDebugOptionsPanel>());
  // False here still means every service above is in place.
  return error.empty();
}

}  // namespace platform
