#pragma once
// The root record of an office enemy: its kind, and the set-up and activation events through
// which the level tells the enemy's parts what it is and when its pack is up.

#include "engine/core/Component.h"
#include "engine/events/Event.h"
#include "game/enemies/EnemyType.h"

namespace game {

class EnemyComponent : public engine::Component {
  PLIMSETT_COMPONENT(EnemyComponent)

 public:
  engine::Event<EnemyType> OnActive;
  engine::Event<EnemyType> OnSetup;

  EnemyType Type() const { return _type; }

  // Learns the kind before play starts (called by the level for every enemy).
  void Setup(EnemyType type);
  void Activate(EnemyType type) { OnActive.Raise(type); }

  void VisitFields(engine::FieldVisitor& v) override;

 private:
  EnemyType _type = EnemyType::Simple;
};

}  // namespace game
