/*
 * Drives the registered animators in two passes per OnAnimate: Advance and WritePose for each one
 * inside a single PoseBatch, then DispatchEvents for those that fired events. Animators register
 * and unregister themselves through Instance(), which is null while no system exists. The first
 * pass walks raw pointers, while the second walks Refs because a handler may destroy an animator
 * still waiting its turn.
 */
#include "engine/animation/AnimationSystem.h"

#include <nlohmann/json.hpp>

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
AnimationSystem* g_instance = nullptr;
}

AnimationSystem::AnimationSystem() { g_instance = this; }

AnimationSystem::~AnimationSystem() {
  // If a newer system has already taken the pointer, destroying this one leaves it alone.
  if (g_instance == this) g_instance = nullptr;
}

AnimationSystem* AnimationSystem::Instance() { return g_instance; }

void AnimationSystem::Register(Animator& animator) {
  // Registering twice has no effect; a second entry would advance the animator twice per frame.
  if (std::find(_animators.begin(), _animators.end(), &animator) == _animators.end()) _animators.push_back(&animator);
}

void AnimationSystem::Unregister(Animator& animator) { std::erase(_animators, &animator); }

void AnimationSystem::OnAnimate() {
  const float scaled = Time::deltaTime();
  const float unscaled = Time::unscaledDeltaTime();
  {
    // One change pass for every rig written this frame (events run after it).
    PoseBatch batch;
    for (Animator* animator : _animators) {
      animator->Advance(animator->unscaledTime ? unscaled : scaled);
      animator->WritePose();
      if (!animator->_firedEvents.empty()) _withEvents.emplace_back(animator);
    }
  }
  for (const Ref<Animator>& ref : _withEvents)
    if (Animator* animator = ref.get()) animator->DispatchEvents();
  _withEvents.clear();
}

void AnimationSystem::OnDumpState(nlohmann::json& state) {
  nlohmann::json list = nlohmann::json::array();
  for (const Animator* animator : _animators) {
    const auto info = animator->GetCurrentAnimatorStateInfo();
    list.push_back({{"object", animator->gameObject()->path()},
                    {"state", info.name},
                    {"normalizedTime", info.normalizedTime},
                    {"inTransition", animator->IsInTransition()}});
  }
  state["animation"] = {{"animators", list}};
}

PLIMSETT_REGISTER_SYSTEM(AnimationSystem, 300)

}  // namespace engine
