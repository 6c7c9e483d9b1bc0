#pragma once
// Pops `target` (this object when unset) into view each time this object is enabled: from
// `fromScale` times its size back to its size, overshooting a little.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace game {

class ScalePopIn : public engine::Component {
  PLIMSETT_COMPONENT(ScalePopIn)

 public:
  void VisitFields(engine::FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Ref<engine::Transform> target;
  float fromScale = 1.4f;
  float duration = 0.45f;  // seconds of scaled time
  engine::Tween _pop;
};

}  // namespace game
