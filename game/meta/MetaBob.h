#pragma once
// Moves its object up and down (markers that must catch the eye: the tutorial's arrows,
// the reward chest's sign), and optionally spins it about y.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/tween/Tween.h"

namespace game {

class MetaBob : public engine::Component {
  PLIMSETT_COMPONENT(MetaBob)

 public:
  void VisitFields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  float _height = 0.25f;        // metres up from the rest position
  float _period = 0.8f;         // seconds up and down again
  float _spin = 0.0f;           // degrees per second about y
  engine::Vec3 _rest{0, 0, 0};  // local position as authored
  engine::Tween _bob, _turn;
};

}  // namespace game
