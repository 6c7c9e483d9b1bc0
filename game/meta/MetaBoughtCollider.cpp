/*
 * Grows its object from zero to the scale stored in Awake, with a temporary body that goes when
 * growth completes or the object is disabled.
 */
#include "engine/data/ComponentRegistry.h"
#include "game/meta/MetaBoughtCollider.h"

#include "engine/core/GameObject.h"
#include "engine/physics/Rigidbody.h"

namespace game {

void MetaBoughtCollider::Awake() { _scale = transform()->localScale(); }

void MetaBoughtCollider::OnEnable() {
  if (!_body) {
    _body = gameObject()->AddComponent<engine::Rigidbody>();
    _body->SetUseGravity(false);
    // Kinematic: the piece follows its growth and cannot be knocked off its spot.
    _body->SetIsKinematic(true);
  }
  transform()->SetLocalScale({0, 0, 0});
  _grow = engine::DOScale(*transform(), _scale, GROW_SECONDS).OnComplete([this] { RemoveBody(); });
}

void MetaBoughtCollider::OnDisable() {
  _grow.Kill();
  // Disabling halfway through the growth would otherwise leave the piece at a partial size.
  transform()->SetLocalScale(_scale);
  RemoveBody();
}

void MetaBoughtCollider::RemoveBody() {
  if (_body) engine::Destroy(_body.get());
  // Clearing the reference lets the next OnEnable add a new body.
  _body.Reset();
}

PLIMSETT_REGISTER_COMPONENT(MetaBoughtCollider)

}  // namespace game
