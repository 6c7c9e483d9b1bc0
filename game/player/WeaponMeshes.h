#pragma once
// Meshes of a weapon from its procedural shape: grip at the origin, the weapon along +z.

#include <memory>

#include "game/player/WeaponShape.h"

namespace engine {
class Mesh;
}

namespace game {

// The whole weapon as one rigid mesh.
std::shared_ptr<engine::Mesh> BuildWeaponMesh(const WeaponShape& shape);
// One piece of a floppy weapon: piece 0 holds the handle; each piece starts at its own origin
// and is SegmentLength(shape) long.
std::shared_ptr<engine::Mesh> BuildWeaponSegmentMesh(const WeaponShape& shape, int index);
float SegmentLength(const WeaponShape& shape);

}  // namespace game
