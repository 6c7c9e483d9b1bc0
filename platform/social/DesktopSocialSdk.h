#pragma once
// The desktop social SDK: logs what it is asked and completes initialisation on the next
// frame, as the real SDK completes asynchronously.

#include <functional>
#include <vector>

#include "platform/social/SocialSdk.h"

namespace platform {

class DesktopSocialSdk final : public SocialSdk {
 public:
  void Initialize(std::function<void()> onInitialized) override;
  bool IsInitialized() const override { return _initialized; }
  void SetAdvertiserTrackingEnabled(bool enabled) override;
  void SetAdvertiserIDCollectionEnabled(bool enabled) override;

  bool advertiserTracking() const { return _tracking; }
  bool advertiserIDCollection() const { return _idCollection; }

  void Update(float unscaledDeltaTime) override;
  void DumpState(nlohmann::json& out) const override;

 private:
  bool _initialized = false;
  bool _initializing = false;
  bool _tracking = false;
  bool _idCollection = false;
  std::vector<std::function<void()>> _pending;  // completion callbacks for the next frame
};

}  // namespace platform
