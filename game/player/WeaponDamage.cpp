#include "game/player/WeaponDamage.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/RefField.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/time/Time.h"
#include "game/boss/BossAnimation.h"
#include "game/boss/BossComponent.h"
#include "game/boss/BossModeController.h"
#include "game/enemies/EnemyBody.h"
#include "game/enemies/EnemyDwarf.h"
#include "game/enemies/EnemyPart.h"
#include "game/enemies/ThrowBall.h"
#include "game/hazards/ExplosedStaff.h"
#include "game/hazards/StaffFlying.h"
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
  _bossModeController = engine::FindObjectOfType<BossModeController>(true);
  if (BossModeController* controller = _bossModeController.get())
    if (BossComponent* boss = controller->Boss()) _bossAnimation = boss->GetComponentInChildren<BossAnimation>(true);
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
  if (TouchBoss(*other, collision.collider(), point)) return;
  Touch(*other, point);
}

void WeaponDamage::OnTriggerEnter(engine::Collider& other) {
  // A trigger reports no contact point: the hit shows where the limb's box meets the weapon.
  const engine::Bounds b = other.bounds();
  const engine::Vec3 tip = transform()->TransformPoint(engine::VEC3_FORWARD * 0.8f);
  const engine::Vec3 point = glm::clamp(tip, b.min(), b.max());
  if (TouchBoss(*other.gameObject(), &other, point)) return;
  Touch(*other.gameObject(), point);
}

// The weapon is a trigger: an enemy pressed up against the player stands inside the blade's
// whole arc, the swinging weapon never leaves its limbs, and without this no fresh touch would
// come while it punched unanswered. Inside an enemy every step of a strong swing counts as a
// touch; the hit lock (in Touch) keeps it to one hit per lock, so it strikes again once the
// lock is over. Only enemies: a thrown object or an office object would be struck every frame.
void WeaponDamage::OnTriggerStay(engine::Collider& other) {
  if (!other.gameObject()->GetComponentInParent<EnemyPart>(true)) return;
  OnTriggerEnter(other);
}

void WeaponDamage::Touch(engine::GameObject& other, const engine::Vec3& point) {
  SwordMove* sword = _swordMove.get();
  if (!sword) return;
  const engine::Vec3 swing = sword->DeltaMouse();
  const float strength = glm::length(swing);

  EnemyPart* part = other.GetComponentInParent<EnemyPart>(true);
  if (part && TouchDwarf(*part, other, strength, point)) return;
  if (part && !isLocked() && !TouchEnemy(*part, swing, strength, point)) return;
  TouchOfficeObjects(other, swing, strength);
  TouchThrownObject(other);
}

bool WeaponDamage::TouchDwarf(EnemyPart& part, engine::GameObject& other, float strength, const engine::Vec3& point) {
  EnemyDwarf* dwarf = other.GetComponentInParent<EnemyDwarf>(true);
  if (!dwarf) return false;
  EnemyBody* body = part.GetEnemyBody();
  if (!body || body->IsEnemyDead()) return true;
  // A weaker touch is an ordinary enemy hit (below).
  if (!AcceptsDwarfKill(strength)) return false;
  const engine::Transform* player = playerMainTrans.get();
  body->HitEnemy(-(player ? player->up() : engine::VEC3_UP), DWARF_HIT_STRENGTH);
  ++_hitsAccepted;
  PlayHitEffect(point);
  dwarf->OnHit();
  return true;
}

bool WeaponDamage::TouchEnemy(EnemyPart& part, const engine::Vec3& swing, float strength, const engine::Vec3& point) {
  EnemyBody* body = part.GetEnemyBody();
  if (!body || body->IsEnemyDead()) return false;
  if (!AcceptsEnemyHit(strength)) return false;
  const engine::Vec3 direction = SwingDirection(swing);
  if (part.HitEnemy()) {
    body->HitEnemyNotFatal(direction);
  } else {
    body->HitEnemy(direction, strength);
  }
  ++_hitsAccepted;
  if (SwordMove* sword = _swordMove.get()) sword->hitLock().Engage(engine::Time::time());
  PlayHitEffect(point);
  return true;
}

void WeaponDamage::TouchOfficeObjects(engine::GameObject& other, const engine::Vec3& swing, float strength) {
  // No strength threshold and no lock: the cooldown is the object's own.
  if (auto* staff = other.GetComponent<StaffFlying>())
    staff->HitStaff(transform()->position(), SwingDirection(swing), playerMainTrans.get(), strength);
  if (auto* explosed = other.GetComponent<ExplosedStaff>()) explosed->PlayExplode();
}

void WeaponDamage::TouchThrownObject(engine::GameObject& other) {
  ThrowBall* ball = other.GetComponentInParent<ThrowBall>(true);
  if (!ball) return;
  const engine::Vec3 from = transform()->position();
  if (engine::GameObject* tmpl = hitFlyFX.get()) {
    engine::GameObject* fx = engine::Instantiate(*tmpl, from + (ball->transform()->position() - from) * (2.0f / 3.0f),
                                                 engine::Quat(1, 0, 0, 0));
    fx->SetActive(true);
    engine::Destroy(fx, HIT_FLY_FX_SECONDS);
  }
  const engine::Transform* player = playerMainTrans.get();
  const engine::Vec3 forward = player ? player->forward() : transform()->forward();
  ball->Cracked(forward * 5.0f + _velBit * 10.0f);
}

void WeaponDamage::PlayHitEffect(const engine::Vec3& point) {
  if (engine::GameObject* fx = _fx.get()) PlayHitEffectAt(*fx, point);
}

void WeaponDamage::VisitFields(engine::FieldVisitor& v) {
  v("playerMainTrans", playerMainTrans);
  v("hitFX", hitFX);
  v("hitFlyFX", hitFlyFX);
}

PLIMSETT_REGISTER_COMPONENT(WeaponDamage)

}  // namespace game
