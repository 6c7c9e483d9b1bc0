#pragma once
// The desktop stand-in for the publisher's facade: it initialises on its first frame, logs
// the level notifications and keeps them for --dump-state, and shows ads through the desktop
// mediation service.

#include <memory>
#include <string>
#include <vector>

#include "platform/ads/PublisherFacade.h"

namespace platform {

class DesktopAdMediation;

class DesktopPublisherFacade final : public PublisherFacade {
 public:
  struct LevelNotification {
    int levelNumber = 0;  // 1-based
    bool started = false;  // true: level start; false: level completed
    bool success = false;  // completions only
  };

  explicit DesktopPublisherFacade(std::shared_ptr<DesktopAdMediation> mediation);

  bool IsInitialized() const override { return _initialized; }
  void LevelStarted(int levelNumber) override;
  void LevelCompleted(int levelNumber, bool success) override;
  void ShowRewardedVideo(const std::string& placement) override;
  void ShowInterstitial(const std::string& placement) override;
  void LoadBanner(BannerSize size, BannerPosition position, const std::string& placement) override;
  void DestroyBanner() override;

  const std::vector<LevelNotification>& levelNotifications() const { return _levels; }

  void Update(float unscaledDeltaTime) override;
  void DumpState(nlohmann::json& out) const override;

 private:
  std::shared_ptr<DesktopAdMediation> _mediation;
  bool _initialized = false;
  std::vector<LevelNotification> _levels;
};

}  // namespace platform
