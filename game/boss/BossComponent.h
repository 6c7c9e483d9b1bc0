#pragma once
// The boss's root record: its ragdoll and standing collider, the controller it belongs to, and
// the head the camera and the giant hand aim at.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

namespace game {

class BossModeController;

class BossComponent : public engine::Component {
  PLIMSETT_COMPONENT(BossComponent)

 public:
  engine::Ref<engine::GameObject> _ragdoll;          // the ragdoll's root object
  engine::Ref<engine::GameObject> _capsuleCollider;  // the object of the standing collider
  engine::Ref<engine::Transform> Head;

  BossModeController* ModeController() const { return _modeController.get(); }
  bool isLookAtPlayer() const { return _isLookAtPlayer; }

  // The boss can be hit with the weapon: its limbs take part in physics, and the fight's hint
  // shows.
  void TurnOnColliders();
  // The thrown weapon reached the boss: it reacts, once.
  void RotateToPlayer();

  void Awake() override;
  void Start() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  engine::Ref<BossModeController> _modeController;
  bool _isLookAtPlayer = false;
};

}  // namespace game
