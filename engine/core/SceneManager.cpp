/*
 * Carries each load from request to completion. A request queues an operation and starts its parse
 * on another thread; ProcessFrameEnd later builds the scene, swaps it in and finishes the
 * operation, or finishes it as failed once errors were collected. Progress doubles as the state:
 * below 0.9 the scene is not built, at 0.9 it waits to activate. Finished operations leave the
 * queue at the end of the pass.
 */
#include "engine/core/SceneManager.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/data/JsonRead.h"
#include "engine/log/Log.h"

namespace engine {

SceneManager::SceneManager(Engine& engine) : _engine(engine) {}

SceneManager::~SceneManager() {
  for (auto& op : _pending)
    if (op->_parse.valid()) op->_parse.wait();
  for (auto& op : _pending) World::Get().DiscardScene(std::move(op->_scene));
}

SceneManager& SceneManager::Get() { return Engine::Get().scenes(); }

bool SceneManager::LoadBuildList() {
  const std::string display = "scenes/build.json";
  const std::string full = Application::contentPath() + "/" + display;
  nlohmann::json doc;
  std::string error;
  switch (ReadJsonFile(full, CONTENT_JSON, doc, error)) {
    case ReadStatus::Ok: break;
    case ReadStatus::Missing: Log::Error("{}: cannot read the scene build list: {}", display, error); return false;
    case ReadStatus::Refused: Log::Error("{}: {}", display, error); return false;
  }
  if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) {
    Log::Error("{}: expected {{\"scenes\": [\"file.json\", ...]}}", display);
    return false;
  }
  std::vector<std::string> files;
  for (const auto& s : doc["scenes"]) {
    if (!s.is_string()) {
      Log::Error("{}: every scene entry must be a file name, got {}", display, ShortName(s.dump()));
      return false;
    }
    files.push_back(s.get<std::string>());
  }
  // Replaced only after every entry passed, so a bad file leaves the previous list in place.
  _buildList = std::move(files);
  return true;
}

void SceneManager::SetBuildList(std::vector<std::string> files) { _buildList = std::move(files); }

std::string SceneManager::ScenePath(int buildIndex) const {
  // An empty path means there is no such scene; LoadSceneAsync turns it into an error.
  if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) return "";
  return "scenes/" + _buildList[static_cast<size_t>(buildIndex)];
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
  auto op = std::make_shared<AsyncOperation>();
  op->_buildIndex = buildIndex;
  const std::string display = ScenePath(buildIndex);
  if (display.empty()) {
    // Only recorded here. ProcessFrameEnd finishes the operation, so the caller can still
    // subscribe to completed() after receiving it.
    op->_errors.push_back(DataError{"scenes/build.json", "", "", "",
                                    "no scene with build index " + std::to_string(buildIndex) + " (" +
                                        std::to_string(sceneCountInBuildSettings()) + " in the build)"});
  } else {
    const std::string full = Application::contentPath() + "/" + display;
    // The strings are captured by copy because the worker can outlive this call.
    op->_parse = std::async(std::launch::async, [full, display] { return ParseDocumentFile(full, display); });
  }
  _pending.push_back(op);
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::LoadScene(int buildIndex) {
  auto op = LoadSceneAsync(buildIndex);
  op->SetAllowSceneActivation(true);
  return op;
}

std::shared_ptr<AsyncOperation> SceneManager::ReloadActiveScene() { return LoadScene(activeSceneBuildIndex()); }

Scene* SceneManager::GetActiveScene() const { return World::Get().activeScene(); }

int SceneManager::activeSceneBuildIndex() const {
  const Scene* s = GetActiveScene();
  return s ? s->buildIndex() : -1;
}

void SceneManager::Build(AsyncOperation& op) {
  // Taking the result makes the future invalid, which keeps ProcessFrameEnd from building this
  // operation again.
  ParsedDocument parsed = op._parse.get();
  auto scene = World::Get().NewScene(parsed.doc.is_object() && parsed.doc.contains("name") && parsed.doc["name"].is_string()
                                         ? parsed.doc["name"].get<std::string>()
                                         : ScenePath(op._buildIndex),
                                     op._buildIndex, ScenePath(op._buildIndex));
  if (!BuildScene(parsed, *scene, op._errors)) {
    World::Get().DiscardScene(std::move(scene));
    return;
  }
  for (const auto& s : _engine.systems()) s->OnSceneBuilt(*scene);
  op._scene = std::move(scene);
  op._progress = 0.9f;
}

void SceneManager::Finish(AsyncOperation& op, bool failed) {
  // The state is final before the event is raised, so handlers read the outcome from the operation
  // itself.
  op._done = true;
  op._failed = failed;
  if (failed) {
    Log::Error("scene load (build index {}) refused:\n{}", op._buildIndex, JoinErrors(op._errors));
  } else {
    op._progress = 1.0f;
  }
  op._completed.Raise();
}

void SceneManager::Activate(AsyncOperation& op) {
  World& world = World::Get();
  // Systems hear of the new scene while the old one is still active, and of the old one's
  // unloading before it is unloaded.
  for (const auto& s : _engine.systems()) s->OnSceneActivating(*op._scene);
  if (Scene* old = world.activeScene()) {
    for (const auto& s : _engine.systems()) s->OnSceneUnloading(*old);
    sceneUnloading.Raise(*old);
    world.UnloadScene(old);
  }
  // The move below empties op._scene, so the later notifications need this pointer.
  Scene* scene = op._scene.get();
  world.LoadScene(std::move(op._scene));
  for (const auto& s : _engine.systems()) s->OnSceneActivated(*scene);
  sceneLoaded.Raise(*scene);
}

bool SceneManager::SystemsReady(const AsyncOperation& op) const {
  // Deterministic loading does not ask the systems, so their readiness cannot shift the frame of
  // activation.
  if (_engine.config().deterministicLoading || !op._scene) return true;
  return std::all_of(_engine.systems().begin(), _engine.systems().end(),
                     [&](const auto& s) { return s->IsReadyToActivate(*op._scene); });
}

void SceneManager::ProcessFrameEnd() {
  if (_pending.empty()) return;
  bool activatedOne = false;
  // Indexed, with the size read on each pass: a callback may request another load, which appends
  // to _pending and would invalidate iterators.
  for (size_t i = 0; i < _pending.size(); ++i) {
    auto op = _pending[i];  // keep alive through callbacks
    if (!op->_done && op->_progress < 0.9f && op->_errors.empty() && op->_parse.valid()) {
      // Deterministic loading skips the poll; Build then blocks until the parse ends.
      const bool ready = _engine.config().deterministicLoading ||
                         op->_parse.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
      if (ready) Build(*op);
    }
    if (!op->_done && !op->_errors.empty()) {
      Finish(*op, true);
      continue;
    }
    // Only the oldest unfinished load may activate, one per frame.
    const bool head = std::all_of(_pending.begin(), _pending.begin() + static_cast<long>(i),
                                  [](const auto& p) { return p->_done; });
    // With two loads built and allowed, the first activates in this frame. The second then counts
    // as head, but activatedOne holds it until the next frame. A failed load counts as done and
    // does not block those behind it.
    if (!op->_done && head && !activatedOne && op->_progress >= 0.9f && op->_allow && SystemsReady(*op)) {
      Activate(*op);
      activatedOne = true;
      Finish(*op, false);
    }
  }
  std::erase_if(_pending, [](const auto& p) { return p->_done; });
}

}  // namespace engine
