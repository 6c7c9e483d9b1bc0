#pragma once
// Whether a real banner advertisement has loaded during this run, shared by every banner
// placeholder. One instance sits in the start-up scene and listens for the mediation
// service's banner-loaded callback (which may come from an SDK thread; the news is passed on
// on the main thread, in the next frame).

#include <atomic>

#include "engine/core/Component.h"
#include "engine/events/Event.h"
#include "game/ads/MediationSubscriptions.h"

namespace game {

class BannerStatus : public engine::Component {
  PLIMSETT_COMPONENT(BannerStatus)

 public:
  // Set once a banner has loaded; stays set for the rest of the run.
  static inline bool AdBannerLoaded = false;
  // Raised once, when the banner loads.
  static engine::Event<>& OnAdBannerLoaded();
  // The placeholders register on it while enabled.
  static engine::Event<>& OnBannerLoad();

  // A new run: nothing has loaded.
  static void ResetShared();

  void Awake() override;
  void Update() override;
  void OnDestroy() override;

 private:
  MediationSubscriptions _subscriptions;
  std::shared_ptr<std::atomic<bool>> _loaded = std::make_shared<std::atomic<bool>>(false);
};

}  // namespace game
