#pragma once
// The engine instance: owns the world of objects, the scene manager, time, input and every
// registered system, and runs one frame per Tick.
//
// Frame order of Tick(realDt):
//  1. Time: deltaTime = min(realDt, 1/3 s) x timeScale; unscaled clocks advance by realDt.
//  2. Fixed steps on accumulated scaled time: Start (for new components), FixedUpdate,
//     systems' OnFixedUpdateDone, physics step, OnPhysicsStepDone (contacts),
//     OnAfterPhysicsStep (physics-step waiters).
//  3. Input is sampled; systems' OnInput (UI pointer events).
//  4. Start for components that have not started; Update, in creation order.
//  5. OnUpdateDone (tasks and timed sequences resume).
//  6. OnAnimate (tweens, animators, navigation agents), delayed destroys advance.
//  7. LateUpdate; OnLateUpdateDone.
//  8. OnRender; OnEndOfFrame (end-of-frame waiters).
//  9. Deferred destruction; a pending scene activation; OnFrameEnd.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/EngineSystem.h"

namespace engine {

class World;
class SceneManager;
class Input;

struct EngineConfig {
  std::string contentDir;  // defaults to the source tree's content/
  std::string dataDir;     // per-user data; empty = a temporary directory for this run
  bool headless = true;
  uint64_t seed = 1;
  // Loading joins its worker at a fixed frame so runs repeat exactly; windowed play may
  // let loads finish whenever the worker is done.
  bool deterministicLoading = true;
  std::string version = PLIMSETT_VERSION;
};

class Engine {
 public:
  explicit Engine(EngineConfig config = {});
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  static Engine& Get();
  static Engine* TryGet();

  void Tick(double realDt);
  // Ticks until `frames` frames have run or a quit was requested.
  void Run(int frames, double realDt = 1.0 / 60.0);

  World& world() { return *_world; }
  // The world, or null once shutdown has begun tearing it down (objects hear OnDestroy then
  // and must not create or destroy others).
  World* tryWorld() const { return _world.get(); }
  SceneManager& scenes() { return *_scenes; }
  const EngineConfig& config() const { return _config; }
  uint64_t frameCount() const { return _frameCount; }
  bool isHeadless() const { return _config.headless; }

  template <class T>
  T* GetSystem() const {
    for (const auto& s : _systems)
      if (auto* t = dynamic_cast<T*>(s.get())) return t;
    return nullptr;
  }
  const std::vector<std::unique_ptr<EngineSystem>>& systems() const { return _systems; }
  // Adds a system for this run only (a script player, a bot); it runs after the others.
  EngineSystem* AddSystem(std::unique_ptr<EngineSystem> system);

  // Everything --dump-state writes: time, scene, and each system's part.
  nlohmann::json DumpState() const;

 private:
  void FixedSteps();

  EngineConfig _config;
  std::unique_ptr<World> _world;
  std::unique_ptr<SceneManager> _scenes;
  std::vector<std::unique_ptr<EngineSystem>> _systems;
  uint64_t _frameCount = 0;
  double _fixedAccumulator = 0.0;
};

}  // namespace engine
