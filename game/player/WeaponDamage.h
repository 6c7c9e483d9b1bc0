#pragma once
// On the weapon's collider: turns touches into game hits. A touch counts on an enemy when the
// swing is strong enough and the weapon is not locked by its previous hit. The weapon's
// colliders are triggers: limbs of a living enemy follow their animation kinematically, and
// only a trigger meets them.

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace game {

class BossAnimation;
class BossModeController;
class SwordMove;
class EnemyPart;

class WeaponDamage : public engine::Component {
  PLIMSETT_COMPONENT(WeaponDamage)

 public:
  engine::Ref<engine::Transform> playerMainTrans;  // the player's main transform
  engine::Ref<engine::GameObject> hitFX;           // template of the hit effect
  engine::Ref<engine::GameObject> hitFlyFX;        // template of the burst on a struck thrown object
  static constexpr float HIT_FLY_FX_SECONDS = 1.0f;  // a burst's copy lives this long

  const engine::Vec3& tipVelocity() const { return _velBit; }  // units per second
  bool isLocked() const;
  int hitsAccepted() const { return _hitsAccepted; }
  // A touch of `other` at `point` (world); what it does depends on what `other` is.
  void Touch(engine::GameObject& other, const engine::Vec3& point);
  // The boss branch of a touch of the collider `touched` of `other`: the thrown weapon
  // landing on the boss, or a swing hitting it. False when the touch is left to Touch.
  bool TouchBoss(engine::GameObject& other, engine::Collider* touched, const engine::Vec3& point);

  void Start() override;
  void Update() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerStay(engine::Collider& other) override;
  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  SwordMove* swordMove() const { return _swordMove.get(); }
  void PlayHitEffect(const engine::Vec3& point);

 private:
  void HitBoss(const engine::Vec3& swing, float strength, const engine::Vec3& point);

  // The steps of a touch, in order, after the boss's (TouchBoss). A flying dwarf: true when
  // the touch is dealt with.
  bool TouchDwarf(EnemyPart& part, engine::GameObject& other, float strength, const engine::Vec3& point);
  // An enemy's body part: false when the touch ends here (a knocked-out body, a weak swing).
  bool TouchEnemy(EnemyPart& part, const engine::Vec3& swing, float strength, const engine::Vec3& point);
  void TouchOfficeObjects(engine::GameObject& other, const engine::Vec3& swing, float strength);
  void TouchThrownObject(engine::GameObject& other);

  engine::Ref<BossModeController> _bossModeController;
  engine::Ref<BossAnimation> _bossAnimation;
  bool _isBossDead = false;
  engine::Ref<SwordMove> _swordMove;
  engine::Ref<engine::GameObject> _fx;
  engine::Vec3 _posOld{0, 0, 0};
  engine::Vec3 _velBit{0, 0, 0};
  int _hitsAccepted = 0;
};

}  // namespace game
