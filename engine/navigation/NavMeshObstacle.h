#pragma once
// A static obstacle cut out of the navigation mesh when it is baked (a desk, a pillar, a
// plant). The box is `size` around `center` in the object's local space. Agents keep
// agentRadius away from its footprint, under it as well when it is lower than an agent is
// tall; the obstacle's top is never walkable. Moving it later changes nothing until the next
// bake.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {

class NavMeshObstacle : public Component {
  PLIMSETT_COMPONENT(NavMeshObstacle)

 public:
  Vec3 size{1, 1, 1};    // metres, local space
  Vec3 center{0, 0, 0};  // metres, local space

  void VisitFields(FieldVisitor& v) override;
};

}  // namespace engine
