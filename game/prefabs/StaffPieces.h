#pragma once
// Shared building blocks of the prefabs of office objects, glass and the special enemies:
// looks with the office's materials, and the short particle bursts they play.

#include <memory>

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class Mesh;
class MeshRenderer;
class ParticleSystem;
}  // namespace engine

namespace game::staff {

// A renderer of `mesh` with the office's vertex-colour material, or with the glass material.
engine::MeshRenderer* AddStaffLook(engine::GameObject& go, const std::shared_ptr<engine::Mesh>& mesh);
engine::MeshRenderer* AddGlassLook(engine::GameObject& go, const std::shared_ptr<engine::Mesh>& mesh);
// A one-shot burst that plays only when told to: glints of breaking glass, a muzzle's flash
// and smoke, the puff of a struck thrown object.
enum class Burst { Glass, Muzzle, Struck };
engine::ParticleSystem* AddBurst(engine::GameObject& go, Burst kind);

}  // namespace game::staff
