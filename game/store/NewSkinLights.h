#pragma once
// The attention effect behind a new weapon: `lines` (rays) turn round without end while
// `shine` (a glow) pulses between its size and 1.2 times it. Disabling stops both where they
// are; enabling again starts a new pulse from there.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace game {

class NewSkinLights : public engine::Component {
  PLIMSETT_COMPONENT(NewSkinLights)

 public:
  static constexpr float PULSE_SCALE = 1.2f;

  void VisitFields(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void PulseUp();
  void PulseDown();

  engine::Ref<engine::Transform> shine;
  engine::Ref<engine::Transform> lines;
  float rotateTime = 5.0f;  // seconds of scaled time per turn
  float scaleTime = 1.0f;   // seconds of scaled time per pulse (up and down)
  engine::Tween _rotation;
  engine::Tween _scale;
};

}  // namespace game
