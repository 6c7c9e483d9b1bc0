#pragma once
// A swinging door: its leaf (child 0) opens away from whoever walks through, and closes
// behind them.

#include "engine/core/Component.h"

namespace engine {
class Collider;
}

namespace game {

class MetaDoor : public engine::Component {
  PLIMSETT_COMPONENT(MetaDoor)

 public:
  static constexpr float SWING_SECONDS = 0.5f;

  void VisitFields(engine::FieldVisitor& v) override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  engine::Transform* Leaf() const;

  float _openAngles = 120.0f;  // degrees
};

}  // namespace game
