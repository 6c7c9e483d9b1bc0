#include "game/player/HardWeapon.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/render/MeshRenderer.h"
#include "game/player/WeaponColliders.h"
#include "game/player/WeaponMeshes.h"

namespace game {

void HardWeapon::Awake() {
  IsHardWeapon = true;
  _renderer = GetComponent<engine::MeshRenderer>();
}

void HardWeapon::ShowShape(const WeaponShape& shape, std::shared_ptr<engine::Material> material) {
  // The holder may show a weapon before this object has woken: find the renderer now.
  if (!_renderer) _renderer = GetComponent<engine::MeshRenderer>();
  if (engine::MeshRenderer* r = _renderer.get()) {
    r->SetMesh(BuildWeaponMesh(shape));
    r->SetSharedMaterial(std::move(material));
  }
  // Only the head hits: the handle is inside the hand.
  const float w = std::max(shape.headWidth, MIN_COLLIDER_THICKNESS);
  const float t = std::max(shape.headThickness, MIN_COLLIDER_THICKNESS);
  weapon_colliders::SetBox(*gameObject(), {w, t, shape.headLength}, {0, 0, shape.handleLength + shape.headLength * 0.5f});
}

PLIMSETT_REGISTER_COMPONENT(HardWeapon)

}  // namespace game
