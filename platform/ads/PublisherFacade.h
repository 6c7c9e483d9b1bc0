#pragma once
// The publisher's advertising-and-analytics facade: it tells when it has initialised, hears
// of level starts and completions, and shows ads by placement name. Results of the shows
// come back through the mediation service's callbacks. Main thread only.

#include <string>

#include "engine/events/Event.h"
#include "platform/PlatformService.h"

namespace platform {

enum class BannerSize {
  Standard,  // 320 x 50 density-independent pixels
};

enum class BannerPosition { Bottom, Top };

class PublisherFacade : public PlatformService {
 public:
  virtual bool IsInitialized() const = 0;
  // Raised once, on the main thread, when the facade has initialised.
  engine::Event<>& OnInitialized() { return _onInitialized; }

  // levelNumber is 1-based (the first level is 1).
  virtual void LevelStarted(int levelNumber) = 0;
  virtual void LevelCompleted(int levelNumber, bool success) = 0;

  virtual void ShowRewardedVideo(const std::string& placement) = 0;
  virtual void ShowInterstitial(const std::string& placement) = 0;
  virtual void LoadBanner(BannerSize size, BannerPosition position, const std::string& placement) = 0;
  virtual void DestroyBanner() = 0;

 protected:
  engine::Event<> _onInitialized;
};

}  // namespace platform
