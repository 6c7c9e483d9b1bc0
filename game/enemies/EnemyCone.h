#pragma once
// Armour piece: a worn helmet; its collider stays off until it flies.

#include "engine/core/Component.h"
#include "engine/core/Math.h"

namespace engine {
class Rigidbody;
class Collider;
}  // namespace engine

namespace game {

class EnemyCone : public engine::Component {
  PLIMSETT_COMPONENT(EnemyCone)

 public:
  // Knocks the piece off; a piece already off ignores further hits.
  void OnHit(const engine::Vec3& direction);
  bool isOff() const;

  void Awake() override;

 private:
  engine::Ref<engine::Rigidbody> _body;
  engine::Ref<engine::Collider> _collider;
};

}  // namespace game
