#pragma once
// The boss's animator parameters: everything an office enemy has (idle poses and the rest),
// plus the hit reaction blended by the blow's direction and the poses of the scanner and the
// press fights.

#include "game/core/BossMode.h"
#include "game/enemies/EnemyAnimations.h"

namespace game {

class BossAnimation : public EnemyAnimations {
  PLIMSETT_COMPONENT(BossAnimation)

 public:
  static constexpr const char* HIT = "Hit";
  static constexpr const char* BLEND_X = "Blend_X";
  static constexpr const char* BLEND_Y = "Blend_Y";
  static constexpr const char* BOSS_SCANNER_BEGIN = "Xerox_Begin";
  static constexpr const char* BOSS_SCANNER_HIT3 = "Xerox_Hit3";
  static constexpr const char* BOSS_PRESS1 = "Press1";
  static constexpr const char* BOSS_PRESS2 = "Press2";
  static constexpr const char* BOSS_PRESS3 = "Press3";
  static constexpr const char* BOSS_IDLE_HAND = "Press_IdleHand";
  static constexpr const char* BOSS_HIT_WEAPON = "HitWeapon";
  static constexpr const char* BOSS_SCANNER_HIT_WEAPON = "Xerox_Hit_Weapon";
  // Damage at which the press poses change (accumulated damage, [0, 1]).
  static constexpr float PRESS2_FROM = 0.35f;
  static constexpr float PRESS3_FROM = 0.7f;

  // The head goes where the blow pushes it: the blend is minus the blow's direction.
  void PlayHit(const engine::Vec3& deltaMouseNormalized);
  void HitWeapon(BossMode controllerMode);
  void ScannerBegin();
  void PressBegin();
  // Returns the variant played.
  int ScannerHit();
  void SetPressAnimation(float bossHealth);
  void SetScannerIdle();

  float blendX() const { return _blendX; }
  float blendY() const { return _blendY; }

 private:
  float _blendX = 0.0f;
  float _blendY = 0.0f;
};

}  // namespace game
