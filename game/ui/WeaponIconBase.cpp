/*
 * Connects the button on its own object to the WeaponPanel above it, so that a click hands over
 * this icon's mesh and hard flag.
 */
#include "game/ui/WeaponIconBase.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "game/ui/WeaponPanel.h"

namespace game {

void WeaponIconBase::VisitFields(engine::FieldVisitor& v) {
  v("_mesh", _mesh);
  v("_isHard", _isHard);
}

void WeaponIconBase::Awake() {
  _weaponPanel = gameObject()->GetComponentInParent<WeaponPanel>(true);
  // The handle is kept for OnDestroy; an icon without a button gets no subscription.
  if (auto* button = GetComponent<engine::ui::Button>())
    _clickHandle = button->onClick.Subscribe([this] { OnWeaponIconClick(); });
}

void WeaponIconBase::OnDestroy() {
  if (auto* button = GetComponent<engine::ui::Button>(); button && _clickHandle) button->onClick.Unsubscribe(_clickHandle);
}

void WeaponIconBase::OnWeaponIconClick() {
  // Without a panel among its parents, a click does nothing.
  if (_weaponPanel) _weaponPanel->SetupSelectedMesh(_mesh.get(), _isHard);
}

PLIMSETT_REGISTER_COMPONENT(WeaponIconBase)

}  // namespace game
