#pragma once
// On every limb collider of an enemy's ragdoll: the way a weapon contact reaches the enemy.
// Also: the ragdoll root's link to the body, the trigger that wakes the ragdoll when a
// weapon comes near, and the trigger that wakes a standing enemy when the player comes near.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace game {

class EnemyBody;
class EnemyHealth;
class EnemyMove;

class PuppetParent : public engine::Component {
  PLIMSETT_COMPONENT(PuppetParent)

 public:
  engine::Ref<class EnemyBody> enemyBody;  // the body this ragdoll belongs to
  void VisitFields(engine::FieldVisitor& v) override;
};

class EnemyPart : public engine::Component {
  PLIMSETT_COMPONENT(EnemyPart)

 public:
  class EnemyBody* GetEnemyBody() const { return _enemyBody.get(); }
  EnemyHealth* GetEnemyHealth() const { return _enemyHealth.get(); }
  void SetEnemyHealth(EnemyHealth* health);
  // One hit on the enemy's health; true when the enemy survives it.
  bool HitEnemy();

  void Awake() override;
  void OnCollisionEnter(const engine::Collision& collision) override;

 private:
  engine::Ref<class EnemyBody> _enemyBody;
  engine::Ref<EnemyHealth> _enemyHealth;
};

class EnemyHitHandler : public engine::Component {
  PLIMSETT_COMPONENT(EnemyHitHandler)

 public:
  engine::Ref<engine::GameObject> _ragdollObject;
  void Start() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void VisitFields(engine::FieldVisitor& v) override;
};

class EnemyTrigger : public engine::Component {
  PLIMSETT_COMPONENT(EnemyTrigger)

 public:
  engine::Ref<EnemyMove> _enemyMove;
  void OnTriggerEnter(engine::Collider& other) override;
  void VisitFields(engine::FieldVisitor& v) override;
};

}  // namespace game
