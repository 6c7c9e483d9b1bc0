#pragma once
// The ad-mediation service: which ads are ready, interstitial loading, the user's consent,
// and the callbacks of every ad format. Calls are made on the main thread; callbacks may
// arrive on any thread.

#include "platform/PlatformService.h"
#include "platform/ads/AdMediationCallbacks.h"

namespace platform {

class AdMediationService : public PlatformService {
 public:
  virtual bool IsRewardedVideoAvailable() const = 0;
  virtual bool IsInterstitialReady() const = 0;
  virtual void LoadInterstitial() = 0;
  // The user's advertising consent (personalised ads allowed).
  virtual void SetConsent(bool consent) = 0;
  // Checks and logs the state of the integration (diagnostic only).
  virtual void ValidateIntegration() = 0;

  AdMediationCallbacks& callbacks() { return _callbacks; }

 protected:
  AdMediationCallbacks _callbacks;
};

}  // namespace platform
