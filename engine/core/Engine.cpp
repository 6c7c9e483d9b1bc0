/*
 * Owns the world, the scene manager and the systems, and drives them through a fixed order of
 * phases. Systems come from a sorted registry, and each phase visits them in that order. Tick runs
 * the due physics steps first, then input, updates, rendering and the frame-end clean-up.
 * Construction and teardown are ordered too, because callbacks may reach the engine through Get.
 */
#include "engine/core/Engine.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cassert>
#include <cstdlib>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Random.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/data/Asset.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
Engine* g_engine = nullptr;

// Built on first use so that registration works from static initialisers in any order, and never
// freed so that it outlives every static destructor.
std::vector<EngineSystemRegistry::Entry>& RegistryEntries() {
  static auto* e = new std::vector<EngineSystemRegistry::Entry>();
  return *e;
}

std::string MakeTempDataDir() {
  // mkdtemp replaces the XXXXXX in place, so it needs a writable buffer. If it fails, the shared
  // temporary directory itself is used.
  std::string pattern = (std::filesystem::temp_directory_path() / "plimsett-XXXXXX").string();
  if (char* made = mkdtemp(pattern.data())) return made;
  return std::filesystem::temp_directory_path().string();
}
}  // namespace

// Affects only engines built later; a running one has already created its systems.
bool EngineSystemRegistry::Register(const char* name, int order, Factory factory) {
  auto& e = RegistryEntries();
  e.push_back(Entry{name, order, std::move(factory)});
  // Stable by order, then by name, so the step order does not depend on link order.
  std::sort(e.begin(), e.end(), [](const Entry& a, const Entry& b) {
    return a.order != b.order ? a.order < b.order : a.name < b.name;
  });
  return true;
}

const std::vector<EngineSystemRegistry::Entry>& EngineSystemRegistry::Entries() { return RegistryEntries(); }

Engine::Engine(EngineConfig config) : _config(std::move(config)) {
  assert(!g_engine && "one engine at a time");
  g_engine = this;
  // A configured directory wins, then a non-empty environment variable, then the built-in default.
  if (_config.contentDir.empty()) {
    const char* env = std::getenv("PLIMSETT_CONTENT_DIR");
    _config.contentDir = env && *env ? env : PLIMSETT_DEFAULT_CONTENT_DIR;
  }
  if (_config.dataDir.empty()) _config.dataDir = MakeTempDataDir();
  std::error_code ec;
  std::filesystem::create_directories(_config.dataDir, ec);
  if (ec) Log::Error("cannot create the data directory '{}': {}", _config.dataDir, ec.message());

  // This state is static and survives an earlier engine in the same process, so it is reset before
  // the world and systems are built on it.
  Time::Reset();
  Input::Reset();
  Random::InitState(_config.seed);
  Application::Configure(_config.version, _config.dataDir, _config.contentDir, _config.headless);
  Log::SetFile(_config.dataDir + "/plimsett.log");

  _world = std::make_unique<World>();
  _scenes = std::make_unique<SceneManager>(*this);
  // Created last: a factory can already use Engine::Get(), the world and the configured paths.
  for (const auto& entry : EngineSystemRegistry::Entries()) _systems.push_back(entry.factory());
}

// Systems are destroyed from the back, so one may rely on those before it until it is gone.
// g_engine is cleared last because Get has to work throughout.
Engine::~Engine() {
  // Objects first, while the systems they talk to in OnDisable/OnDestroy still exist.
  _scenes.reset();
  PrefabLibrary::ClearTemplates();
  _world->Shutdown();  // callbacks may still reach the world through Engine::Get()
  _world.reset();
  while (!_systems.empty()) _systems.pop_back();
  AssetDatabase::ClearCache();
  Log::SetFile("");
  g_engine = nullptr;
}

Engine& Engine::Get() {
  assert(g_engine && "no engine is running");
  return *g_engine;
}

Engine* Engine::TryGet() { return g_engine; }

EngineSystem* Engine::AddSystem(std::unique_ptr<EngineSystem> system) {
  // Added systems run after the existing ones in each phase. The returned pointer stays owned by
  // the engine. Do not call this from a system hook: growing the vector would invalidate the loop
  // that is calling it.
  _systems.push_back(std::move(system));
  return _systems.back().get();
}

void Engine::FixedSteps() {
  const double fixed = Time::fixedDeltaTime();
  // Time left over carries into the next frame. With a step of 0.02, a frame of 0.05 runs two
  // steps and keeps 0.01; the next such frame has 0.06 and runs three. The small tolerance in the
  // loop stops rounding from delaying a step that is due.
  _fixedAccumulator += Time::deltaTime();
  // deltaTime is capped at 1/3 s, so at most ~17 steps run per frame.
  while (_fixedAccumulator + 1e-7 >= fixed) {
    _fixedAccumulator -= fixed;
    Time::BeginFixedStep();
    // Components still waiting for Start get it before their first FixedUpdate.
    _world->RunStarts();
    _world->RunFixedUpdate();
    // Each hook finishes for all systems before the next begins, so OnPhysicsStepDone can count on
    // every system's step being over.
    for (auto& s : _systems) s->OnFixedUpdateDone();
    for (auto& s : _systems) s->OnPhysicsStep(static_cast<float>(fixed));
    for (auto& s : _systems) s->OnPhysicsStepDone();
    for (auto& s : _systems) s->OnAfterPhysicsStep();
    Time::EndFixedStep();
  }
}

void Engine::Tick(double realDt) {
  // Has to come first: FixedSteps reads the deltaTime of this frame.
  Time::BeginFrame(realDt);
  FixedSteps();

  for (auto& s : _systems) s->OnBeforeInput();
  // The fixed steps above have already run, so they work with the previous frame's sample; OnInput
  // and Update get the new one.
  Input::Sample();
  for (auto& s : _systems) s->OnInput();

  // Needed again although fixed steps also run starts: a short frame may have no fixed step, and a
  // step may have added components.
  _world->RunStarts();
  _world->RunUpdate();
  for (auto& s : _systems) s->OnUpdateDone();

  for (auto& s : _systems) s->OnAnimate();
  _world->AdvanceDelayedDestroys(Time::deltaTime());

  _world->RunLateUpdate();
  for (auto& s : _systems) s->OnLateUpdateDone();

  for (auto& s : _systems) s->OnRender();
  for (auto& s : _systems) s->OnEndOfFrame();

  // Runs after rendering, so objects queued for destruction during the frame are removed before
  // the scene manager's frame-end work.
  _world->ProcessDestroyQueue();
  _scenes->ProcessFrameEnd();
  for (auto& s : _systems) s->OnFrameEnd();
  ++_frameCount;
}

void Engine::Run(int frames, double realDt) {
  // Quit is looked at between frames, so the frame that requests it still completes.
  for (int i = 0; i < frames && !Application::isQuitRequested(); ++i) Tick(realDt);
}

nlohmann::json Engine::DumpState() const {
  nlohmann::json state = nlohmann::json::object();
  state["frame"] = _frameCount;
  state["time"] = Time::time();
  state["unscaledTime"] = Time::unscaledTime();
  state["timeScale"] = Time::timeScale();
  if (const Scene* s = _world->activeScene()) {
    state["scene"] = {{"name", s->name()}, {"buildIndex", s->buildIndex()}};
  } else {
    state["scene"] = nullptr;
  }
  state["prefs"] = nlohmann::json::object();
  // Every system writes into the same object, in system order, so a later one can overwrite an
  // earlier key.
  for (const auto& s : _systems) s->OnDumpState(state);
  return state;
}

}  // namespace engine
