#pragma once
// The rigid weapon object: one mesh, one box collider sized to the weapon.

#include <memory>

#include "engine/core/Component.h"
#include "game/player/WeaponShape.h"

namespace engine {
class Material;
class MeshRenderer;
}  // namespace engine

namespace game {

class HardWeapon : public engine::Component {
  PLIMSETT_COMPONENT(HardWeapon)

 public:
  // Thinner weapons still get a collider this thick, so fast swings do not pass through limbs.
  static constexpr float MIN_COLLIDER_THICKNESS = 0.14f;  // metres

  bool IsHardWeapon = false;

  void ShowShape(const WeaponShape& shape, std::shared_ptr<engine::Material> material);

  void Awake() override;

 private:
  engine::Ref<engine::MeshRenderer> _renderer;
};

}  // namespace game
