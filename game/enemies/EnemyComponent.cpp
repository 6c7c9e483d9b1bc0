/*
 * Stores an enemy's kind and passes it on to whatever subscribed to its set-up event.
 */
#include "game/enemies/EnemyComponent.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/data/RefField.h"
#include "engine/navigation/NavMeshAgent.h"
#include "game/enemies/EnemyPart.h"

namespace game {

// Agent and kind are stored before the event is raised, so a subscriber that reads Type() or
// Agent() gets the new values.
void EnemyComponent::Setup(EnemyType type) {
  _agent = GetComponentInChildren<engine::NavMeshAgent>(true);
  _type = type;
  OnSetup.Raise(type);
}

void EnemyComponent::VisitFields(engine::FieldVisitor& v) {
  v("Type", _type);
  v("_ragdoll", _ragdoll);
  v("EnemyPuppetHips", EnemyPuppetHips);
  v("AnimatedHips", AnimatedHips);
}

PLIMSETT_REGISTER_COMPONENT(EnemyComponent)

}  // namespace game
