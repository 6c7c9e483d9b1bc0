#pragma once
// Armour piece: the hand weapon of an armed enemy.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Rigidbody;
class Collider;
}  // namespace engine

namespace game {

class EnemyWeapon : public engine::Component {
  PLIMSETT_COMPONENT(EnemyWeapon)

 public:
  // Knocks the piece off; a piece already off ignores further hits.
  void OnHit(const engine::Vec3& direction);
  bool isOff() const;

  void Awake() override;

 private:
  engine::Ref<engine::Rigidbody> _body;

};

}  // namespace game
