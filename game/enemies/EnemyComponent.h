#pragma once
// The root record of an office enemy: its kind, its ragdoll and hips, and the set-up and
// activation events through which the level tells the enemy's parts what it is and when its
// pack is up.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/events/Event.h"
#include "game/enemies/EnemyType.h"

namespace engine {
class NavMeshAgent;
}

namespace game {

class EnemyPart;

class EnemyComponent : public engine::Component {
  PLIMSETT_COMPONENT(EnemyComponent)

 public:
  engine::Event<EnemyType> OnActive;
  engine::Event<EnemyType> OnSetup;
  engine::Ref<EnemyPart> EnemyPuppetHips;  // the player's movement and camera aim at it
  // The animated skeleton's hips: where the enemy is while its ragdoll is switched off (an
  // untouched or knocked-back enemy), when the ragdoll's limbs stand still.
  engine::Ref<engine::Transform> AnimatedHips;

  EnemyType Type() const { return _type; }
  engine::NavMeshAgent* Agent() const { return _agent.get(); }
  // The ragdoll's root object (activated when the enemy goes limp).
  engine::GameObject* ragdoll() const { return _ragdoll.get(); }
  void SetRagdoll(engine::GameObject* ragdoll) { _ragdoll = ragdoll; }

  // Learns the kind before play starts (called by the level for every enemy).
  void Setup(EnemyType type);
  void Activate(EnemyType type) { OnActive.Raise(type); }

  void VisitFields(engine::FieldVisitor& v) override;

 private:
  engine::Ref<engine::GameObject> _ragdoll;
  engine::Ref<engine::NavMeshAgent> _agent;
  EnemyType _type = EnemyType::Simple;
};

}  // namespace game
