#pragma once
// The physics side of the weapon objects, kept apart from their look (the two engine modules'
// headers do not mix in one file).

#include "engine/core/Math.h"

namespace engine {
class GameObject;
}

namespace game::weapon_colliders {

// Sizes the box collider on `go`.
void SetBox(engine::GameObject& go, const engine::Vec3& size, const engine::Vec3& center);
// A kinematic body with a capsule along +z, for one piece of a floppy weapon.
void AddPiece(engine::GameObject& go);
void SetPiece(engine::GameObject& go, float radius, float length, bool enabled);

}  // namespace game::weapon_colliders
