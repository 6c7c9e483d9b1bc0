#pragma once
// The gear button: asks the settings menu's animation to change between open and closed.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/events/Event.h"

namespace engine {
class Animator;
}

namespace game {

class SettingsButton : public engine::Component {
  PLIMSETT_COMPONENT(SettingsButton)

 public:
  void OnClick();

  void VisitFields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::Ref<engine::Animator> _animationController;
  engine::EventHandle _clickHandle;
};

}  // namespace game
