#include "game/autoplay/EnemySight.h"

#include "engine/core/GameObject.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerComponent.h"
#include "game/enemies/EnemyBody.h"

namespace game {

bool EnemyInWeaponReach() {
  if (!GameManager::CanPlay || GameManager::PlayerDead) return false;
  PlayerComponent* player = engine::FindObjectOfType<PlayerComponent>();
  if (!player) return false;
  const engine::Vec3 from = player->transform()->position();
  engine::Vec3 forward = player->transform()->forward();
  forward.y = 0.0f;
  if (glm::dot(forward, forward) < 1e-8f) return false;
  forward = glm::normalize(forward);
  for (EnemyBody* body : engine::FindObjectsOfType<EnemyBody>()) {
    if (body->IsEnemyDead()) continue;
    engine::Vec3 d = body->transform()->position() - from;
    d.y = 0.0f;
    const float dist = glm::length(d);
    if (dist > BOT_REACH) continue;
    if (dist < 1e-3f || glm::dot(d / dist, forward) >= BOT_VIEW_COS) return true;
  }
  return false;
}

}  // namespace game
