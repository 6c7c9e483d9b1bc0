/*
 * Runs a small state machine with SetState as its single gate: it records the new state and runs
 * that state's entry action. Start enters LockScreen, the button's call to OnLoadMetaScene leads
 * to OpenWorkPlace once the load has finished, OnBuyPlace leads to Exit, and OnExit leads to None,
 * which destroys the object. The arrow and the exit marker share the field _tutorialArrow, so one
 * has to be cleared before the other is spawned.
 */
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Fields.h"
#include "game/meta/MetaTutorial.h"

#include "engine/core/GameObject.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/data/RefField.h"
#include "engine/log/Log.h"
#include "game/core/GameManager.h"
#include "game/core/Saves.h"
#include "game/meta/MetaController.h"
#include "game/meta/MetaExit.h"
#include "game/meta/MetaPlace.h"

namespace game {

void MetaTutorial::VisitFields(engine::FieldVisitor& v) {
  v("lockScreen", _lockScreen);
  v("exit", _exit);
  v("arrow", _arrow);
  v("exitMarker", _exitMarker);
}

void MetaTutorial::Start() {
  // Counted as done from here on, whatever happens next.
  Saves::MetaTutorial().SetValue(1);
  SetState(States::LockScreen);
}

void MetaTutorial::SetState(States state) {
  if (state == _state) return;
  switch (state) {
    case States::None:
      _state = state;
      engine::Destroy(gameObject());
      break;
    case States::LockScreen:
      _state = state;
      LockScreen();
      break;
    case States::OpenWorkPlace:
      // Recorded before ShowArrow runs, because ShowArrow may itself call SetState(Exit);
      // assigning afterwards would put OpenWorkPlace back over Exit.
      _state = state;
      ShowArrow();
      break;
    case States::Exit:
      _state = state;
      ShowExit();
      break;
    default:
      engine::Log::Error("MetaTutorial: no state {}", static_cast<int>(state));
      break;
  }
}

void MetaTutorial::LockScreen() {
  if (_lockScreen) _lockScreen->SetActive(true);
}

void MetaTutorial::OnLoadMetaScene() {
  if (_loading) return;  // one entry per press
  engine::RunTask(LoadMetaScene(), engine::DestroyToken(*this));
}

engine::Task MetaTutorial::LoadMetaScene() {
  _loading = true;
  if (_lockScreen) _lockScreen->SetActive(false);
  if (auto* manager = GameManager::Instance()) co_await manager->LoadMetaScene();
  _loading = false;
  // Comes after the awaited load, since ShowArrow searches the loaded scene for its
  // MetaController; with no GameManager it follows at once.
  SetState(States::OpenWorkPlace);
}

void MetaTutorial::ShowArrow() {
  auto* controller = engine::FindObjectOfType<MetaController>();
  engine::Transform* point = controller ? controller->GetTutorialPoint() : nullptr;
  if (!point) {
    engine::Log::Warning("MetaTutorial: the office has no first place to point at");
    // The state stays OpenWorkPlace here and the exit's collider is left as it was.
    return;
  }
  // Bought already (a store from an earlier install): straight to the exit.
  if (auto* place = point->gameObject()->GetComponent<MetaPlace>(); place && place->state() == MetaPlace::State::Bought) {
    SetState(States::Exit);
    return;
  }
  if (auto* exit = engine::FindObjectOfType<MetaExit>()) exit->SwitchCollider(false);
  _tutorialArrow = engine::PrefabLibrary::Spawn(_arrow, point);
}

void MetaTutorial::OnBuyPlace() {
  if (_tutorialArrow) engine::Destroy(_tutorialArrow.get());
  // Cleared before the state changes, because ShowExit stores its marker in this same field.
  _tutorialArrow.Reset();
  SetState(States::Exit);
}

void MetaTutorial::ShowExit() {
  if (auto* exit = engine::FindObjectOfType<MetaExit>()) {
    exit->SwitchCollider(true);
    _tutorialArrow = engine::PrefabLibrary::Spawn(_exitMarker, exit->transform());
  }
  if (_exit) _exit->SetActive(true);
}

void MetaTutorial::OnExit() {
  if (_tutorialArrow) engine::Destroy(_tutorialArrow.get());
  _tutorialArrow.Reset();
  SetState(States::None);
}

PLIMSETT_REGISTER_COMPONENT(MetaTutorial)

}  // namespace game
