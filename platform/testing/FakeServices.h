/*
 * The constructor registers one fake per service, and the public members share ownership of the
 * same objects, so a test can script a fake and read what the code under test did through
 * Services. Create it before that code looks a service up. Two of these must not overlap, since
 * the first to go resets the registry for both.
 */
#pragma once
// Installs a recording fake of every platform service for the life of the object; the
// registry is reset when it goes away.

#include <memory>

#include "platform/Services.h"
#include "platform/testing/RecordingAdMediation.h"
#include "platform/testing/RecordingAnalytics.h"
#include "platform/testing/RecordingDeviceServices.h"
#include "platform/testing/RecordingPublisherFacade.h"

namespace platform::testing {

struct FakeServices {
  // These initialisers run before the constructor body, so every pointer is set when it is
  // registered.
  std::shared_ptr<RecordingAdMediation> ads = std::make_shared<RecordingAdMediation>();
  std::shared_ptr<RecordingPublisherFacade> publisher = std::make_shared<RecordingPublisherFacade>();
  std::shared_ptr<RecordingAnalyticsService> analytics = std::make_shared<RecordingAnalyticsService>();
  std::shared_ptr<RecordingEventAnalytics> eventAnalytics = std::make_shared<RecordingEventAnalytics>();
  std::shared_ptr<RecordingSocialSdk> social = std::make_shared<RecordingSocialSdk>();
  std::shared_ptr<RecordingHaptics> haptics = std::make_shared<RecordingHaptics>();
  std::shared_ptr<RecordingLocalNotifications> notifications = std::make_shared<RecordingLocalNotifications>();
  std::shared_ptr<RecordingUrlOpener> url = std::make_shared<RecordingUrlOpener>();
  std::shared_ptr<RecordingDebugOptionsPanel> debugPanel = std::make_shared<RecordingDebugOptionsPanel>();

  FakeServices() {
    Services::SetAds(ads);
    Services::SetPublisher(publisher);
    Services::SetAnalytics(analytics);
    Services::SetEventAnalytics(eventAnalytics);
    Services::SetSocial(social);
    Services::SetHaptics(haptics);
    Services::SetNotifications(notifications);
    Services::SetUrl(url);
    Services::SetDebugPanel(debugPanel);
  }
  ~FakeServices() { Services::Reset(); }
  // A copy would share the fakes, and its destructor would reset the registry while the original
  // is still in use.
  FakeServices(const FakeServices&) = delete;
  FakeServices& operator=(const FakeServices&) = delete;
};

}  // namespace platform::testing
