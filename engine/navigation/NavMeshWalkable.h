#pragma once
// Marks a box of the scene as ground that agents may walk on when the navigation mesh is
// baked: its upward faces (up to the bake's agentMaxSlope) become walkable, its sides block.
// The box is `size` around `center`, both in the object's local space, so the object's
// position, rotation and scale place it (a floor: size [20, 0.2, 20], center [0, -0.1, 0]).
// Only objects that are active (in their hierarchy) with the component enabled take part.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class NavMeshWalkable : public Component {
  PLIMSETT_COMPONENT(NavMeshWalkable)

 public:
  Vec3 size{1, 1, 1};    // metres, local space
  Vec3 center{0, 0, 0};  // metres, local space

  void VisitFields(FieldVisitor& v) override;
};

}  // namespace engine
