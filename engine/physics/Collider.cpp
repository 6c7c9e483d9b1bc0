/*
 * Links a collider component to the physics world and holds its trigger flag and surface material.
 * Enabling asks the current world to add the collider, and disabling or destruction asks the world
 * in _world to remove it. Setters store the value first and then notify _world if it is set;
 * otherwise the value simply waits in the fields. The lookups on RaycastHit go through the same
 * collider.
 */
#include "engine/physics/Collider.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/data/FieldVisitor.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/ColliderState.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/Rigidbody.h"

namespace engine {

Collider::Collider() = default;

Collider::~Collider() {
  // Covers a collider that is deleted while still registered, so that the world is told before the
  // memory goes.
  if (_world) _world->RemoveCollider(*this);
}

void Collider::OnEnable() {
  if (auto* w = PhysicsWorld::Instance()) w->AddCollider(*this);
}

void Collider::OnDisable() {
  if (_world) _world->RemoveCollider(*this);
}

void Collider::OnDestroy() {
  // Asks the current world instead of _world, so the call is made even if the collider has already
  // been removed.
  if (auto* w = PhysicsWorld::Instance()) w->ForgetCollider(*this);
}

void Collider::SetIsTrigger(bool trigger) {
  // An unchanged flag returns early and spares the world the notification.
  if (trigger == _isTrigger) return;
  _isTrigger = trigger;
  if (_world) _world->ColliderTriggerChanged(*this);
}

void Collider::SetFriction(float friction) {
  _friction = std::max(friction, 0.0f);
  if (_world) _world->ColliderMaterialChanged(*this);
}

void Collider::SetBounciness(float bounciness) {
  _bounciness = std::clamp(bounciness, 0.0f, 1.0f);
  if (_world) _world->ColliderMaterialChanged(*this);
}

void Collider::ShapeChanged() {
  if (_world) _world->ColliderShapeChanged(*this);
}

Rigidbody* Collider::attachedRigidbody() const { return _world ? _world->AttachedRigidbody(*this) : nullptr; }

Bounds Collider::bounds() const {
  const Transform* t = transform();
  // TransformPoint applies the object's scale to the centre. The shape already has its scale built
  // in, so the transform given to getAabb carries only rotation and position.
  const Vec3 centre = t->TransformPoint(localCenter());
  if (!_state || !_state->shape) return Bounds(centre, Vec3(0));
  btVector3 lo, hi;
  _state->shape->getAabb(btTransform(ToBt(t->rotation()), ToBt(centre)), lo, hi);
  return Bounds::FromMinMax(ToVec3(lo), ToVec3(hi));
}

void Collider::VisitFields(FieldVisitor& v) {
  bool trigger = _isTrigger;
  float friction = _friction, bounciness = _bounciness;
  v("isTrigger", trigger);
  v("friction", friction);
  v("bounciness", bounciness);
  if (trigger != _isTrigger) SetIsTrigger(trigger);
  if (friction != _friction) SetFriction(friction);
  // The setter clamps what the visitor supplied: 1.5 is stored as 1.
  if (bounciness != _bounciness) SetBounciness(bounciness);
}

Rigidbody* RaycastHit::rigidbody() const {
  // The body is looked up at call time, so the answer reflects the collider's present attachment,
  // and is null once the collider is gone.
  const Collider* c = collider.get();
  return c ? c->attachedRigidbody() : nullptr;
}

Transform* RaycastHit::transform() const {
  const Collider* c = collider.get();
  return c ? c->transform() : nullptr;
}

}  // namespace engine
