/*
 * Decides frame by frame whether a tap counts, with the state kept by the caller.
 */
#include "game/boss/BossTaps.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"

namespace game {

bool AcceptTap(TapState& state, bool tapped, float dt, float cooldown) {
  if (state.isBossDead) return false;
  bool accepted = false;
  if (tapped && state.isCanHit) {
    state.isCanHit = false;
    state.timer = 0.0f;
    accepted = true;
  }
  if (!state.isCanHit) {
    // The accepting frame's dt counts too: with cooldown 0.3 and dt 0.125 the third frame reopens
    // and the fourth may accept.
    state.timer += dt;
    if (state.timer > cooldown) state.isCanHit = true;
  }
  return accepted;
}

bool TapThisFrame() {
  return engine::Input::GetMouseButtonDown(0) && !engine::ui::EventSystem::pressStartedOnUI();
}

}  // namespace game
