/*
 * Takes one point per thrown ball: from the default 3, two balls raise OnPlayerGetThrowBall, and
 * the third and any later one raise OnPlayerGetHit instead.
 */
#include "game/player/PlayerHealth.h"

#include "engine/data/ComponentRegistry.h"
#include "game/core/GameEvents.h"

namespace game {

void PlayerHealth::GetDamageFromThrowBall() {
  _baseHealthValue -= 1.0f;
  GameEvents* events = GameEvents::Instance();
  if (!events) return;
  if (_baseHealthValue <= 0.0f) {
    events->OnPlayerGetHit.Raise();
  } else {
    events->OnPlayerGetThrowBall.Raise();
  }
}

void PlayerHealth::VisitFields(engine::FieldVisitor& v) { v("_baseHealthValue", _baseHealthValue); }

PLIMSETT_REGISTER_COMPONENT(PlayerHealth)

}  // namespace game
