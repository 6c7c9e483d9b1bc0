/*
 * Carries the banner-loaded news from the service's thread to the main thread: the callback sets
 * an atomic flag, and Update consumes it, sets the shared state and raises the event.
 */
#include "game/ads/BannerStatus.h"

#include "engine/core/EngineSystem.h"
#include "engine/data/ComponentRegistry.h"

namespace game {

namespace {
class BannerStatusLifetime final : public engine::EngineSystem {
 public:
  // Reset at both ends of the system's life, so a restart within one process does not inherit a
  // loaded banner.
  BannerStatusLifetime() { BannerStatus::ResetShared(); }
  ~BannerStatusLifetime() override { BannerStatus::ResetShared(); }
  const char* SystemName() const override { return "BannerStatus"; }
};
}  // namespace

PLIMSETT_REGISTER_SYSTEM(BannerStatusLifetime, 62)

engine::Event<>& BannerStatus::OnAdBannerLoaded() {
  static engine::Event<> event;
  return event;
}

engine::Event<>& BannerStatus::OnBannerLoad() {
  static engine::Event<> event;
  return event;
}

void BannerStatus::ResetShared() { AdBannerLoaded = false; }

void BannerStatus::Awake() {
  if (AdBannerLoaded) return;
  // The handler captures the shared flag, not this component, so a late callback still writes to
  // live memory.
  auto loaded = _loaded;
  _subscriptions.Add(_subscriptions.Begin().OnBannerLoaded, [loaded] { loaded->store(true); });
}

void BannerStatus::Update() {
  if (!_loaded->exchange(false) || AdBannerLoaded) return;
  // Set before the event, so handlers that read it already see true.
  AdBannerLoaded = true;
  _subscriptions.Clear();
  OnAdBannerLoaded().Raise();
}

void BannerStatus::OnDestroy() { _subscriptions.Clear(); }

PLIMSETT_REGISTER_COMPONENT(BannerStatus)

}  // namespace game
