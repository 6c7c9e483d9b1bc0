#pragma once
// The short burst of a broken cup: the pieces fly apart (the object grows) while they
// shrink away, over BURST_SECONDS, shaped by the curve `anim1`; then the object goes.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "engine/fx/Gradient.h"

namespace game {

class CapCracked : public engine::Component {
  PLIMSETT_COMPONENT(CapCracked)

 public:
  static constexpr float BURST_SECONDS = 0.3f;  // scaled time
  static constexpr float SPREAD = 15.0f;        // the object's scale grows by this at the end

  engine::Curve anim1 = engine::Curve::Between(0.0f, 1.0f);  // over t in [0, 1]

  bool isBursting() const { return _t >= 0.0f && _t < 1.0f; }
  float progress() const { return _t; }

  void Start() override;
  void Update() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  void Apply(float c);

  std::vector<engine::Ref<engine::Transform>> pieses;
  float _t = -1.0f;  // -1 before the burst starts
};

}  // namespace game
