#pragma once
// Keeps its object turned towards a target every frame.

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace game {

class Aim : public engine::Component {
  PLIMSETT_COMPONENT(Aim)

 public:
  engine::Ref<engine::Transform> _target;

  void Update() override;
  void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace game
