#pragma once
// Furniture of a bought view: each time the view appears the piece grows from nothing to its
// size in half a second, riding a kinematic body meanwhile so that what it grows into is
// pushed by a moving body rather than overlapped by a static one.

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Object.h"
#include "engine/tween/Tween.h"

namespace engine {
class Rigidbody;
}

namespace game {

class MetaBoughtCollider : public engine::Component {
  PLIMSETT_COMPONENT(MetaBoughtCollider)

 public:
  static constexpr float GROW_SECONDS = 0.5f;

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  void RemoveBody();

  engine::Vec3 _scale{1, 1, 1};  // the authored scale
  engine::Ref<engine::Rigidbody> _body;
  engine::Tween _grow;
};

}  // namespace game
