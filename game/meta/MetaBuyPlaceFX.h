#pragma once
// Bucks streaming from the avatar to where they go: the place being bought, or the avatar
// itself when the chest pays. The particles leave the emitter freely and are drawn ever
// harder to the target (the engine's particle attraction), where they vanish. The first
// child of this object marks the target; without a target the particles are left alone.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/events/Event.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

namespace game {

class MetaBuyPlaceFX : public engine::Component {
  PLIMSETT_COMPONENT(MetaBuyPlaceFX)

 public:
  // Metres around the target within which a particle has arrived: the bucks land scattered
  // over about a metre, not in one point.
  static constexpr float LANDING_RADIUS = 0.5f;

  // Moves the marker to `target`, points the particles at it and restarts the emitter.
  void SetTarget(engine::Transform* target);
  engine::Transform* Target() const { return _target.get(); }
  int ArrivedCount() const { return _arrived; }

  void VisitFields(engine::FieldVisitor& v) override;
  void Start() override;
  void LateUpdate() override;
  void OnDestroy() override;

 private:
  engine::Transform* Marker() const;

  engine::Ref<engine::Transform> _target;
  engine::Ref<engine::ParticleSystem> _particleSystem1;
  engine::EventHandle _arrivalHandle;
  int _arrived = 0;
};

}  // namespace game
