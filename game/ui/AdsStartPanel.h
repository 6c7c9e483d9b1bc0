#pragma once
// The start screen shown after an advertisement: play starts 0.2 seconds after the tap.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/events/Event.h"
#include "engine/tasks/Task.h"

namespace engine::ui {
class Button;
}

namespace game {

class AdsStartPanel : public engine::Component {
  PLIMSETT_COMPONENT(AdsStartPanel)

 public:
  static constexpr float START_DELAY = 0.2f;  // seconds, scaled time

  void OnStartBtnClick();
  void VisitFields(engine::FieldVisitor& v) override;
  void Start() override;
  void OnDestroy() override;

 private:
  engine::Task StartAfterDelay();
  engine::Ref<engine::ui::Button> _startButton;
  engine::EventHandle _startHandle;
};

}  // namespace game
