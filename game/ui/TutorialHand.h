#pragma once
// The pointing hand of the movement tutorial: it starts large and shrinks onto the screen,
// over and over, while it is shown.

#include "engine/core/Component.h"
#include "engine/tween/TweenHandle.h"

namespace game {

class TutorialHand : public engine::Component {
  PLIMSETT_COMPONENT(TutorialHand)

 public:
  static constexpr float START_SCALE = 2.0f;
  static constexpr float DELAY = 1.0f;     // seconds before the first shrink
  static constexpr float DURATION = 1.0f;  // seconds per shrink

  void OnEnable() override;
  void OnDisable() override;

 private:
  engine::Tween _pulse;
};

}  // namespace game
