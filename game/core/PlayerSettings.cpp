/*
 * Binds the movement, weapon and hit values of the settings asset to their names in the data.
 */
#include "game/core/PlayerSettings.h"

namespace game {

void PlayerSettings::VisitFields(engine::FieldVisitor& v) {
  v("moveSpeed", _moveSpeed);
  v("moveAcceleration", _moveAcceleration);
  v("angularSpeed", _angularSpeed);
  v("stopDistance", _stopDistance);
  v("rotationVelocity", _rotationVelocity);
  v("moveVelocity", _moveVelocity);
  v("lerpSpeed", _lerpSpeed);
  // The spelling is part of the field's name in the data: changing it here alone would break the
  // match with assets that use it.
  v("movePositionMaxLenght", _movePositionMaxLenght);
  v("minDeltaY", _minDeltaY);
  v("maxDeltaY", _maxDeltaY);
  v("minDeltaX", _minDeltaX);
  v("maxDeltaX", _maxDeltaX);
  v("enemyMinMagnitude", _enemyMinMagnitude);
  v("enemyMaxMagnitude", _enemyMaxMagnitude);
  v("enemyDoubleHitMagnitude", _enemyDoubleHitMagnitude);
  v("coneHitMagnitude", _coneHitMagnitude);
  v("enemyHitYMaxValue", _enemyHitYMaxValue);
  v("enemyHitImpulse", _enemyHitImpulse);
  v("bossHitImpulse", _bossHitImpulse);
}

PLIMSETT_REGISTER_ASSET(PlayerSettings)

}  // namespace game
