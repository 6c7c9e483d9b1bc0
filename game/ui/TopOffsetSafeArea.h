#pragma once
// Moves a top element down by the unsafe strip at the top of the screen (a notch), measured
// on a 1920-unit-high canvas.

#include "engine/core/Component.h"

namespace game {

class TopOffsetSafeArea : public engine::Component {
  PLIMSETT_COMPONENT(TopOffsetSafeArea)

 public:
  static constexpr float DEFAULT_SREEN_HEIGHT = 1920.0f;  // canvas units
  void Start() override;
};

}  // namespace game
