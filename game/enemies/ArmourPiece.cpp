/*
 * Turns a worn piece into a loose one and pushes it away, with the strength taken from the player
 * settings, or the KnockoutSettings default without them.
 */
#include "game/enemies/ArmourPiece.h"

#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerSettings.h"
#include "game/enemies/KnockoutForces.h"

namespace game {

bool KnockOffArmour(engine::Rigidbody* body, engine::Transform* piece, const engine::Vec3& direction) {
  // Kinematic stands for "still worn", so a second hit adds no second impulse.
  if (!body || !body->isKinematic()) return false;
  body->SetIsKinematic(false);
  piece->SetParent(nullptr, true);
  KnockoutSettings k;
  if (GameManager* gm = GameManager::Instance(); gm && gm->PlayerSettings())
    k.coneHitMagnitude = gm->PlayerSettings()->ConeHitMagnitude();
  body->AddRelativeForce(ArmourImpulse(direction, k), engine::ForceMode::Impulse);
  return true;
}

}  // namespace game
