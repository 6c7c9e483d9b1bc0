#pragma once
// Building blocks of the office enemy prefab, split by engine module (look, physics and
// navigation) so that each file includes only what it needs.

#include "engine/animation/HumanoidLayout.h"

namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine

namespace game::enemy_pieces {

inline constexpr float WALK_SPEED = 2.6f;          // metres per second
inline constexpr float BODY_MASS = 25.0f;          // kg: a knock-back of 50 N·s slides it at 2 m/s
inline constexpr float BODY_RADIUS = 0.28f;        // metres
inline constexpr float STOP_SHORT = 0.9f;          // metres before the player the agent stops
inline constexpr float WAKE_ZONE_SIZE = 7.0f;      // metres across, around the enemy
inline constexpr float HIT_ZONE_RADIUS = 0.9f;     // metres: the weapon entering this wakes the ragdoll

enum class Armour { SimpleHelmet, SportHelmet, HandWeapon };

// Look.
engine::MeshRenderer* AddBoneLook(engine::GameObject& bone);
void AddArmourLook(engine::GameObject& piece, Armour kind);
// Physics and navigation.
void AddWalker(engine::GameObject& move);
void AddBodySolid(engine::GameObject& body);
void AddArmour(engine::GameObject& piece, Armour kind);  // look, body and collider
void AddHitZone(engine::GameObject& zone);
void AddWakeZone(engine::GameObject& zone);
// The whole office enemy on `root` (the "OfficeEnemy" prefab); the special enemies add to it.
void BuildOfficeEnemy(engine::GameObject& root);
// The ragdoll of the animated `body` (a puppet under `root`) with an EnemyPart on every limb;
// null when the skeleton is incomplete.
engine::GameObject* BuildRagdoll(engine::GameObject& root, engine::GameObject& body);

}  // namespace game::enemy_pieces
