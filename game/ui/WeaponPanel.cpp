/*
 * Stores the weapon choice that the icons hand in, then announces it through GameEvents.
 */
#include "game/ui/WeaponPanel.h"

#include "engine/data/ComponentRegistry.h"
#include "game/core/GameEvents.h"

namespace game {

void WeaponPanel::OnEnable() {
  if (auto* events = GameEvents::Instance()) {
    events->OnGameStart.Subscribe(this, &WeaponPanel::SetSelectedMesh);
    _subscribed = true;
  }
}

void WeaponPanel::OnDisable() {
  // GameEvents may be absent when enabling or disabling, so the flag records whether a
  // subscription was made.
  if (_subscribed)
    if (auto* events = GameEvents::Instance()) events->OnGameStart.Unsubscribe(this, &WeaponPanel::SetSelectedMesh);
  _subscribed = false;
}

void WeaponPanel::SetupSelectedMesh(const engine::Mesh* mesh, bool isHard) {
  // Stored before the event, so listeners that read the fields see the new choice.
  SelectedMesh = mesh;
  IsHardWeapon = isHard;
  if (auto* events = GameEvents::Instance()) events->OnMeshSelect.Raise(mesh, isHard);
}

PLIMSETT_REGISTER_COMPONENT(WeaponPanel)

}  // namespace game
