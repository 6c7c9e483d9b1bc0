#pragma once
// Scenes by build index (content/scenes/build.json lists the files in order). Loads replace
// the active scene and keep the persistent objects. A load parses its file on a worker
// thread, builds the objects asleep, reports progress 0.9, and activates at the end of a
// frame once activation is allowed. Loads activate one at a time, in request order.

#include <future>
#include <memory>
#include <string>
#include <vector>

#include "engine/data/SceneBuilder.h"
#include "engine/events/Event.h"

namespace engine {

class Scene;
class Engine;

class AsyncOperation {
 public:
  // 0 while parsing, 0.9 when built and waiting for activation, 1 when done.
  float progress() const { return _progress; }
  bool isDone() const { return _done; }
  bool failed() const { return _failed; }
  int buildIndex() const { return _buildIndex; }
  bool allowSceneActivation() const { return _allow; }
  void SetAllowSceneActivation(bool allow) { _allow = allow; }
  // Raised once when the operation ends, successfully or not.
  Event<>& completed() { return _completed; }
  const std::vector<DataError>& errors() const { return _errors; }

 private:
  friend class SceneManager;
  int _buildIndex = -1;
  float _progress = 0.0f;
  bool _done = false;
  bool _failed = false;
  bool _allow = true;
  std::future<ParsedDocument> _parse;
  std::unique_ptr<Scene> _scene;
  std::vector<DataError> _errors;
  Event<> _completed;
};

class SceneManager {
 public:
  explicit SceneManager(Engine& engine);
  ~SceneManager();
  static SceneManager& Get();

  // Reads content/scenes/build.json; false (and a logged error) when it is missing or bad.
  bool LoadBuildList();
  void SetBuildList(std::vector<std::string> files);
  int sceneCountInBuildSettings() const { return static_cast<int>(_buildList.size()); }
  std::string ScenePath(int buildIndex) const;

  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  // Loads with activation allowed; the new scene is active after this frame.
  std::shared_ptr<AsyncOperation> LoadScene(int buildIndex);
  std::shared_ptr<AsyncOperation> ReloadActiveScene();
  Scene* GetActiveScene() const;
  int activeSceneBuildIndex() const;
  bool hasPendingLoads() const { return !_pending.empty(); }

  Event<Scene&> sceneLoaded;
  Event<Scene&> sceneUnloading;

  // Engine use: end-of-frame processing (build, activation).
  void ProcessFrameEnd();

 private:
  void Build(AsyncOperation& op);
  void Activate(AsyncOperation& op);
  void Finish(AsyncOperation& op, bool failed);
  bool SystemsReady(const AsyncOperation& op) const;

  Engine& _engine;
  std::vector<std::string> _buildList;
  std::vector<std::shared_ptr<AsyncOperation>> _pending;
};

}  // namespace engine
