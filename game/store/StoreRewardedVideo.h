#pragma once
// A store button's rewarded video: announces it (StoreEvents::OnShowRewarded) and asks the
// advertising adapter for it; `onReward` runs when the video has paid out. A build without
// advertising pays at once.

#include <functional>

namespace game {

void RequestStoreVideo(const char* placement, std::function<void()> onReward);

}  // namespace game
