#include "game/boss/BossComponent.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/data/RefField.h"
#include "game/boss/BossModeController.h"
#include "game/core/GameEvents.h"

namespace game {

void BossComponent::Awake() { _modeController = gameObject()->GetComponentInParent<BossModeController>(true); }

void BossComponent::Start() {
  engine::GameObject* rig = _ragdoll.get();
  // The limbs start inside the standing collider when the boss is knocked out: they must not
  // be thrown apart by it.
  if (engine::GameObject* capsule = _capsuleCollider.get(); capsule && rig) {
    const auto limbs = rig->GetComponentsInChildren<engine::Collider>(true);
    for (engine::Collider* own : capsule->GetComponentsInChildren<engine::Collider>(true))
      for (engine::Collider* limb : limbs) engine::Physics::IgnoreCollision(*own, *limb, true);
  }
  if (rig) rig->SetActive(false);
  const BossModeController* controller = _modeController.get();
  const bool weaponFight = controller && controller->Mode() == BossMode::Weapon;
  // In the weapon fight the limbs take the blows; a standing collider would shield them.
  if (engine::GameObject* capsule = _capsuleCollider.get()) capsule->SetActive(!weaponFight);
}

void BossComponent::TurnOnColliders() {
  if (engine::GameObject* rig = _ragdoll.get()) rig->SetActive(true);
  if (GameEvents* events = GameEvents::Instance()) events->OnBossReady.Raise();
}

void BossComponent::RotateToPlayer() {
  if (_isLookAtPlayer) return;
  _isLookAtPlayer = true;
  if (BossModeController* controller = _modeController.get()) controller->OnWeaponThrow();
}

void BossComponent::VisitFields(engine::FieldVisitor& v) {
  v("_ragdoll", _ragdoll);
  v("_capsuleCollider", _capsuleCollider);
  v("Head", Head);
}

PLIMSETT_REGISTER_COMPONENT(BossComponent)

}  // namespace game
