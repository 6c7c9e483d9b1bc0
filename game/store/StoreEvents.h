#pragma once
// The store's outward notifications. Nothing in the game needs them to work; they are there
// for whoever wants to follow the store (analytics, effects).

#include "engine/events/Event.h"

namespace game {

struct StoreEvents {
  static inline engine::Event<> OnItemUnlocked;      // a cell was unlocked
  static inline engine::Event<> OnChangePageIndex;   // the pager changed page
  static inline engine::Event<> OnShowRewarded;      // a store button asked for a rewarded video
  static inline engine::Event<> OnRewardedComplete;  // a store video's reward was granted
};

}  // namespace game
