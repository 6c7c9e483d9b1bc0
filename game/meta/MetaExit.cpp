/*
 * Passes the avatar's entry into the trigger on to the controller as a walk out by the door, and
 * lets the exit be closed by disabling its collider.
 */
#include "engine/data/ComponentRegistry.h"
#include "game/meta/MetaExit.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Collider.h"
#include "game/meta/MetaController.h"

namespace game {

void MetaExit::Awake() { _collider = GetComponent<engine::Collider>(); }

void MetaExit::SwitchCollider(bool isOn) {
  // Looks the collider up again, so a call made before Awake still takes effect.
  if (!_collider) _collider = GetComponent<engine::Collider>();
  if (_collider) _collider->SetEnabled(isOn);
}

bool MetaExit::IsOpen() const { return _collider && _collider->enabled(); }

void MetaExit::OnTriggerEnter(engine::Collider&) {
  if (auto* controller = engine::FindObjectOfType<MetaController>()) controller->DoExit(true);
}

PLIMSETT_REGISTER_COMPONENT(MetaExit)

}  // namespace game
