#include "game/autoplay/EnemySight.h"

#include <vector>

#include "engine/core/GameObject.h"
#include "game/autoplay/SightStamp.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerComponent.h"
#include "game/enemies/EnemyBody.h"
#include "game/enemies/EnemyDwarf.h"
#include "game/enemies/EnemyThrow.h"
#include "game/enemies/ThrowBall.h"

namespace game {

namespace {
// What a glance at a new level finds: the players and the enemies, active or not (whether
// each is active is read when used).
struct Sight {
  SightStamp stamp;
  std::vector<engine::Ref<PlayerComponent>> players;
  std::vector<engine::Ref<EnemyBody>> enemies;
  std::vector<engine::Ref<EnemyThrow>> throwers;
  std::vector<engine::Ref<EnemyDwarf>> dwarfs;
  // Each dwarf's body, found the first time the dwarf flies (a search of its whole rig).
  std::vector<engine::Ref<EnemyBody>> dwarfBodies;
};
Sight& Cached() {
  static Sight s;
  if (s.stamp.Renew()) {
    s.players.clear();
    s.enemies.clear();
    s.throwers.clear();
    s.dwarfs.clear();
    s.dwarfBodies.clear();
    // One walk over every object, in the order of the engine's searches.
    engine::ForEachLoadedObject(true, [&](engine::GameObject* go) {
      for (const auto& owned : go->components()) {
        engine::Component* c = owned.get();
        if (auto* p = engine::ComponentAs<PlayerComponent>(c)) s.players.emplace_back(p);
        if (auto* b = engine::ComponentAs<EnemyBody>(c)) s.enemies.emplace_back(b);
        if (auto* t = engine::ComponentAs<EnemyThrow>(c)) s.throwers.emplace_back(t);
        if (auto* d = engine::ComponentAs<EnemyDwarf>(c)) s.dwarfs.emplace_back(d);
      }
      return true;
    });
    s.dwarfBodies.resize(s.dwarfs.size());
  }
  return s;
}

bool Active(const engine::Component* c) { return c && c->gameObject()->activeInHierarchy(); }
}  // namespace

BotTarget WhatIsInReach() {
  if (!GameManager::CanPlay || GameManager::PlayerDead) return BotTarget::None;
  Sight& sight = Cached();
  PlayerComponent* player = FirstActive(sight.players);
  if (!player) return BotTarget::None;
  const engine::Vec3 from = player->transform()->position();
  engine::Vec3 forward = player->transform()->forward();
  forward.y = 0.0f;
  if (glm::dot(forward, forward) < 1e-8f) return BotTarget::None;
  forward = glm::normalize(forward);
  // Ahead of the player, within `reach` on the floor plane.
  auto ahead = [&](const engine::Vec3& at, float reach) {
    engine::Vec3 d = at - from;
    d.y = 0.0f;
    const float dist = glm::length(d);
    if (dist > reach) return false;
    return dist < 1e-3f || glm::dot(d / dist, forward) >= BOT_VIEW_COS;
  };
  // A ricochet ball on its way: struck back, it knocks its thrower out. The weapon goes up in
  // front to meet it.
  for (const auto& ref : sight.throwers) {
    const EnemyThrow* thrower = ref.get();
    const ThrowBall* ball = thrower && !thrower->isSimpleThrow() ? thrower->lastThrown() : nullptr;
    if (ball && ball->isFlying() && !ball->IsFlyBack()) return BotTarget::Ball;
  }
  // A dwarf out of its cannon is on its way: the weapon goes up in front at once.
  for (size_t i = 0; i < sight.dwarfs.size(); ++i) {
    const EnemyDwarf* dwarf = sight.dwarfs[i].get();
    if (!dwarf || !dwarf->hasLeft() || dwarf->hasLanded()) continue;
    // No component was added since the search (the sight's stamp), so the body found last time
    // is still the first below the dwarf while it is alive and below it.
    engine::Ref<EnemyBody>& known = sight.dwarfBodies[i];
    const EnemyBody* body = known.get();
    if (!body || !body->transform()->IsChildOf(*dwarf->transform())) {
      body = dwarf->GetComponentInChildren<EnemyBody>(true);
      known.Reset(const_cast<EnemyBody*>(body));
    }
    if (body && !body->IsEnemyDead()) return BotTarget::Dwarf;
  }
  for (const auto& ref : sight.enemies) {
    EnemyBody* body = ref.get();
    if (Active(body) && !body->IsEnemyDead() && ahead(body->transform()->position(), BOT_REACH)) return BotTarget::Enemy;
  }
  for (const auto& ref : sight.throwers) {
    const EnemyThrow* thrower = ref.get();
    const ThrowBall* ball = thrower ? thrower->lastThrown() : nullptr;
    if (ball && ball->isFlying() && !ball->IsFlyBack() && ahead(ball->transform()->position(), BOT_THROWN_REACH))
      return BotTarget::Enemy;
  }
  return BotTarget::None;
}

}  // namespace game
