// The weapon thrown at the boss when the character reaches the boss room (the drag control
// is in SwordMove.cpp): a short wind-up, a spinning hop onto the boss, and the drop.

#include "engine/core/GameObject.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Tween.h"
#include "game/boss/BossComponent.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerSettings.h"
#include "game/player/HardWeapon.h"
#include "game/player/PlayerMovement.h"
#include "game/player/RubberWeapon.h"
#include "game/player/SwordMove.h"
#include "game/player/WeaponHandler.h"

namespace game {

namespace {
constexpr float WIND_UP_SECONDS = 0.5f;
constexpr float RAISE_SECONDS = 0.25f;
constexpr float FLIGHT_SECONDS = 0.5f;
constexpr float FLIGHT_ABOVE_BOSS = 2.0f;  // metres over the boss's feet where the flight ends
constexpr float FLIGHT_HOP = 1.0f;         // metres
constexpr float FLIGHT_SPIN = 450.0f;      // degrees about the weapon's own x axis
// The push that sends the landed weapon off the boss: one physics step of this force.
const engine::Vec3 LANDING_PUSH{-25000.0f, 5000.0f, -5000.0f};  // newtons, world
// The dropped weapon's mass, chosen so that push sends it off at about 6 m/s.
constexpr float DROPPED_MASS = 80.0f;  // kg

// Turns a kinematic weapon part into a falling one that lands on the floor.
engine::Rigidbody* MakeFalling(engine::GameObject& part) {
  auto* body = part.GetComponent<engine::Rigidbody>();
  if (!body) body = part.AddComponent<engine::Rigidbody>();
  body->SetMass(DROPPED_MASS);
  body->SetIsKinematic(false);
  body->SetUseGravity(true);
  body->SetConstraints(engine::RigidbodyConstraints::None);
  // The swinging weapon's colliders are triggers; a dropped one must rest on the floor.
  for (engine::Collider* c : part.GetComponents<engine::Collider>()) c->SetIsTrigger(false);
  return body;
}
}  // namespace

void SwordMove::ThrowInBoss() {
  if (_isThrow) return;
  _isThrow = true;
  GameManager* gm = GameManager::Instance();
  const PlayerSettings* s = gm ? gm->PlayerSettings() : nullptr;
  const float raised = s ? s->MinDeltaY() : -65.0f;
  engine::Transform* weapon = transform();
  if (!_bossTransform)
    if (auto* found = engine::FindObjectOfType<BossComponent>(true)) _bossTransform = found->transform();
  engine::Transform* boss = _bossTransform.get();
  const engine::Vec3 target = (boss ? boss->position() : weapon->position() + weapon->forward() * 6.0f) +
                              engine::Vec3(0.0f, FLIGHT_ABOVE_BOSS, 0.0f);
  engine::Ref<SwordMove> self = this;
  _boss = engine::Sequence::Create();
  _boss.AppendInterval(WIND_UP_SECONDS)
      .Append(engine::DOLocalRotate(weapon, {raised, 0.0f, 0.0f}, RAISE_SECONDS))
      .Append(engine::DOJump(weapon, target, FLIGHT_HOP, 1, FLIGHT_SECONDS))
      .Join(engine::DORotateRelative(weapon, {FLIGHT_SPIN, 0.0f, 0.0f}, FLIGHT_SECONDS))
      .AppendCallback([self] {
        // A flight that ends without touching the boss (a boss without a standing collider)
        // still counts as landed: the character must not wait at the door for ever.
        SwordMove* sword = self.get();
        if (!sword || sword->_isThrowDown) return;
        sword->StopThrow();
        if (auto* target = engine::FindObjectOfType<BossComponent>(true)) target->RotateToPlayer();
      });
}

void SwordMove::StopThrow() {
  if (_isThrowDown) return;
  _isThrowDown = true;
  _boss.Kill();
  if (auto* movement = gameObject()->GetComponentInParent<PlayerMovement>()) movement->MoveToBoss();
  transform()->SetParent(nullptr, true);
  DropWeapon();
  if (engine::GameObject* trail = _trail.get()) trail->SetActive(false);
  if (GameManager* gm = GameManager::Instance()) gm->PlayVibration(VibrationPlace::BossOnThrow);
}

void SwordMove::DropWeapon() {
  WeaponHandler* handler = _weaponHandler.get();
  engine::Rigidbody* flying = nullptr;
  if (!handler || handler->IsHard()) {
    HardWeapon* hard = handler ? handler->_hardWeapon.get() : GetComponentInChildren<HardWeapon>();
    if (hard) flying = MakeFalling(*hard->gameObject());
  } else if (RubberWeapon* rubber = handler->_rubberWeapon.get()) {
    // The floppy weapon's pieces keep trailing their root, which becomes the falling body.
    engine::GameObject& root = *rubber->gameObject();
    if (!root.GetComponent<engine::CapsuleCollider>()) {
      auto* capsule = root.AddComponent<engine::CapsuleCollider>();
      capsule->SetDirection(engine::CapsuleCollider::Z_AXIS);
      capsule->SetRadius(0.06f);
      capsule->SetHeight(0.8f);
      capsule->SetCenter({0, 0, 0.4f});
    }
    flying = MakeFalling(root);
  }
  if (flying) flying->AddForce(LANDING_PUSH, engine::ForceMode::Force);
}

}  // namespace game
