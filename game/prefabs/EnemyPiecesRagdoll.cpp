/*
 * Turns an animated enemy body into a physical puppet under the enemy's root, then marks its limbs
 * and links the ragdoll back to the EnemyBody.
 */
#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/PuppetMaster.h"
#include "engine/ragdoll/RagdollBuilder.h"
#include "game/enemies/EnemyBody.h"
#include "game/enemies/EnemyPart.h"
#include "game/prefabs/EnemyPieces.h"

namespace game::enemy_pieces {

engine::GameObject* BuildRagdoll(engine::GameObject& root, engine::GameObject& body) {
  engine::RagdollSettings settings;
  settings.totalMass = 70.0f;
  // Neighbouring limbs overlap at the joints and would otherwise push each other apart.
  settings.internalCollisions = false;
  settings.continuousCollision = true;  // knocked-out enemies are thrown hard at the walls
  engine::PuppetMaster* puppet = engine::RagdollBuilder::BuildHumanoid(*body.transform(), settings, root.transform());
  if (!puppet) return nullptr;
  engine::GameObject* ragdoll = puppet->gameObject();
  ragdoll->SetName("Ragdoll");
  // Weapon contacts reach the enemy through its limbs.
  for (const engine::Muscle& m : puppet->muscles())
    if (engine::Rigidbody* limb = m.rigidbody.get()) limb->gameObject()->AddComponent<EnemyPart>();
  // Looked up once, here, so `body` must already have its EnemyBody when this is called.
  ragdoll->AddComponent<PuppetParent>()->enemyBody = body.GetComponent<EnemyBody>();
  return ragdoll;
}

}  // namespace game::enemy_pieces
