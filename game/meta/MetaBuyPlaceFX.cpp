/*
 * Steers a particle system towards a target through a marker, the first child, which SetTarget
 * places and LateUpdate keeps on the target. Start subscribes a counter of arrived particles and
 * OnDestroy removes it.
 */
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Fields.h"
#include "game/meta/MetaBuyPlaceFX.h"

#include "engine/core/GameObject.h"
#include "engine/data/RefField.h"
#include "engine/fx/ParticleSystem.h"

namespace game {

void MetaBuyPlaceFX::VisitFields(engine::FieldVisitor& v) { v("particleSystem1", _particleSystem1); }

void MetaBuyPlaceFX::Start() {
  if (auto* ps = _particleSystem1.get()) _arrivalHandle = ps->particleArrived().Subscribe([this] { ++_arrived; });
}

void MetaBuyPlaceFX::OnDestroy() {
  // The subscribed lambda captures this, so it must not outlive the component.
  if (auto* ps = _particleSystem1.get(); ps && _arrivalHandle) ps->particleArrived().Unsubscribe(_arrivalHandle);
}

engine::Transform* MetaBuyPlaceFX::Marker() const { return transform()->GetChild(0); }

void MetaBuyPlaceFX::SetTarget(engine::Transform* target) {
  _target = target;
  engine::Transform* marker = Marker();
  if (marker && target) marker->SetPosition(target->position());
  if (auto* ps = _particleSystem1.get()) {
    // The particles are attracted to the marker, not to the target itself, so they follow a moving
    // target only because LateUpdate moves the marker.
    ps->attractionTarget = target ? marker : nullptr;
    ps->arrivalRadius = LANDING_RADIUS;
    ps->Clear();
    ps->Play();
  }
}

void MetaBuyPlaceFX::LateUpdate() {
  // The target may move (the avatar receiving the reward walks on).
  if (engine::Transform* target = _target.get())
    if (engine::Transform* marker = Marker()) marker->SetPosition(target->position());
}

PLIMSETT_REGISTER_COMPONENT(MetaBuyPlaceFX)

}  // namespace game
