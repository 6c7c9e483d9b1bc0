#pragma once
// A subsystem the engine steps at fixed points of the frame (physics, tasks, tweens,
// animation, navigation, UI, rendering). Systems self-register with
// PLIMSETT_REGISTER_SYSTEM(Type, order); lower orders run first within a stage.

#include <nlohmann/json_fwd.hpp>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

class Scene;

class EngineSystem {
 public:
  virtual ~EngineSystem() = default;
  virtual const char* SystemName() const = 0;

  // Stage 2, per fixed step: after every FixedUpdate, before the physics step.
  virtual void OnFixedUpdateDone() {}
  virtual void OnPhysicsStep(float /*fixedDeltaTime*/) {}
  // After the physics step: contact and trigger callbacks.
  virtual void OnPhysicsStepDone() {}
  // After every system's OnPhysicsStepDone of the same step: tasks waiting for the physics
  // step resume here, so they see the step's contacts already delivered.
  virtual void OnAfterPhysicsStep() {}
  // Stage 3: just before input is sampled (scripted and synthetic input sources).
  virtual void OnBeforeInput() {}
  // Stage 3: after input was sampled (UI pointer dispatch).
  virtual void OnInput() {}
  // Stage 5: after Update (tasks and timed sequences resume).
  virtual void OnUpdateDone() {}
  // Stage 6: tweens, animators, agents, in system order.
  virtual void OnAnimate() {}
  // After LateUpdate, before rendering.
  virtual void OnLateUpdateDone() {}
  // Stage 8.
  virtual void OnRender() {}
  virtual void OnEndOfFrame() {}
  // After deferred destruction (stage 9).
  virtual void OnFrameEnd() {}

  // A scene was built and waits for activation: prepare what can be prepared (nav bake).
  virtual void OnSceneBuilt(Scene&) {}
  // Whether the system's preparation of a built scene is done. Without deterministic loading
  // a scene waits (at progress 0.9) until every system is ready, so the frame that activates
  // it does not stall; deterministic loading activates regardless and systems finish the work
  // at activation.
  virtual bool IsReadyToActivate(const Scene&) const { return true; }
  // A built scene is about to become the active one: before the old scene unloads and the
  // new one's objects wake (OnSceneActivated follows once they have).
  virtual void OnSceneActivating(Scene&) {}
  virtual void OnSceneActivated(Scene&) {}
  virtual void OnSceneUnloading(Scene&) {}
  // Adds this system's part of --dump-state.
  virtual void OnDumpState(nlohmann::json&) {}
};

class EngineSystemRegistry {
 public:
  using Factory = std::function<std::unique_ptr<EngineSystem>()>;
  static bool Register(const char* name, int order, Factory factory);
  struct Entry {
    std::string name;
    int order;
    Factory factory;
  };
  static const std::vector<Entry>& Entries();
};

}  // namespace engine

#define PLIMSETT_REGISTER_SYSTEM(Type, order)                                                      \
  namespace {                                                                                      \
  [[maybe_unused]] const bool plimsett_registered_system_##Type = ::engine::EngineSystemRegistry::Register( \
      #Type, order, [] { return std::unique_ptr<::engine::EngineSystem>(new Type()); });           \
  }
