/*
 * Opens the two leaves when something belonging to the player enters the trigger. The handler
 * searches up the hierarchy from the collider that entered, so a collider on a child of the player
 * counts too, and OpenDoor then turns the leaves in opposite directions and asks for a vibration.
 */
#include "game/boss/BossDoor.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/RefField.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerComponent.h"

namespace game {

namespace {
void Swing(engine::Transform* leaf, float degrees) {
  if (!leaf) return;
  engine::Vec3 euler = leaf->localEulerAngles();
  euler.y += degrees;
  engine::DOLocalRotate(leaf, euler, BossDoor::OPEN_SECONDS);
}
}  // namespace

void BossDoor::OnTriggerEnter(engine::Collider& other) {
  if (other.gameObject()->GetComponentInParent<PlayerComponent>()) OpenDoor();
}

void BossDoor::OpenDoor() {
  // Swing adds 120 degrees to the leaf's current angle, so a second run would turn the leaves
  // further; this latch prevents that.
  if (isOpen) return;
  isOpen = true;
  Swing(leftDoor.get(), -OPEN_DEGREES);
  Swing(rightDoor.get(), OPEN_DEGREES);
  if (GameManager* gm = GameManager::Instance()) gm->PlayVibration(VibrationPlace::OpenDoor);
}

void BossDoor::VisitFields(engine::FieldVisitor& v) {
  v("leftDoor", leftDoor);
  v("rightDoor", rightDoor);
  v("isOpen", isOpen);
}

PLIMSETT_REGISTER_COMPONENT(BossDoor)

}  // namespace game
