/*
 * Turns two key presses into the hub events that end a level. WinLevel and LoseLevel share
 * _levelEnded, so after either one both do nothing until OnGameStart clears it.
 */
#include "game/core/DebugLevelControls.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/input/Input.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"

namespace game {

void DebugLevelControls::OnEnable() {
  if (auto* events = GameEvents::Instance()) {
    events->OnGameStart.Subscribe(this, &DebugLevelControls::OnGameStart);
    _subscribed = true;
  }
}

void DebugLevelControls::OnDisable() {
  if (!_subscribed) return;
  if (auto* events = GameEvents::Instance()) events->OnGameStart.Unsubscribe(this, &DebugLevelControls::OnGameStart);
  _subscribed = false;
}

void DebugLevelControls::Update() {
  if (engine::Input::GetKeyDown(engine::KeyCode::F5)) WinLevel();
  if (engine::Input::GetKeyDown(engine::KeyCode::F6)) LoseLevel();
}

void DebugLevelControls::WinLevel() {
  auto* events = GameEvents::Instance();
  // CanPlay alone is not enough: it stays true for a while after a win, and _levelEnded stops a
  // second key press in that time.
  if (!events || !GameManager::CanPlay || _levelEnded) return;
  _levelEnded = true;
  events->OnWinFinish.Raise();
}

void DebugLevelControls::LoseLevel() {
  auto* events = GameEvents::Instance();
  if (!events || !GameManager::CanPlay || _levelEnded) return;
  _levelEnded = true;
  events->OnPlayerGetHit.Raise();
}

PLIMSETT_REGISTER_COMPONENT(DebugLevelControls)

}  // namespace game
