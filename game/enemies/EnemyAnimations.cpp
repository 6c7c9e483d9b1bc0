#include "game/enemies/EnemyAnimations.h"

#include "engine/data/ComponentRegistry.h"

namespace game {

int EnemyAnimations::IdlePoseId() const {
  return _animationType == AnimationType::None ? _animationId : static_cast<int>(_animationType);
}

void EnemyAnimations::VisitFields(engine::FieldVisitor& v) {
  v("_animationType", _animationType);
  v("_animationId", _animationId);
}

PLIMSETT_REGISTER_COMPONENT(EnemyAnimations)

}  // namespace game
