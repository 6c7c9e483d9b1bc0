/*
 * Counts down the hits an enemy can take.
 */
#include "game/enemies/EnemyHealth.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/data/FieldVisitor.h"

namespace game {

bool EnemyHealth::Hit() {
  // Survival is judged before the decrement: from 1, the first hit returns true, the second
  // returns false and leaves -1.
  const int before = value;
  --value;
  return before > 0;
}

void EnemyHealth::VisitFields(engine::FieldVisitor& v) { v("value", value); }

PLIMSETT_REGISTER_COMPONENT(EnemyHealth)

}  // namespace game
