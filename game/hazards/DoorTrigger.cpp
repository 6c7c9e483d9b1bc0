/*
 * Opens a door with a delayed tween when an object that itself carries a PlayerComponent enters
 * the volume.
 */
#include "game/hazards/DoorTrigger.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/RefField.h"
#include "engine/physics/Collider.h"
#include "engine/tween/Tween.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerComponent.h"

namespace game {

void DoorTrigger::OnTriggerEnter(engine::Collider& other) {
  // Only the collider's own object is searched, so a collider on a child of the player does not
  // open the door.
  if (_isOpen || !other.gameObject()->GetComponent<PlayerComponent>()) return;
  // Never reset, so walking in again starts no second tween.
  _isOpen = true;
  if (engine::Transform* leaf = door.get())
    engine::DOLocalRotate(leaf, engine::Vec3(0.0f, openAngles, 0.0f), openDuration).SetDelay(OPEN_DELAY);
  if (GameManager* gm = GameManager::Instance()) gm->PlayVibration(VibrationPlace::OpenDoor);
}

void DoorTrigger::VisitFields(engine::FieldVisitor& v) {
  v("door", door);
  v("openAngles", openAngles);
  v("openDuration", openDuration);
}

PLIMSETT_REGISTER_COMPONENT(DoorTrigger)

}  // namespace game
