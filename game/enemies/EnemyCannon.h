#pragma once
// The cannon a dwarf rides in: once its pack is up it turns after the player, and when the
// player comes within shotDistance it fires the dwarf (the dwarf leaves the barrel with the
// muzzle flash, SHOT_SECONDS after the cannon decided to fire).

#include "engine/core/Component.h"
#include "engine/core/Transform.h"
#include "game/core/Countdown.h"

namespace engine {
class Animator;
class ParticleSystem;
}  // namespace engine

namespace game {

class EnemyDwarf;
class PlayerComponent;

class EnemyCannon : public engine::Component {
  PLIMSETT_COMPONENT(EnemyCannon)

 public:
  static constexpr float SHOT_SECONDS = 0.6f;  // scaled, from the decision to the shot

  float shotDistance = 8.0f;  // metres
  engine::Ref<engine::Animator> animDwarf;
  engine::Ref<engine::Animator> animCannon;
  engine::Ref<engine::ParticleSystem> ps;  // muzzle flash

  void Activate();
  bool isActive() const { return _isActive; }
  bool hasFired() const { return _fired; }
  EnemyDwarf* dwarf() const { return _enemyDwarf.get(); }

  void Awake() override;
  void Update() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  void Shoot();

  bool _isActive = false;
  bool _fired = false;
  engine::Ref<engine::Transform> _player;
  engine::Ref<PlayerComponent> _playerComponent;
  engine::Ref<EnemyDwarf> _enemyDwarf;
  Countdown _shotTimer;  // scaled
};

}  // namespace game
