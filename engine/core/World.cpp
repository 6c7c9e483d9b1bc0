/*
 * Keeps the objects in one flat store and takes them from asleep to awake to deleted. An object is
 * created detached, then placed by AttachDetached or AddObject, and RefreshActivation decides
 * whether that wakes it. Waking queues a component for RunStarts, and the update passes then call
 * it only while it is started and enabled. A queued destroy waits for ProcessDestroyQueue, which
 * runs the callbacks first and frees the memory after. State flags are set before the matching
 * hook runs, so a hook that re-enters the world or throws finds the step already taken.
 */
#include "engine/core/World.h"

#include <algorithm>
#include <cassert>
#include <exception>

#include "engine/core/Engine.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

// Runs one lifecycle hook; an exception becomes a log entry and never leaves the frame.
template <class F>
void Invoke(Component* c, const char* hook, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    Log::Exception("{} in {}.{} on '{}'", e.what(), c->TypeName(), hook, c->gameObject()->path());
  } catch (...) {
    Log::Exception("unknown exception in {}.{} on '{}'", c->TypeName(), hook, c->gameObject()->path());
  }
}

}  // namespace

// A detached object has no scene, so null is accepted. Erasing keeps the order of the other roots,
// which is the order ForEachObject visits them in.
void World::RemoveRoot(Scene* scene, GameObject* go) {
  if (!scene) return;
  auto& roots = scene->_roots;
  auto it = std::find(roots.begin(), roots.end(), go);
  if (it != roots.end()) roots.erase(it);
}

World::World()
    : _persistent(std::make_unique<Scene>("DontDestroyOnLoad", -1, "")),
      _templates(std::make_unique<Scene>("Templates", -1, "")) {
  _persistent->_loaded = true;
  auto untitled = std::make_unique<Scene>("Untitled", -1, "");
  untitled->_loaded = true;
  _activeScene = untitled.get();
  _loaded.push_back(std::move(untitled));
}

World::~World() { Shutdown(); }

void World::Shutdown() {
  // Every woken component hears OnDisable/OnDestroy, like a quit.
  while (!_loaded.empty()) UnloadScene(_loaded.back().get());
  UnloadScene(_persistent.get());
  for (auto* root : std::vector<GameObject*>(_templates->_roots)) DeleteObjectTree(root);
  _templates->_roots.clear();
  // Destroys asked for during shutdown have nothing left to do.
  _destroyQueue.clear();
  _componentDestroyQueue.clear();
  _delayed.clear();
}

World& World::Get() { return Engine::Get().world(); }

std::unique_ptr<Scene> World::NewScene(const std::string& name, int buildIndex, const std::string& path) {
  return std::make_unique<Scene>(name, buildIndex, path);
}

void World::LoadScene(std::unique_ptr<Scene> scene) {
  Scene* s = scene.get();
  _loaded.push_back(std::move(scene));
  _activeScene = s;
  // Must be set before the loop: RefreshActivation lets a root wake only when its scene is loaded,
  // so otherwise everything would stay asleep.
  s->_loaded = true;
  for (GameObject* root : std::vector<GameObject*>(s->_roots)) RefreshActivation(root);
}

void World::UnloadScene(Scene* scene) {
  if (!scene) return;
  // Callbacks first for the whole scene, so no OnDestroy sees a half-deleted scene.
  const auto roots = scene->_roots;
  for (GameObject* root : roots)
    if (root->_activeInHierarchy) SetHierarchyActive(root, false);
  for (GameObject* root : roots) NotifyDestroyTree(root);
  // Reads the root list again, since the callbacks above may have added or removed roots after the
  // first copy was taken.
  for (GameObject* root : std::vector<GameObject*>(scene->_roots)) DeleteObjectTree(root);
  scene->_roots.clear();
  scene->_loaded = false;
  auto it = std::find_if(_loaded.begin(), _loaded.end(), [&](const auto& p) { return p.get() == scene; });
  if (it != _loaded.end()) {
    if (_activeScene == scene) _activeScene = nullptr;
    // Erasing frees the scene, so the pointer must not be followed after this. The persistent
    // scene is not in _loaded and stays on as an empty, unloaded one.
    _loaded.erase(it);
  }
  if (!_activeScene && !_loaded.empty()) _activeScene = _loaded.back().get();
}

void World::DiscardScene(std::unique_ptr<Scene> scene) {
  if (!scene) return;
  for (GameObject* root : std::vector<GameObject*>(scene->_roots)) DeleteObjectTree(root);
  scene->_roots.clear();
}

GameObject* World::CreateObject(const std::string& name) {
  std::unique_ptr<GameObject> go(new GameObject(name));
  go->_storeIndex = _objects.size();
  GameObject* raw = go.get();
  _objects.push_back(std::move(go));
  return raw;
}

void World::LinkChild(GameObject* parent, GameObject* child) {
  child->transform()->_parent = parent->transform();
  parent->transform()->_children.push_back(child->transform());
  child->transform()->MarkDirty();
}

void World::AttachDetached(GameObject* root, Transform* parent, Scene* scene) {
  if (parent) scene = parent->gameObject()->_scene;
  std::vector<GameObject*> stack{root};
  while (!stack.empty()) {
    GameObject* go = stack.back();
    stack.pop_back();
    go->_scene = scene;
    for (Transform* c : go->transform()->children()) stack.push_back(c->gameObject());
  }
  if (parent) {
    root->transform()->_parent = parent;
    parent->_children.push_back(root->transform());
  } else if (scene) {
    scene->_roots.push_back(root);
  }
  root->transform()->MarkDirty();
  RefreshActivation(root);
}

void World::AddObject(GameObject* go, Scene* scene) {
  go->_scene = scene;
  scene->_roots.push_back(go);
  RefreshActivation(go);
}

void World::MoveToScene(GameObject* root, Scene* scene) {
  if (root->_scene == scene) return;
  // SetParent makes the object a root of its old scene with its world pose kept; the next line
  // then takes it off that list.
  if (root->transform()->parent()) root->transform()->SetParent(nullptr, true);
  RemoveRoot(root->_scene, root);
  std::vector<GameObject*> stack{root};
  while (!stack.empty()) {
    GameObject* go = stack.back();
    stack.pop_back();
    go->_scene = scene;
    for (Transform* c : go->transform()->children()) stack.push_back(c->gameObject());
  }
  scene->_roots.push_back(root);
  RefreshActivation(root);
}

void World::RefreshActivation(GameObject* go) {
  const Transform* parent = go->transform()->parent();
  // For a root the scene's loaded flag stands in for the parent, and without a scene it stays
  // asleep. Example: _activeSelf true under an inactive parent gives false && true, so nothing
  // wakes.
  const bool parentActive = parent ? parent->gameObject()->_activeInHierarchy : (go->_scene && go->_scene->_loaded);
  SetHierarchyActive(go, parentActive && go->_activeSelf);
}

void World::SetHierarchyActive(GameObject* go, bool active) {
  if (go->_activeInHierarchy == active) return;
  go->_activeInHierarchy = active;
  if (active) {
    // The size is read again each turn because Awake or OnEnable may add components. The flag is
    // tested too: a hook may deactivate this very object halfway, and that nested call has then
    // already sent OnDisable.
    for (size_t i = 0; i < go->_components.size() && go->_activeInHierarchy; ++i) WakeComponent(go->_components[i].get());
    const auto kids = go->transform()->children();
    for (Transform* kid : kids) {
      if (!go->_activeInHierarchy) break;
      GameObject* child = kid->gameObject();
      // The list is a copy, so a child that a hook moved to another parent is still in it; the
      // parent check leaves it out.
      if (child->_activeSelf && child->transform()->parent() == go->transform()) SetHierarchyActive(child, true);
    }
  } else {
    ++go->_deactivationCount;
    for (size_t i = 0; i < go->_components.size(); ++i) {
      Component* c = go->_components[i].get();
      if (c->_enableCalled) {
        c->_enableCalled = false;
        ++c->_disableCount;
        Invoke(c, "OnDisable", [c] { c->OnDisable(); });
      }
    }
    const auto kids = go->transform()->children();
    for (Transform* kid : kids) {
      if (kid->parent() == go->transform()) SetHierarchyActive(kid->gameObject(), false);
    }
  }
}

void World::RegisterComponent(Component* c) {
  if (c->_isTransform) return;
  c->_listed = true;
  c->_registrationOrder = _nextSerial++;
  c->_hooks = c->HookMask();
  static constexpr uint32_t LIST_HOOKS[HOOK_LIST_COUNT] = {HOOK_FIXED_UPDATE, HOOK_UPDATE, HOOK_LATE_UPDATE};
  for (int k = 0; k < HOOK_LIST_COUNT; ++k) {
    if (!(c->_hooks & LIST_HOOKS[k])) continue;
    c->_hookIndex[k] = static_cast<uint32_t>(_hookLists[k].size());
    _hookLists[k].push_back(c);
  }
  if (c->_hooks & (HOOK_COLLISION | HOOK_TRIGGER)) c->_gameObject->_contactReceivers.push_back(c);
}

void World::UnlistBehaviour(Component* c) {
  if (!c->_listed) return;
  static constexpr uint32_t LIST_HOOKS[HOOK_LIST_COUNT] = {HOOK_FIXED_UPDATE, HOOK_UPDATE, HOOK_LATE_UPDATE};
  for (int k = 0; k < HOOK_LIST_COUNT; ++k) {
    if (!(c->_hooks & LIST_HOOKS[k])) continue;
    assert(_hookLists[k][c->_hookIndex[k]] == c);
    // A hole instead of an erase keeps the other _hookIndex values right and lets a RunHook walk
    // in progress carry on.
    _hookLists[k][c->_hookIndex[k]] = nullptr;
    _hookListsHaveHoles = true;
  }
  if (c->_hooks & (HOOK_COLLISION | HOOK_TRIGGER)) std::erase(c->_gameObject->_contactReceivers, c);
  UnqueueStart(c);
  c->_listed = false;
}

void World::QueueStart(Component* c) {
  if (c->_startQueued || c->_started || !c->_listed) return;
  c->_startQueued = true;
  // The pass has already gone by this serial. With the pass at 8, serial 5 is put off to the next
  // pass, while serial 9 still goes into _pendingStarts.
  if (_inStartPass && c->_registrationOrder <= _startSerial) {
    _deferredStarts.push_back(c);
    return;
  }
  // Usually the newest component: found at the end. A pass in progress only looks ahead.
  size_t at = _pendingStarts.size();
  // Slots up to _startIndex are done, so the search back from the end stops there. With serials 3,
  // 5, 9 waiting, 7 steps over 9, stops at 5 and is inserted at index 2. Null slots are stepped
  // over as well.
  const size_t first = _inStartPass ? _startIndex + 1 : 0;
  while (at > first && (!_pendingStarts[at - 1] || _pendingStarts[at - 1]->_registrationOrder > c->_registrationOrder)) --at;
  _pendingStarts.insert(_pendingStarts.begin() + static_cast<long>(at), c);
}

void World::UnqueueStart(Component* c) {
  if (!c->_startQueued) return;
  c->_startQueued = false;
  // The slot in _pendingStarts is set to null and not erased, so _startIndex stays right during a
  // pass. _deferredStarts is not walked by the pass and can simply be shortened.
  auto it = std::find(_pendingStarts.begin(), _pendingStarts.end(), c);
  if (it != _pendingStarts.end()) {
    *it = nullptr;
  } else {
    std::erase(_deferredStarts, c);
  }
}

void World::WakeComponent(Component* c) {
  GameObject* go = c->_gameObject;
  if (!go->_activeInHierarchy || c->_destroyRequested) return;
  if (!c->_awoken) {
    c->_awoken = true;
    if (!c->_isTransform) Invoke(c, "Awake", [c] { c->Awake(); });
  }
  // Everything is tested again because Awake may have disabled the component, deactivated its
  // object or asked for its destruction. In those cases neither Start nor OnEnable follows.
  if (c->_enabled && go->_activeInHierarchy && !c->_enableCalled && !c->_destroyRequested) {
    c->_enableCalled = true;
    QueueStart(c);
    if (!c->_isTransform) Invoke(c, "OnEnable", [c] { c->OnEnable(); });
  }
}

void World::RunStarts() {
  if (_pendingStarts.empty()) return;
  // Registration order; components that start others get them started in the same pass
  // when they come later in that order.
  _inStartPass = true;
  for (_startIndex = 0; _startIndex < _pendingStarts.size(); ++_startIndex) {
    Component* c = _pendingStarts[_startIndex];
    if (!c) continue;
    _pendingStarts[_startIndex] = nullptr;
    c->_startQueued = false;
    _startSerial = c->_registrationOrder;
    // A component disabled since it was queued is dropped here with _started still false, so its
    // next enable queues it again.
    if (!c->_started && c->_enableCalled) {
      c->_started = true;
      Invoke(c, "Start", [c] { c->Start(); });
    }
  }
  _inStartPass = false;
  _pendingStarts.clear();
  if (!_deferredStarts.empty()) {
    std::sort(_deferredStarts.begin(), _deferredStarts.end(),
              [](const Component* a, const Component* b) { return a->_registrationOrder < b->_registrationOrder; });
    _pendingStarts.swap(_deferredStarts);
  }
}

template <class F>
void World::RunHook(HookList list, const char* hook, F&& call) {
  // Components added during the walk wait for the next one (snapshot size).
  const size_t n = _hookLists[list].size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = _hookLists[list][i];
    if (c && c->_started && c->_enableCalled) Invoke(c, hook, [&] { call(c); });
  }
}

void World::RunFixedUpdate() {
  RunHook(FIXED_UPDATE_LIST, "FixedUpdate", [](Component* c) { c->FixedUpdate(); });
}

void World::RunUpdate() {
  RunHook(UPDATE_LIST, "Update", [](Component* c) { c->Update(); });
}

void World::RunLateUpdate() {
  RunHook(LATE_UPDATE_LIST, "LateUpdate", [](Component* c) { c->LateUpdate(); });
}

void World::QueueDestroy(GameObject* go, float delay) {
  if (!go) return;
  if (delay > 0.0f) {
    // A timer does not set _destroyRequested, so a later call without delay can still destroy the
    // object sooner.
    _delayed.push_back({Ref<GameObject>(go), delay});
    return;
  }
  if (go->_destroyRequested) return;
  go->_destroyRequested = true;
  _destroyQueue.emplace_back(go);
}

void World::QueueDestroy(Component* c) {
  if (!c || c->_destroyRequested) return;
  if (c->_isTransform) {
    Log::Error("a Transform cannot be destroyed on its own ('{}'); destroy its object", c->gameObject()->path());
    return;
  }
  c->_destroyRequested = true;
  _componentDestroyQueue.emplace_back(c);
}

void World::AdvanceDelayedDestroys(float scaledDt) {
  if (_delayed.empty()) return;
  for (auto& d : _delayed) {
    d.remaining -= scaledDt;
    // A delay of 0 takes the immediate branch, which leaves _delayed alone while it is walked.
    // With 0.5 left and steps of 0.2, the object is queued on the third call, at about -0.1.
    if (d.remaining <= 0.0f && d.target) QueueDestroy(d.target.get(), 0.0f);
  }
  std::erase_if(_delayed, [](const Delayed& d) { return d.remaining <= 0.0f || !d.target; });
}

void World::ProcessDestroyQueue() {
  // Destruction callbacks may destroy more; keep going until both queues are drained.
  while (!_destroyQueue.empty() || !_componentDestroyQueue.empty()) {
    // Moved to a local so that callbacks append to the member and not to the list being walked;
    // the outer loop then picks those up. The clear gives the moved-from vector a known state.
    auto objects = std::move(_destroyQueue);
    _destroyQueue.clear();
    for (auto& ref : objects)
      if (GameObject* go = ref.get()) DestroyImmediate(go);
    auto comps = std::move(_componentDestroyQueue);
    _componentDestroyQueue.clear();
    for (auto& ref : comps)
      if (Component* c = ref.get()) DestroyComponentNow(c);
  }
  if (_hookListsHaveHoles) {
    for (int k = 0; k < HOOK_LIST_COUNT; ++k) {
      // Slots shift here, so this must not run inside a RunHook walk. A list of a, null, b becomes
      // a, b, and the _hookIndex of b drops from 2 to 1.
      std::erase(_hookLists[k], nullptr);
      for (size_t i = 0; i < _hookLists[k].size(); ++i) _hookLists[k][i]->_hookIndex[k] = static_cast<uint32_t>(i);
    }
    _hookListsHaveHoles = false;
  }
}

void World::DestroyImmediate(GameObject* go) {
  // The order matters: OnDisable for the whole tree, then OnDestroy, then unlinking, then
  // deletion, so the hooks still find the object in its place in the hierarchy.
  if (go->_activeInHierarchy) SetHierarchyActive(go, false);
  NotifyDestroyTree(go);
  if (Transform* parent = go->transform()->parent()) {
    auto& kids = parent->_children;
    kids.erase(std::remove(kids.begin(), kids.end(), go->transform()), kids.end());
    parent->_changeStamp++;
    go->transform()->_parent = nullptr;
  } else {
    RemoveRoot(go->_scene, go);
  }
  DeleteObjectTree(go);
}

void World::NotifyDestroyTree(GameObject* go) {
  go->_destroyRequested = true;
  const auto kids = go->transform()->children();
  // Children hear OnDestroy before their parent. A component that never woke gets no OnDestroy at
  // all.
  for (Transform* kid : kids) NotifyDestroyTree(kid->gameObject());
  for (size_t i = 0; i < go->_components.size(); ++i) {
    Component* c = go->_components[i].get();
    if (c->_awoken && !c->_isTransform) {
      c->_awoken = false;  // OnDestroy runs once
      Invoke(c, "OnDestroy", [c] { c->OnDestroy(); });
    }
  }
}

void World::DestroyComponentNow(Component* c) {
  if (c->_enableCalled) {
    c->_enableCalled = false;
    ++c->_disableCount;
    Invoke(c, "OnDisable", [c] { c->OnDisable(); });
  }
  if (c->_awoken) {
    c->_awoken = false;
    Invoke(c, "OnDestroy", [c] { c->OnDestroy(); });
  }
  GameObject* go = c->_gameObject;
  auto it = std::find_if(go->_components.begin(), go->_components.end(), [&](const auto& p) { return p.get() == c; });
  if (it == go->_components.end()) return;
  // Keeps the component alive after it leaves the list, as UnlistBehaviour still reads it; it is
  // freed on return.
  std::unique_ptr<Component> owned = std::move(*it);
  go->_components.erase(it);
  UnlistBehaviour(c);
}

void World::DeleteObjectTree(GameObject* go) {
  const auto kids = go->transform()->children();
  for (Transform* kid : kids) {
    kid->_parent = nullptr;
    DeleteObjectTree(kid->gameObject());
  }
  go->transform()->_children.clear();
  for (auto& c : go->_components) UnlistBehaviour(c.get());
  // Read only after the children are gone, because each of their deletions may have moved this
  // object to another slot.
  const size_t index = go->_storeIndex;
  assert(index < _objects.size() && _objects[index].get() == go);
  std::unique_ptr<GameObject> owned = std::move(_objects[index]);
  // The last object fills the gap, so the store keeps no order. Removing index 1 of 5 moves index
  // 4 into slot 1 and leaves 4 objects.
  if (index + 1 != _objects.size()) {
    _objects[index] = std::move(_objects.back());
    _objects[index]->_storeIndex = index;
  }
  _objects.pop_back();
  // Components go before the object so their destructors still see their owner.
  while (!owned->_components.empty()) owned->_components.pop_back();
}

// When fn returns false the whole walk ends. Without includeInactive, an inactive object hides its
// entire subtree. The lists are walked live, so fn must not add, move or remove objects. Templates
// are not visited.
void World::ForEachObject(bool includeInactive, const std::function<bool(GameObject*)>& fn) const {
  // Scene order, then pre-order within each root: deterministic for the same scene.
  auto walk = [&](auto&& self, GameObject* go) -> bool {
    if (!includeInactive && !go->_activeInHierarchy) return true;
    if (!fn(go)) return false;
    for (Transform* kid : go->transform()->children())
      if (!self(self, kid->gameObject())) return false;
    return true;
  };
  std::vector<Scene*> scenes;
  for (const auto& s : _loaded) scenes.push_back(s.get());
  scenes.push_back(_persistent.get());
  for (Scene* s : scenes)
    for (GameObject* root : s->_roots)
      if (!walk(walk, root)) return;
}

void ForEachLoadedObject(bool includeInactive, const std::function<bool(GameObject*)>& fn) {
  World::Get().ForEachObject(includeInactive, fn);
}

}  // namespace engine
