#include "engine/data/ComponentRegistry.h"
#include "game/ui/StartPanel.h"

#include "engine/core/GameObject.h"
#include "engine/data/RefField.h"
#include "engine/tasks/Task.h"
#include "engine/ui/Button.h"
#include "game/core/GameEvents.h"
#include "engine/core/SceneManager.h"
#include "game/core/GameManager.h"
#include "game/core/LevelScenes.h"
#include "game/core/Saves.h"
#include "game/ui/MoveTutorial.h"

namespace game {

void StartPanel::VisitFields(engine::FieldVisitor& v) {
  v("startButton", _startButton);
  v("openMetaButton", _openMetaButton);
}

void StartPanel::Awake() { _moveTutorial = GetComponentInChildren<MoveTutorial>(true); }

void StartPanel::Start() {
  if (_startButton) _startHandle = _startButton->onClick.Subscribe([this] { OnStartBtnClick(); });
  if (_openMetaButton) _metaHandle = _openMetaButton->onClick.Subscribe([this] { OpenMeta(); });
}

void StartPanel::Update() { UpdateStartButton(); }

void StartPanel::UpdateStartButton() {
  if (_startButton) _startButton->SetInteractable(LevelToStart());
}

bool StartPanel::LevelToStart() {
  // The panel is on screen from the first frame, while the services come up; until the
  // start-up scene hands over to the first level there is nothing to start.
  return engine::SceneManager::Get().activeSceneBuildIndex() != STARTUP_SCENE_INDEX;
}

void StartPanel::OnDestroy() {
  if (_startButton && _startHandle) _startButton->onClick.Unsubscribe(_startHandle);
  if (_openMetaButton && _metaHandle) _openMetaButton->onClick.Unsubscribe(_metaHandle);
}

void StartPanel::OnEnable() {
  UpdateStartButton();
  if (_moveTutorial) _moveTutorial->gameObject()->SetActive(true);
  if (_openMetaButton) {
    const int metaStart = Saves::MetaStartLevel().Value();
    const bool offered =
        metaStart != 0 && metaStart <= Saves::LevelComplete().Value() && Saves::MetaTutorial().Value() == 1;
    _openMetaButton->gameObject()->SetActive(offered);
  }
}

void StartPanel::OnStartBtnClick() {
  // The panel stays clickable while it fades out: a second tap must not start the level twice.
  if (GameManager::CanPlay || !LevelToStart()) return;
  if (auto* events = GameEvents::Instance()) events->OnGameStart.Raise();
}

void StartPanel::OpenMeta() {
  if (auto* manager = GameManager::Instance()) engine::RunTask(manager->LoadMetaScene(), engine::DestroyToken(*manager));
}

PLIMSETT_REGISTER_COMPONENT(StartPanel)

}  // namespace game
