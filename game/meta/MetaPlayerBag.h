#pragma once
// The avatar's money bag: a burst of dollars and a short swell of the bag when money goes in.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/fx/Gradient.h"
#include "engine/tasks/Task.h"

namespace engine {
class ParticleSystem;
class Transform;
}  // namespace engine

namespace game {

class MetaPlayerBag : public engine::Component {
  PLIMSETT_COMPONENT(MetaPlayerBag)

 public:
  static constexpr float BURST_LEAD = 0.1f;     // seconds from the burst to the swell
  static constexpr float SWELL_SECONDS = 0.3f;

  // Starts the burst and swell on the bag itself.
  void PlayFX();
  // The burst and swell as a timed sequence for whoever starts it.
  engine::Task PlayFX_Timer();

  void VisitFields(engine::FieldVisitor& v) override;

 private:
  engine::Ref<engine::ParticleSystem> _dollarsFX;
  engine::Curve _scaleCur;  // extra width over normalised time 0 to 1
  engine::Ref<engine::Transform> _bag1, _bag2;
};

}  // namespace game
