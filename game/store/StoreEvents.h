#pragma once
// The store's outward notifications. Nothing in the game listens yet; they are there for
// analytics and effects to hook onto.

#include "engine/events/Event.h"

namespace game {

class StoreEvents {
 public:
  static engine::Event<>& OnItemUnlocked();      // a cell was unlocked
  static engine::Event<>& OnChangePageIndex();   // the pager moved to another page
  static engine::Event<>& OnShowRewarded();      // a store button asked for a rewarded video
  static engine::Event<>& OnRewardedComplete();  // a store video's reward was granted
};

}  // namespace game
