/*
 * Adds the parts of the player's rig that navigation and physics work with: the character's agent,
 * body and volume, and the weapon's body and box. Both bodies are kinematic, so they go where
 * their transforms go and collisions do not push them.
 */
#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Rigidbody.h"
#include "game/prefabs/OfficeDimensions.h"
#include "game/prefabs/PlayerPieces.h"

namespace game::player_pieces {

void AddCharacterBody(engine::GameObject& root) {
  auto* agent = root.AddComponent<engine::NavMeshAgent>();
  agent->radius = PLAYER_RADIUS;
  agent->height = office::ENEMY_HEIGHT;
  agent->avoidance = false;  // enemies step around the player, not the other way round
  auto* body = root.AddComponent<engine::Rigidbody>();
  body->SetIsKinematic(true);
  body->SetUseGravity(false);
  body->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
  auto* volume = root.AddComponent<engine::CapsuleCollider>();
  // A trigger reports overlaps without blocking; it shares the agent's radius and height, so both
  // cover the same space.
  volume->SetIsTrigger(true);
  volume->SetRadius(PLAYER_RADIUS);
  volume->SetHeight(office::ENEMY_HEIGHT);
  volume->SetCenter({0, office::ENEMY_HEIGHT * 0.5f, 0});
}

void AddHardWeaponBody(engine::GameObject& go) {
  auto* body = go.AddComponent<engine::Rigidbody>();
  body->SetIsKinematic(true);
  body->SetUseGravity(false);
  go.AddComponent<engine::BoxCollider>();
}

}  // namespace game::player_pieces
