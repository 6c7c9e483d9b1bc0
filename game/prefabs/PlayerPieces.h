#pragma once
// Building blocks of the player rig, split by engine module like the enemy's.

namespace engine {
class GameObject;
class Camera;
class TrailRenderer;
}  // namespace engine

namespace game::player_pieces {

inline constexpr float PLAYER_RADIUS = 0.35f;  // metres

// Navigation agent, kinematic body (frozen while walking) and trigger volume of the character.
void AddCharacterBody(engine::GameObject& root);
// The first-person camera.
engine::Camera* AddCamera(engine::GameObject& go);
// A kinematic body and box collider for the rigid weapon; its look comes from the weapon.
void AddHardWeaponBody(engine::GameObject& go);
void AddHardWeaponLook(engine::GameObject& go);
engine::TrailRenderer* AddTrail(engine::GameObject& go);
// A burst of sparks, played where the weapon lands a hit.
void AddHitSparks(engine::GameObject& go);
// The hidden double that falls when the player is knocked out, under `root`; returns the
// point on its head that the camera moves to.
engine::GameObject* BuildDouble(engine::GameObject& root);

}  // namespace game::player_pieces
