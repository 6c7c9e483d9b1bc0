#pragma once
// Building blocks of the office prefabs. The look (render) and the solid (physics and
// navigation) parts live in separate files: each only includes its own engine module.

#include "engine/core/Math.h"

namespace engine {
class GameObject;
class MeshRenderer;
}  // namespace engine

namespace game::office {

// A renderer showing the office mesh `mesh` ("office_desk") with the shared vertex-colour material.
engine::MeshRenderer* AddLook(engine::GameObject& go, const char* mesh, bool castShadows = true, bool lit = true);
// A static box that blocks bodies and is cut out of the navigation mesh, or, when
// `walkable`, is ground to walk on.
void AddSolid(engine::GameObject& go, const engine::Vec3& size, const engine::Vec3& center, bool walkable = false);
// Ground to walk on for the navigation mesh only (something else holds bodies up).
void AddWalkable(engine::GameObject& go, const engine::Vec3& size, const engine::Vec3& center);
// The infinite ground plane through the object's origin: holds every body up, anywhere.
void AddGround(engine::GameObject& go);
// A trigger box (no blocking).
void AddTrigger(engine::GameObject& go, const engine::Vec3& size, const engine::Vec3& center);

}  // namespace game::office
