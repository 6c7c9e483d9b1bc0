#pragma once
// The drag hint: hides itself once the finger has moved more than 10 pixels from where it
// first touched. The first touch point is kept across releases.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class Tutorial : public engine::Component {
  PLIMSETT_COMPONENT(Tutorial)

 public:
  static constexpr float HIDE_DISTANCE = 10.0f;  // pixels
  engine::Vec3 pos{0, 0, 0};                     // screen position of the first press

  void Update() override;
};

}  // namespace game
