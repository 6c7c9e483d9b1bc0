#pragma once
// On a button: retries the level.

#include "engine/core/Component.h"
#include "engine/events/Event.h"

namespace game {

class RestartLevel : public engine::Component {
  PLIMSETT_COMPONENT(RestartLevel)

 public:
  void OnClick();
  void Awake() override;
  void OnEnable() override { _clicked = false; }
  void OnDestroy() override;

 private:
  engine::EventHandle _handle;
  bool _clicked = false;  // one press per showing: a double tap must not skip a level
};

}  // namespace game
