#pragma once
// Spins its object about its own x axis: the rollers of the press.

#include "engine/core/Component.h"

namespace game {

class RollRotator : public engine::Component {
  PLIMSETT_COMPONENT(RollRotator)

 public:
  float speed = 90.0f;  // degrees per second

  void Update() override;
  void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace game
