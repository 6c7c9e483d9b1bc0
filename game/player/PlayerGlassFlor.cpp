#include "game/player/PlayerGlassFlor.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "game/hazards/Glass_Vertical.h"

namespace game {

void PlayerGlassFlor::Awake() {
  // The zone that gives way may be a child of the pane: a narrower box than the glass itself,
  // so that the character is well over the opening when it drops.
  _fx = gameObject()->GetComponentInParent<Glass_Vertical>(true);
}

void PlayerGlassFlor::BreakGlass(const engine::Vec3& position) {
  if (Glass_Vertical* fx = _fx.get()) fx->BreakFlor(position);
}

PLIMSETT_REGISTER_COMPONENT(PlayerGlassFlor)

}  // namespace game
