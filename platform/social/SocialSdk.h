#pragma once
// The social network SDK: initialised once at start with a completion callback (run on the
// main thread), plus the advertiser-tracking and advertiser-ID-collection switches.

#include <functional>

#include "platform/PlatformService.h"

namespace platform {

class SocialSdk : public PlatformService {
 public:
  virtual void Initialize(std::function<void()> onInitialized) = 0;
  virtual bool IsInitialized() const = 0;
  virtual void SetAdvertiserTrackingEnabled(bool enabled) = 0;
  virtual void SetAdvertiserIDCollectionEnabled(bool enabled) = 0;
};

}  // namespace platform
