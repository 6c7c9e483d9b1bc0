#include "game/player/WeaponDamage.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/RefField.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/time/Time.h"
#include "game/enemies/EnemyBody.h"
#include "game/enemies/EnemyPart.h"
#include "game/player/HitEffect.h"
#include "game/player/SwordMove.h"
#include "game/player/WeaponHitRules.h"

namespace game {

void WeaponDamage::Start() {
  if (engine::GameObject* tmpl = hitFX.get()) {
    _fx = engine::Instantiate(*tmpl);
    _fx->SetActive(true);
  }
  _swordMove = gameObject()->GetComponentInParent<SwordMove>();
  _posOld = transform()->TransformPoint(engine::VEC3_FORWARD);
}

bool WeaponDamage::isLocked() const {
  SwordMove* sword = _swordMove.get();
  return sword && sword->hitLock().IsActive(engine::Time::time());
}

void WeaponDamage::Update() {
  const engine::Vec3 p = transform()->TransformPoint(engine::VEC3_FORWARD);
  const float dt = engine::Time::deltaTime();
  if (dt > 0.0f) _velBit = (p - _posOld) / dt;
  _posOld = p;
}

void WeaponDamage::OnCollisionEnter(const engine::Collision& collision) {
  engine::GameObject* other = collision.gameObject();
  if (!other) return;
  const engine::Vec3 point = collision.contacts().empty() ? other->transform()->position() : collision.contacts().front().point;
  Touch(*other, point);
}

void WeaponDamage::OnTriggerEnter(engine::Collider& other) {
  // A trigger reports no contact point: the hit shows where the limb's box meets the weapon.
  const engine::Bounds b = other.bounds();
  const engine::Vec3 tip = transform()->TransformPoint(engine::VEC3_FORWARD * 0.8f);
  Touch(*other.gameObject(), glm::clamp(tip, b.min(), b.max()));
}

void WeaponDamage::OnTriggerStay(engine::Collider& other) {
  // A weapon that stays inside an enemy (one pressed up against the player, inside the
  // blade's whole arc) strikes again once the hit lock is over: a fresh entry alone would
  // never come, and the enemy could punch unanswered.
  if (!isLocked()) OnTriggerEnter(other);
}

void WeaponDamage::Touch(engine::GameObject& other, const engine::Vec3& point) {
  SwordMove* sword = _swordMove.get();
  if (!sword) return;
  const engine::Vec3 swing = sword->DeltaMouse();
  const float strength = glm::length(swing);

  EnemyPart* part = other.GetComponentInParent<EnemyPart>(true);
  if (part && !isLocked()) {
    EnemyBody* body = part->GetEnemyBody();
    if (!body || body->IsEnemyDead()) return;
    if (!AcceptsEnemyHit(strength)) return;
    const engine::Vec3 direction = SwingDirection(swing);
    if (part->HitEnemy()) {
      body->HitEnemyNotFatal(direction);
    } else {
      body->HitEnemy(direction, strength);
    }
    ++_hitsAccepted;
    sword->hitLock().Engage(engine::Time::time());
    if (engine::GameObject* fx = _fx.get()) PlayHitEffectAt(*fx, point);
  }
}

void WeaponDamage::VisitFields(engine::FieldVisitor& v) {
  v("playerMainTrans", playerMainTrans);
  v("hitFX", hitFX);
}

PLIMSETT_REGISTER_COMPONENT(WeaponDamage)

}  // namespace game
