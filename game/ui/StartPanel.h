#pragma once
// The start screen: the start button begins play, the meta button opens the office game once
// it is offered, and the movement tutorial shows each time the screen opens.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/events/Event.h"

namespace engine::ui {
class Button;
}

namespace game {

class MoveTutorial;

class StartPanel : public engine::Component {
  PLIMSETT_COMPONENT(StartPanel)

 public:
  void OnStartBtnClick();
  void OpenMeta();

  void VisitFields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

 private:
  static bool LevelToStart();
  void UpdateStartButton();

  engine::Ref<engine::ui::Button> _startButton;   // raises OnGameStart
  engine::Ref<engine::ui::Button> _openMetaButton;  // "openMetaButton"
  engine::Ref<MoveTutorial> _moveTutorial;
  engine::EventHandle _startHandle;
  engine::EventHandle _metaHandle;
};

}  // namespace game
