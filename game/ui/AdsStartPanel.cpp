/*
 * Puts a pause between the tap on the start button and the game-start event. The tap launches a
 * coroutine, which waits and then raises the event.
 */
#include "engine/data/ComponentRegistry.h"
#include "game/ui/AdsStartPanel.h"

#include "engine/data/RefField.h"
#include "engine/ui/Button.h"
#include "game/core/GameEvents.h"

namespace game {

void AdsStartPanel::VisitFields(engine::FieldVisitor& v) { v("startButton", _startButton); }

void AdsStartPanel::Start() {
  if (_startButton) _startHandle = _startButton->onClick.Subscribe([this] { OnStartBtnClick(); });
}

void AdsStartPanel::OnDestroy() {
  if (_startButton && _startHandle) _startButton->onClick.Unsubscribe(_startHandle);
}

// The task is given the panel's destroy token, which ties the wait to the panel's lifetime.
void AdsStartPanel::OnStartBtnClick() { engine::RunTask(StartAfterDelay(), engine::DestroyToken(*this)); }

engine::Task AdsStartPanel::StartAfterDelay() {
  co_await engine::Delay(START_DELAY);
  // Looked up after the wait, because the events object may have gone in the meantime.
  if (auto* events = GameEvents::Instance()) events->OnGameStart.Raise();
}

PLIMSETT_REGISTER_COMPONENT(AdsStartPanel)

}  // namespace game
