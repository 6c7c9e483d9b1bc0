#pragma once
// One weapon of the weapon panel; a tap selects it.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/data/Asset.h"
#include "engine/events/Event.h"
#include "engine/render/Mesh.h"

namespace game {

class WeaponPanel;

class WeaponIconBase : public engine::Component {
  PLIMSETT_COMPONENT(WeaponIconBase)

 public:
  void OnWeaponIconClick();

  void VisitFields(engine::FieldVisitor& v) override;
  void Awake() override;
  void OnDestroy() override;

 private:
  engine::AssetRef<engine::Mesh> _mesh;
  bool _isHard = false;
  engine::Ref<WeaponPanel> _weaponPanel;
  engine::EventHandle _clickHandle;
};

}  // namespace game
