#include "game/autoplay/BossSight.h"

#include "engine/core/GameObject.h"
#include "engine/ragdoll/PuppetMaster.h"
#include "game/autoplay/EnemySight.h"
#include "game/autoplay/SightStamp.h"
#include "game/boss/BossComponent.h"
#include "game/boss/BossModeController.h"
#include "game/boss/BossPress.h"
#include "game/boss/BossScanner.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerComponent.h"
#include "game/player/HandMoveController.h"
#include "game/player/PlayerMovement.h"

namespace game {

namespace {
// The boss fight's pieces and every player (whether a player is active is read when used).
struct Sight {
  SightStamp stamp;
  engine::Ref<BossModeController> controller;
  std::vector<engine::Ref<PlayerMovement>> players;
  engine::Ref<HandMoveController> hand;
};
Sight& Cached() {
  static Sight s;
  if (s.stamp.Renew()) {
    s.controller = {};
    s.players.clear();
    s.hand = {};
    // One walk, in the order of the engine's searches: the first controller and hand, active
    // or not, and every player.
    engine::ForEachLoadedObject(true, [&](engine::GameObject* go) {
      for (const auto& owned : go->components()) {
        engine::Component* c = owned.get();
        if (!s.controller)
          if (auto* m = engine::ComponentAs<BossModeController>(c)) s.controller = engine::Ref<BossModeController>(m);
        if (auto* p = engine::ComponentAs<PlayerMovement>(c)) s.players.emplace_back(p);
        if (!s.hand)
          if (auto* h = engine::ComponentAs<HandMoveController>(c)) s.hand = engine::Ref<HandMoveController>(h);
      }
      return true;
    });
  }
  return s;
}

// The fight is on: taps land (or wait out the fixture's cooldown).
bool TapsOpen(const TapState& taps) { return !taps.isBossDead; }

// The weapon fight's boss: turned round (its limbs are in the world) and within reach.
bool BossInReach(const BossModeController& controller, const PlayerMovement& player) {
  const BossComponent* boss = controller.Boss();
  const engine::GameObject* rig = boss ? boss->_ragdoll.get() : nullptr;
  if (!rig || !rig->activeInHierarchy()) return false;
  engine::Vec3 d = boss->transform()->position() - player.transform()->position();
  d.y = 0.0f;
  return glm::length(d) <= BOT_REACH;
}
}  // namespace

BossGesture BossGestureInSight() {
  if (!GameManager::CanPlay || GameManager::PlayerDead) return BossGesture::None;
  Sight& sight = Cached();
  const BossModeController* controller = sight.controller.get();
  const PlayerMovement* player = FirstActive(sight.players);
  if (!controller || !player || controller->isBossWin() || !player->isAtBoss()) return BossGesture::None;
  switch (controller->Mode()) {
    case BossMode::Scanner:
      if (const BossScanner* s = controller->Scanner(); s && TapsOpen(s->taps())) return BossGesture::Tap;
      return BossGesture::None;
    case BossMode::Press:
      if (const BossPress* p = controller->Press(); p && TapsOpen(p->taps())) return BossGesture::Tap;
      return BossGesture::None;
    case BossMode::Hand: {
      const HandMoveController* hand = sight.hand.get();
      if (hand && hand->gameObject()->activeInHierarchy() && !hand->isSlap() && !hand->isBossDead()) return BossGesture::Swipe;
      return BossGesture::None;
    }
    case BossMode::Weapon: return BossInReach(*controller, *player) ? BossGesture::Swing : BossGesture::None;
    default: return BossGesture::None;
  }
}

}  // namespace game
