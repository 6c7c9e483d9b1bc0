/*
 * Turns the boss fight's events into animator triggers and blend values. The public methods fetch
 * parameter ids from one shared table and pass them, with their names, to the inherited setters.
 */
#include "game/boss/BossAnimation.h"

#include "engine/animation/Animator.h"
#include "engine/data/ComponentRegistry.h"

namespace game {

namespace {
// Parameter ids, hashed once for the class.
struct Ids {
  int hit, blendX, blendY, scannerBegin, scannerHit3, press1, press2, press3, idleHand, hitWeapon, scannerHitWeapon;
};
// Filled on the first call and shared by all bosses. The values are matched to the fields of Ids
// by position, so both lists must keep the same order.
const Ids& BossIds() {
  using B = BossAnimation;
  using engine::Animator;
  static const Ids ids{Animator::StringToHash(B::HIT),
                       Animator::StringToHash(B::BLEND_X),
                       Animator::StringToHash(B::BLEND_Y),
                       Animator::StringToHash(B::BOSS_SCANNER_BEGIN),
                       Animator::StringToHash(B::BOSS_SCANNER_HIT3),
                       Animator::StringToHash(B::BOSS_PRESS1),
                       Animator::StringToHash(B::BOSS_PRESS2),
                       Animator::StringToHash(B::BOSS_PRESS3),
                       Animator::StringToHash(B::BOSS_IDLE_HAND),
                       Animator::StringToHash(B::BOSS_HIT_WEAPON),
                       Animator::StringToHash(B::BOSS_SCANNER_HIT_WEAPON)};
  return ids;
}
}  // namespace

// A blow along (1, 0.5) gives a blend of (-1, -0.5); z is not used.
void BossAnimation::PlayHit(const engine::Vec3& direction) {
  const Ids& ids = BossIds();
  _blendX = -direction.x;
  _blendY = -direction.y;
  TriggerById(ids.hit, HIT);
  SetFloatById(ids.blendX, _blendX);
  SetFloatById(ids.blendY, _blendY);
}

void BossAnimation::HitWeapon(BossMode controllerMode) {
  const Ids& ids = BossIds();
  if (controllerMode == BossMode::Scanner) {
    TriggerById(ids.scannerHitWeapon, BOSS_SCANNER_HIT_WEAPON);
  } else {
    TriggerById(ids.hitWeapon, BOSS_HIT_WEAPON);
  }
}

void BossAnimation::ScannerBegin() { TriggerById(BossIds().scannerBegin, BOSS_SCANNER_BEGIN); }
void BossAnimation::PressBegin() { TriggerById(BossIds().idleHand, BOSS_IDLE_HAND); }

// There is a single variant, so the result is 2 every time.
int BossAnimation::ScannerHit() {
  TriggerById(BossIds().scannerHit3, BOSS_SCANNER_HIT3);
  return 2;
}

// The thresholds belong to the higher pose: 0.2 plays the first, exactly 0.35 the second and
// exactly 0.7 the third.
void BossAnimation::SetPressAnimation(float bossHealth) {
  const Ids& ids = BossIds();
  if (bossHealth < PRESS2_FROM) {
    TriggerById(ids.press1, BOSS_PRESS1);
  } else if (bossHealth < PRESS3_FROM) {
    TriggerById(ids.press2, BOSS_PRESS2);
  } else {
    TriggerById(ids.press3, BOSS_PRESS3);
  }
}

void BossAnimation::SetScannerIdle() { SetIdleAnim(AnimationType::BossScannerIdle); }

PLIMSETT_REGISTER_COMPONENT(BossAnimation)

}  // namespace game
