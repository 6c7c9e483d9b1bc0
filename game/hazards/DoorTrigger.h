#pragma once
// On a trigger volume in front of a door: the door leaf swings open once, when the player
// first walks in.

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace game {

class DoorTrigger : public engine::Component {
  PLIMSETT_COMPONENT(DoorTrigger)

 public:
  static constexpr float OPEN_DELAY = 0.1f;  // seconds, scaled time, before the leaf moves

  engine::Ref<engine::Transform> door;  // the leaf, turned about its local vertical
  float openAngles = 90.0f;             // degrees
  float openDuration = 0.5f;            // seconds, scaled time

  bool isOpen() const { return _isOpen; }

  void OnTriggerEnter(engine::Collider& other) override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  bool _isOpen = false;
};

}  // namespace game
