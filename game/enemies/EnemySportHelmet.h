#pragma once
// Armour piece: a sport helmet with its own knock-off (the set-up wears the cone-style one).

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Rigidbody;
class Collider;
}  // namespace engine

namespace game {

class EnemySportHelmet : public engine::Component {
  PLIMSETT_COMPONENT(EnemySportHelmet)

 public:
  // Knocks the piece off; a piece already off ignores further hits.
  void OnHit(const engine::Vec3& direction);
  bool isOff() const;

  void Awake() override;

 private:
  engine::Ref<engine::Rigidbody> _body;

};

}  // namespace game
