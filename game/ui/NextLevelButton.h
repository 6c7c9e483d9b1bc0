#pragma once
// On a button: goes on to the next level.

#include "engine/core/Component.h"
#include "engine/events/Event.h"

namespace game {

class NextLevelButton : public engine::Component {
  PLIMSETT_COMPONENT(NextLevelButton)

 public:
  void OnNextLevelBtnClick();
  void Awake() override;
  void OnEnable() override { _clicked = false; }
  void OnDestroy() override;

 private:
  engine::EventHandle _handle;
  bool _clicked = false;  // one press per showing: a double tap must not skip a level
};

}  // namespace game
