#pragma once
// The weapon choice of the in-game screen: keeps the mesh of the chosen weapon and whether it
// is a hard one, and tells the level through OnMeshSelect.

#include "engine/core/Component.h"

namespace engine {
class Mesh;
}

namespace game {

class WeaponPanel : public engine::Component {
  PLIMSETT_COMPONENT(WeaponPanel)

 public:
  const engine::Mesh* SelectedMesh = nullptr;
  bool IsHardWeapon = false;

  void SetupSelectedMesh(const engine::Mesh* mesh, bool isHard);
  // Play starts: nothing to do, the level reads the choice from the event.
  void SetSelectedMesh() {}

  void OnEnable() override;
  void OnDisable() override;

 private:
  bool _subscribed = false;
};

}  // namespace game
