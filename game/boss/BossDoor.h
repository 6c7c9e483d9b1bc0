#pragma once
// The boss room's double door: it swings open, once, when the player walks into its volume
// (a trigger collider on the same object).

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace game {

class BossDoor : public engine::Component {
  PLIMSETT_COMPONENT(BossDoor)

 public:
  static constexpr float OPEN_DEGREES = 120.0f;  // each leaf turns this far about its hinge
  static constexpr float OPEN_SECONDS = 0.5f;

  engine::Ref<engine::Transform> leftDoor;   // may be absent
  engine::Ref<engine::Transform> rightDoor;  // may be absent
  bool isOpen = false;

  void OpenDoor();

  void OnTriggerEnter(engine::Collider& other) override;
  void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace game
