#pragma once
// A weapon inside the boss room that only hurts the boss's face: a strong enough swing
// landing on a collider tagged "BossFace" is a boss hit, the killing one throws the boss.

#include "game/player/WeaponDamage.h"

namespace game {

class BossModeController;
class BossAnimation;

class BossWeaponDamage : public WeaponDamage {
  PLIMSETT_COMPONENT(BossWeaponDamage)

 public:
  static constexpr const char* BOSS_FACE_TAG = "BossFace";

  // A touch of `other` at `point` by this weapon.
  void TouchFace(engine::GameObject& other, const engine::Vec3& point);

  void Awake() override;
  void OnCollisionEnter(const engine::Collision& collision) override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Ref<BossModeController> _bossModeController;
  engine::Ref<BossAnimation> _bossAnimation;
};

}  // namespace game
