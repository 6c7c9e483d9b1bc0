#pragma once
// Evaluates every enabled Animator once per frame (stage 6, order 300: after tweens, before
// navigation agents move), in the order they were enabled, then calls the clip events they
// passed. Events are held back until all animators are done so that an event handler that
// enables, disables or destroys animators never changes the list being walked.

#include <nlohmann/json_fwd.hpp>

#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Object.h"

namespace engine {

class Animator;

class AnimationSystem : public EngineSystem {
 public:
  AnimationSystem();
  ~AnimationSystem() override;
  static AnimationSystem* Instance();

  const char* SystemName() const override { return "AnimationSystem"; }
  void OnAnimate() override;
  void OnDumpState(nlohmann::json& state) override;
  size_t animatorCount() const { return _animators.size(); }

 private:
  friend class Animator;
  void Register(Animator& animator);
  void Unregister(Animator& animator);

  std::vector<Animator*> _animators;
  std::vector<Ref<Animator>> _withEvents;
};

}  // namespace engine
