#pragma once
// Marks the part of a glass floor that gives way when the player's character walks onto it;
// the player's movement finds it on contact and breaks the floor through it.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace game {

class Glass_Vertical;

class PlayerGlassFlor : public engine::Component {
  PLIMSETT_COMPONENT(PlayerGlassFlor)

 public:
  // Breaks the floor with the break point at `position` (world).
  void BreakGlass(const engine::Vec3& position);
  Glass_Vertical* glass() const { return _fx.get(); }

  void Awake() override;

 private:
  engine::Ref<Glass_Vertical> _fx;  // the floor's glass: on this object or the one it belongs to
};

}  // namespace game
