#pragma once
// On the player rig: when the player is knocked out, the camera moves to the re-parenting
// point of the rig (riding with the falling double) and the weapon disappears.

#include "engine/core/Component.h"
#include "engine/core/Transform.h"

namespace game {

class WeaponHandler;
class CameraHandler;

class PlayerHandler : public engine::Component {
  PLIMSETT_COMPONENT(PlayerHandler)

 public:
  engine::Ref<WeaponHandler> _weaponHandler;
  engine::Ref<CameraHandler> _cameraHandler;
  engine::Ref<engine::Transform> _camHandler;

  void OnEnable() override;
  void OnDisable() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  void SetParent();
  bool _subscribed = false;
};

}  // namespace game
