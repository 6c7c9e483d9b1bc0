#pragma once
// Building blocks of the boss and its room, split like the enemy's: the look (meshes and
// materials) apart from the physics and navigation parts.

#include <memory>
#include <string>

#include "engine/animation/HumanoidLayout.h"
#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Mesh;
class MeshRenderer;
class ParticleSystem;
class Transform;
}  // namespace engine

namespace game {
class BossView;
}

namespace game::boss_pieces {

inline constexpr float BOSS_CAPSULE_RADIUS = 0.42f;  // metres
inline constexpr float BOSS_CAPSULE_HEIGHT = 2.3f;   // taller than the boss: the thrown weapon ends its flight 2 m up

// ---- look -----------------------------------------------------------------------------
// The boss's mesh on one bone of its skeleton.
std::shared_ptr<engine::Mesh> BossBoneMesh(int bone);
// On the head bone: the face (one material for every face of `view`, whose faces and damage
// stages this fills).
void AddFace(engine::GameObject& head, BossView& view);
void AddDamageStages(engine::GameObject& head, BossView& view);
// A renderer with the room's vertex-coloured look: `mesh` names a registered mesh.
engine::MeshRenderer* AddPropLook(engine::GameObject& go, const std::string& mesh, bool castShadows = true);
// The same without lighting (glowing parts).
engine::MeshRenderer* AddGlowLook(engine::GameObject& go, const std::string& mesh);
// A printed sheet showing the boss's face.
void AddPaperLook(engine::GameObject& go);
// Bursts: sparks of the scanner's lid, stars of a slap.
void AddSparks(engine::ParticleSystem& ps, const engine::Color& a, const engine::Color& b, int count);

// ---- physics --------------------------------------------------------------------------
void AddBossCapsule(engine::GameObject& go);
void AddBossBodySolid(engine::GameObject& body);
// The boss's ragdoll under `root`, built from the skeleton of `body`; its head is tagged
// "BossFace". Null when the skeleton is incomplete.
engine::GameObject* BuildBossRagdoll(engine::GameObject& root, engine::GameObject& body);
// A static box: blocks bodies, cut out of the navigation mesh.
void AddBlock(engine::GameObject& go, const engine::Vec3& size, const engine::Vec3& center);
// A box the collapsing boss lands on (off until then).
void AddLandingHull(engine::GameObject& go, const engine::Vec3& size, const engine::Vec3& center);
// The trigger volume of a door (the player's volume enters it).
void AddDoorVolume(engine::GameObject& go, const engine::Vec3& size, const engine::Vec3& center);

}  // namespace game::boss_pieces
