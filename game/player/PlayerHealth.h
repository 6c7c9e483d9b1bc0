#pragma once
// Hits by thrown objects the character can take before it is knocked out.

#include "engine/core/Component.h"

namespace game {

class PlayerHealth : public engine::Component {
  PLIMSETT_COMPONENT(PlayerHealth)

 public:
  float _baseHealthValue = 3.0f;

  void GetDamageFromThrowBall();
  void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace game
