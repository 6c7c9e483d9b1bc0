#pragma once
// Gives an office enemy what its kind calls for: health, helmets and hand weapon at set-up,
// and its way of attacking at activation.

#include "engine/core/Component.h"
#include "game/enemies/EnemyType.h"

namespace game {

class EnemyComponent;
class EnemyMove;
class EnemyHealth;
class EnemyCone;
class EnemyWeapon;

class EnemyFeatureController : public engine::Component {
  PLIMSETT_COMPONENT(EnemyFeatureController)

 public:
  engine::Ref<EnemyCone> simpleHelmet;
  engine::Ref<EnemyCone> sportHelmet;
  engine::Ref<EnemyWeapon> weapon;

  void Setup(EnemyType type);
  void Active(EnemyType type);

  void Awake() override;
  void OnDestroy() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  engine::Ref<EnemyComponent> _enemyComponent;
  engine::Ref<EnemyMove> _enemyMove;
  engine::Ref<EnemyHealth> _enemyHealth;
};

}  // namespace game
