#include "game/enemies/EnemyComponent.h"

#include "engine/data/ComponentRegistry.h"

namespace game {

void EnemyComponent::Setup(EnemyType type) {
  _type = type;
  OnSetup.Raise(type);
}

void EnemyComponent::VisitFields(engine::FieldVisitor& v) { v("Type", _type); }

PLIMSETT_REGISTER_COMPONENT(EnemyComponent)

}  // namespace game
