#pragma once
// The enemy's armour counter: how many more hits it survives. The set-up overwrites the
// authored value by kind; the fatal hit takes it to -1.

#include "engine/core/Component.h"

namespace game {

class EnemyHealth : public engine::Component {
  PLIMSETT_COMPONENT(EnemyHealth)

 public:
  int value = 0;  // further hits survived; -1 once knocked out

  int Value() const { return value; }
  bool IsAlive() const { return value >= 0; }
  void SetHealthValue(int health) { value = health; }
  // Takes one hit; true when the enemy survives it (it had health left before).
  bool Hit();

  void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace game
