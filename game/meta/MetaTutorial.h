#pragma once
// The office's one-time introduction, an overlay the game manager puts over the start panel
// the first time the office is offered. It locks the screen with one button that enters the
// office; there an arrow points at the first place to buy and the exit stays closed until
// that place is bought; then a marker points at the exit. Leaving the office ends it. The
// overlay lives under the panel manager's canvas, which survives scene loads.

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tasks/Task.h"
#include "engine/data/FieldVisitor.h"
#include "game/core/IMetaTutorial.h"

namespace game {

class MetaTutorial : public engine::Component, public IMetaTutorial {
  PLIMSETT_COMPONENT(MetaTutorial)

 public:
  enum class States : int { None = 0, LockScreen = 1, OpenWorkPlace = 2, Exit = 3 };

  States State() const { return _state; }
  void SetState(States state);
  void ChangeState(States states) { SetState(states); }

  void OnLoadMetaScene();
  void OnBuyPlace();
  void OnExit() override;
  void LockScreen();
  void ShowArrow();
  void ShowExit();

  engine::GameObject* PlacedMarker() const { return _tutorialArrow.get(); }

  void VisitFields(engine::FieldVisitor& v) override;
  void Start() override;

 private:
  engine::Task LoadMetaScene();

  engine::Ref<engine::GameObject> _lockScreen;
  engine::Ref<engine::GameObject> _exit;       // the screen's hint to walk out
  std::string _arrow = "Meta/TutorialArrow";   // prefab placed on the first place
  std::string _exitMarker = "Meta/TutorialExitMarker";  // prefab placed on the building's exit
  engine::Ref<engine::GameObject> _tutorialArrow;
  States _state = States::None;
  bool _loading = false;
};

}  // namespace game

PLIMSETT_ENUM_NAMES(game::MetaTutorial::States, {game::MetaTutorial::States::None, "None"},
                    {game::MetaTutorial::States::LockScreen, "LockScreen"},
                    {game::MetaTutorial::States::OpenWorkPlace, "OpenWorkPlace"},
                    {game::MetaTutorial::States::Exit, "Exit"})
