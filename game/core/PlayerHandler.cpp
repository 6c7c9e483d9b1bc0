/*
 * Keeps SetParent attached to the player-hit event while the component is enabled, and detaches it
 * on disable.
 */
#include "game/core/PlayerHandler.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/RefField.h"
#include "game/core/GameEvents.h"
#include "game/player/CameraHandler.h"
#include "game/player/WeaponHandler.h"

namespace game {

void PlayerHandler::OnEnable() {
  if (GameEvents* events = GameEvents::Instance()) {
    events->OnPlayerGetHit.Subscribe(this, &PlayerHandler::SetParent);
    _subscribed = true;
  }
}

void PlayerHandler::OnDisable() {
  // The flag is set only if GameEvents existed at enable time, so a disable without a subscription
  // has nothing to undo.
  if (!_subscribed) return;
  _subscribed = false;
  if (GameEvents* events = GameEvents::Instance()) events->OnPlayerGetHit.Unsubscribe(this, &PlayerHandler::SetParent);
}

void PlayerHandler::SetParent() {
  CameraHandler* cam = _cameraHandler.get();
  engine::Transform* point = _camHandler.get();
  // A missing camera or point skips only this step; the weapon below is still hidden.
  if (cam && point) cam->transform()->SetParent(point, true);
  if (WeaponHandler* weapon = _weaponHandler.get()) weapon->gameObject()->SetActive(false);
}

void PlayerHandler::VisitFields(engine::FieldVisitor& v) {
  v("_weaponHandler", _weaponHandler);
  v("_cameraHandler", _cameraHandler);
  v("_camHandler", _camHandler);
}

PLIMSETT_REGISTER_COMPONENT(PlayerHandler)

}  // namespace game
