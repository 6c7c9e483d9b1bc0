/*
 * Raises the store's event before it looks for an adapter, so the request is announced even when
 * the reward then runs inside this very call.
 */
#include "game/store/StoreRewardedVideo.h"

#include "game/ads/AdvertisingAdapter.h"
#include "game/store/StoreEvents.h"

namespace game {

void RequestStoreVideo(const char* placement, std::function<void()> onReward) {
  StoreEvents::OnShowRewarded().Raise();
  AdvertisingAdapter* ads = AdvertisingAdapter::Instance();
  if (!ads) onReward();
  else ads->ShowRewardedVideo(std::move(onReward), placement);
}

}  // namespace game
