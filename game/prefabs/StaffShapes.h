#pragma once
// Shapes of the office's loose and breakable objects, the things enemies throw, glass and
// the special enemies' gear. Meshes are built once and shared; prepared pieces of breakable
// things are listed with where they sit in the whole, so that the prefab lays them out where
// the mesh they replace was.

#include <memory>
#include <vector>

#include "engine/core/Math.h"

namespace engine {
class Mesh;
}

namespace game::staff {

// One prepared piece: its own mesh (centred on its origin) and its place in the whole object.
struct Piece {
  std::shared_ptr<engine::Mesh> mesh;
  engine::Vec3 position{0, 0, 0};
  float yawDegrees = 0.0f;
};

// Loose office objects (origin at the bottom, centre of the footprint) and their box sizes.
enum class Loose { Papers, Stapler, Mug, Binder, Box, Bin, Coins };
std::shared_ptr<engine::Mesh> LooseMesh(Loose kind);
engine::Vec3 LooseSize(Loose kind);  // metres
float LooseMass(Loose kind);         // kg

// Thrown at the player (origin at the centre): a crumpled sheet, a stapler, a mug, the
// ricochet thrower's ball; and the pieces a struck mug breaks into.
enum class Thrown { Paper, Stapler, Mug, Ball };
std::shared_ptr<engine::Mesh> ThrownMesh(Thrown kind);
float ThrownRadius(Thrown kind);  // metres, of its collider
const std::vector<Piece>& MugPieces();

// Objects that shatter (origin at the bottom) and their pieces.
enum class Shatter { Vase, Pot };
std::shared_ptr<engine::Mesh> ShatterMesh(Shatter kind);
const std::vector<Piece>& ShatterPieces(Shatter kind);
float ShatterRadius(Shatter kind);  // metres, of the capsule round it
float ShatterHeight(Shatter kind);

// Glass, in the pane's own plane (x across, y up, z through it), one metre wide: the pane,
// its frame (the top rail apart, which hides when the pane breaks), the jagged edge left in
// the frame, and the shards.
inline constexpr float PANE_HEIGHT = 2.6f;  // metres of glass above the floor
std::shared_ptr<engine::Mesh> PaneGlass();
std::shared_ptr<engine::Mesh> PaneFrame();
std::shared_ptr<engine::Mesh> PaneFrameTop();
std::shared_ptr<engine::Mesh> PaneMask();
const std::vector<Piece>& PaneShards();
// A glass floor pane, one metre square in its x y plane, its walking side towards -z.
std::shared_ptr<engine::Mesh> FloorGlass();
const std::vector<Piece>& FloorShards();

// The cannon (carriage and barrel, the barrel's mouth at BARREL_MOUTH) and the polisher.
inline constexpr engine::Vec3 BARREL_PIVOT{0.0f, 0.55f, 0.0f};
std::shared_ptr<engine::Mesh> CannonCarriage();
std::shared_ptr<engine::Mesh> CannonBarrel();  // about its pivot
std::shared_ptr<engine::Mesh> Polisher();

}  // namespace game::staff
