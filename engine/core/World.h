#pragma once
// Owns every game object and runs the lifecycle: activation, per-frame calls in creation
// order, deferred destruction. Lists are never mutated while walked: additions during a walk
// wait for the next walk, removals leave holes that are compacted at the end of the frame.

#include <functional>
#include <memory>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

class World {
 public:
  World();
  ~World();
  static World& Get();
  // Unloads every scene (OnDisable / OnDestroy for all) while the world is still reachable,
  // so callbacks may call Destroy or SetActive. The destructor does it if nobody did.
  void Shutdown();

  Scene* activeScene() const { return _activeScene; }
  Scene* persistentScene() const { return _persistent.get(); }
  Scene* templateScene() const { return _templates.get(); }
  void SetActiveScene(Scene* scene) { _activeScene = scene; }

  // A scene that is not loaded yet: objects built into it stay asleep until it is loaded.
  std::unique_ptr<Scene> NewScene(const std::string& name, int buildIndex, const std::string& path);
  // Makes a built scene the active one (taking ownership), waking its objects.
  void LoadScene(std::unique_ptr<Scene> scene);
  // Destroys every object of the scene now (with OnDisable/OnDestroy where they woke).
  void UnloadScene(Scene* scene);
  // Destroys a scene that was never loaded (a refused build): no callbacks run.
  void DiscardScene(std::unique_ptr<Scene> scene);
  const std::vector<std::unique_ptr<Scene>>& loadedScenes() const { return _loaded; }

  // Lifecycle passes of the frame.
  void RunStarts();
  void RunFixedUpdate();
  void RunUpdate();
  void RunLateUpdate();
  void AdvanceDelayedDestroys(float scaledDt);
  void ProcessDestroyQueue();

  void QueueDestroy(GameObject* go, float delay);
  void QueueDestroy(Component* c);
  void MoveToScene(GameObject* root, Scene* scene);

  // Internal steps used by GameObject/Transform/Instantiate.
  // A detached object: no scene, no parent, asleep. Link it with AttachDetached.
  GameObject* CreateObject(const std::string& name);
  // Links a detached child under a detached or attached parent without waking anything.
  void LinkChild(GameObject* parent, GameObject* child);
  // Places a detached tree under `parent` (or as a root of `scene`) and wakes it if active.
  void AttachDetached(GameObject* root, Transform* parent, Scene* scene);
  void AddObject(GameObject* go, Scene* scene);
  void RefreshActivation(GameObject* go);
  void RegisterComponent(Component* c);
  void WakeComponent(Component* c);
  void DestroyImmediate(GameObject* go);
  void ForEachObject(bool includeInactive, const std::function<bool(GameObject*)>& fn) const;
  size_t objectCount() const { return _objects.size(); }
  // Grows with every component added anywhere (a scene load, Instantiate, AddComponent): a
  // search result kept while this stays the same can only have lost objects, not missed any.
  uint64_t componentsAdded() const { return _nextSerial - 1; }

 private:
  static void RemoveRoot(Scene* scene, GameObject* go);
  void SetHierarchyActive(GameObject* go, bool active);
  void DestroyComponentNow(Component* c);
  void UnlistBehaviour(Component* c);
  void DeleteObjectTree(GameObject* go);
  void NotifyDestroyTree(GameObject* go);

  enum HookList { FIXED_UPDATE_LIST, UPDATE_LIST, LATE_UPDATE_LIST, HOOK_LIST_COUNT };
  template <class F>
  void RunHook(HookList list, const char* hook, F&& call);
  void QueueStart(Component* c);
  void UnqueueStart(Component* c);

  std::vector<std::unique_ptr<GameObject>> _objects;
  // Per hook, the components whose type overrides it, in registration order (null = removed,
  // compacted at the end of the frame): a frame walks only what has something to run.
  std::vector<Component*> _hookLists[HOOK_LIST_COUNT];
  bool _hookListsHaveHoles = false;
  uint64_t _nextSerial = 1;
  // Enabled components waiting for Start, in registration order (null = started or gone).
  // A component enabled during a start pass behind the pass's position starts in the next.
  std::vector<Component*> _pendingStarts;
  std::vector<Component*> _deferredStarts;
  bool _inStartPass = false;
  size_t _startIndex = 0;     // the pass's position in _pendingStarts
  uint64_t _startSerial = 0;  // serial of the component the pass is at
  std::vector<std::unique_ptr<Scene>> _loaded;
  std::unique_ptr<Scene> _persistent;
  std::unique_ptr<Scene> _templates;
  Scene* _activeScene = nullptr;
  std::vector<Ref<GameObject>> _destroyQueue;
  std::vector<Ref<Component>> _componentDestroyQueue;
  struct Delayed {
    Ref<GameObject> target;
    float remaining;
  };
  std::vector<Delayed> _delayed;
};

}  // namespace engine
