// The boss branch of the weapon's touches (the rest is in WeaponDamage.cpp): the thrown weapon
// landing on the boss, and swings in the weapon fight.

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"
#include "game/boss/BossAnimation.h"
#include "game/boss/BossBody.h"
#include "game/boss/BossComponent.h"
#include "game/boss/BossModeController.h"
#include "game/core/GameManager.h"
#include "game/player/SwordMove.h"
#include "game/player/WeaponDamage.h"
#include "game/player/WeaponHitRules.h"

namespace game {

bool WeaponDamage::TouchBoss(engine::GameObject& other, engine::Collider* touched, const engine::Vec3& point) {
  BossComponent* boss = other.GetComponentInParent<BossComponent>(true);
  if (!boss) return false;
  SwordMove* sword = _swordMove.get();
  if (!sword) return false;
  if (sword->IsThrow()) {
    // Once it has landed the weapon is a thing on the floor: the boss's limbs falling on it
    // later must keep their colliders.
    if (sword->IsThrowDown()) return true;
    // The thrown weapon lands on the boss: it stops there and the boss turns to the player.
    if (touched) touched->SetEnabled(false);
    sword->StopThrow();
    boss->RotateToPlayer();
    return true;
  }
  // A boss touched while the weapon is locked counts as an ordinary thing.
  if (isLocked()) return false;
  const engine::Vec3 swing = sword->DeltaMouse();
  HitBoss(swing, glm::length(swing), point);
  return true;
}

void WeaponDamage::HitBoss(const engine::Vec3& swing, float strength, const engine::Vec3& point) {
  if (_isBossDead || !AcceptsBossHit(strength)) return;
  BossModeController* controller = _bossModeController.get();
  // A floppy weapon's pieces each touch the boss; once one of them has beaten it, the others
  // must not throw the beaten boss again.
  if (!controller || controller->isBossWin()) return;
  const engine::Vec3 direction = SwingDirection(swing);
  GameManager* gm = GameManager::Instance();
  if (controller->BossHit()) {
    _isBossDead = true;
    if (auto* body = controller->GetComponentInChildren<BossBody>(true)) body->KillBoss(direction, strength, false);
    if (gm) gm->PlayVibration(VibrationPlace::BossWeaponKill);
  } else {
    if (SwordMove* sword = _swordMove.get()) sword->hitLock().Engage(engine::Time::time());
    if (BossAnimation* anim = _bossAnimation.get()) anim->PlayHit(direction);
    if (gm) gm->PlayVibration(VibrationPlace::BossHitWeapon);
  }
  ++_hitsAccepted;
  PlayHitEffect(point);
}

}  // namespace game
