#pragma once
// Movement, weapon handling and hit physics of the player's character.

#include "engine/data/Asset.h"

namespace game {

class PlayerSettings : public engine::AssetBase {
  PLIMSETT_ASSET(PlayerSettings)

 public:
  float MoveSpeed() const { return _moveSpeed; }
  float MoveAcceleration() const { return _moveAcceleration; }
  float AngularSpeed() const { return _angularSpeed; }
  float StopDistance() const { return _stopDistance; }
  float RotationVelocity() const { return _rotationVelocity; }
  float MoveVelocity() const { return _moveVelocity; }
  float LerpSpeed() const { return _lerpSpeed; }
  float MovePositionMaxLenght() const { return _movePositionMaxLenght; }
  float MinDeltaY() const { return _minDeltaY; }
  float MaxDeltaY() const { return _maxDeltaY; }
  float MinDeltaX() const { return _minDeltaX; }
  float MaxDeltaX() const { return _maxDeltaX; }
  float EnemyMinMagnitude() const { return _enemyMinMagnitude; }
  float EnemyMaxMagnitude() const { return _enemyMaxMagnitude; }
  float EnemyDoubleHitMagnitude() const { return _enemyDoubleHitMagnitude; }
  float ConeHitMagnitude() const { return _coneHitMagnitude; }
  float EnemyHitYMaxValue() const { return _enemyHitYMaxValue; }
  float EnemyHitImpulse() const { return _enemyHitImpulse; }
  float BossHitImpulse() const { return _bossHitImpulse; }

  void VisitFields(engine::FieldVisitor& v) override;

 private:
  float _moveSpeed = 6.0f;           // navigation speed, units per second
  float _moveAcceleration = 120.0f;  // units per second squared
  float _angularSpeed = 8.0f;        // degrees per second
  float _stopDistance = 8.0f;        // units in front of an enemy
  float _rotationVelocity = 300.0f;  // degrees of weapon turn per screen width of drag
  float _moveVelocity = 4.0f;        // weapon displacement per screen width of drag
  float _lerpSpeed = 8.0f;           // per second
  float _movePositionMaxLenght = 0.5f;  // units from the rest position
  float _minDeltaY = -65.0f;         // degrees, fully raised weapon
  float _maxDeltaY = 15.0f;          // degrees, lowered weapon
  float _minDeltaX = -55.0f;         // degrees
  float _maxDeltaX = 55.0f;          // degrees
  float _enemyMinMagnitude = 100.0f;
  float _enemyMaxMagnitude = 300.0f;
  float _enemyDoubleHitMagnitude = 50.0f;
  float _coneHitMagnitude = 5.0f;
  float _enemyHitYMaxValue = 10.0f;
  float _enemyHitImpulse = 2.5f;
  float _bossHitImpulse = 3.5f;
};

}  // namespace game
