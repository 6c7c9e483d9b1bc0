/*
 * Turns a weapon's contact with the boss's face into a boss hit. Both physics callbacks work out a
 * touch point and pass it to TouchFace, which tests tag, lock and swing strength before
 * BossModeController counts the hit and tells whether it kills.
 */
#include "game/boss/BossWeaponDamage.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/time/Time.h"
#include "game/boss/BossAnimation.h"
#include "game/boss/BossBody.h"
#include "game/boss/BossFixtures.h"
#include "game/boss/BossModeController.h"
#include "game/player/SwordMove.h"
#include "game/player/WeaponHitRules.h"

namespace game {

void BossWeaponDamage::Awake() {
  _bossModeController = gameObject()->GetComponentInParent<BossModeController>(true);
  _bossAnimation = BossAnimationBelow(_bossModeController.get());
}

void BossWeaponDamage::OnCollisionEnter(const engine::Collision& collision) {
  engine::GameObject* other = collision.gameObject();
  if (!other) return;
  const engine::Vec3 point = collision.contacts().empty() ? other->transform()->position() : collision.contacts().front().point;
  TouchFace(*other, point);
}

void BossWeaponDamage::OnTriggerEnter(engine::Collider& other) {
  const engine::Bounds b = other.bounds();
  // A trigger reports no contact point, so one is estimated 0.8 ahead of the weapon and clamped
  // into the other's bounds: a tip at x = 2 against bounds ending at 1.5 gives 1.5.
  const engine::Vec3 tip = transform()->TransformPoint(engine::VEC3_FORWARD * 0.8f);
  TouchFace(*other.gameObject(), glm::clamp(tip, b.min(), b.max()));
}

void BossWeaponDamage::TouchFace(engine::GameObject& other, const engine::Vec3& point) {
  SwordMove* sword = swordMove();
  if (!sword || !other.CompareTag(BOSS_FACE_TAG) || isLocked()) return;
  const engine::Vec3 swing = sword->DeltaMouse();
  const float strength = glm::length(swing);
  if (!AcceptsBossHit(strength)) return;
  const engine::Vec3 direction = SwingDirection(swing);
  BossModeController* controller = _bossModeController.get();
  if (controller && controller->BossHit()) {
    if (auto* body = controller->GetComponentInChildren<BossBody>(true)) body->KillBoss(direction, strength, false);
  } else {
    // Engaged after a hit the boss survives, so that isLocked can turn away repeated touches of
    // the same swing.
    sword->hitLock().Engage(engine::Time::time());
    if (BossAnimation* anim = _bossAnimation.get()) anim->PlayHit(direction);
  }
  PlayHitEffect(point);
}

PLIMSETT_REGISTER_COMPONENT(BossWeaponDamage)

}  // namespace game
