/*
 * Each accessor holds one static event, created on its first call and shared by all callers, so
 * subscribing needs no set-up order.
 */
#include "game/store/StoreEvents.h"

namespace game {

engine::Event<>& StoreEvents::OnItemUnlocked() {
  static engine::Event<> event;
  return event;
}

engine::Event<>& StoreEvents::OnChangePageIndex() {
  static engine::Event<> event;
  return event;
}

engine::Event<>& StoreEvents::OnShowRewarded() {
  static engine::Event<> event;
  return event;
}

engine::Event<>& StoreEvents::OnRewardedComplete() {
  static engine::Event<> event;
  return event;
}

}  // namespace game
