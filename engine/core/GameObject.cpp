/*
 * Builds game objects, attaches components and looks objects up, and keeps the per-thread memory
 * of casts behind component searches. An object owns its components, and its Transform holds index
 * 0 from construction on. Registration, waking, activation, scene moves and destruction are handed
 * to the World, so these methods set the object's own fields first and then call it. ComponentAs
 * asks KnownCast first and reports the result of a real dynamic_cast through RememberCast only
 * after a miss.
 */
#include "engine/core/GameObject.h"

#include <cassert>
#include <cstdint>
#include <unordered_map>

#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/log/Log.h"

namespace engine {

namespace detail {
namespace {
// Compares type_info addresses, not type names. If one type had two type_info objects, it would
// only take two entries with the same answer.
struct CastKey {
  const std::type_info* concrete;
  const std::type_info* target;
  bool operator==(const CastKey&) const = default;
};
struct CastKeyHash {
  size_t operator()(const CastKey& k) const {
    const auto a = reinterpret_cast<uintptr_t>(k.concrete), b = reinterpret_cast<uintptr_t>(k.target);
    return static_cast<size_t>(a * 0x9E3779B97F4A7C15ull ^ (b + 0x7F4A7C15ull + (a << 6) + (a >> 2)));
  }
};
// Every answer, and in front of them a small direct-mapped table of the recent ones: a search
// asks the same few pairs over and over, and a hash map lookup costs more than the cast it
// saves when the types match.
struct CastSlot {
  CastKey key{nullptr, nullptr};
  std::ptrdiff_t offset = NOT_A_TARGET;
};
// A 64-bit key shifted right by 54 leaves 10 bits, 0 to 1023, so this size and the shift in
// RecentSlot must change together.
constexpr size_t RECENT_SLOTS = 1024;  // indexed by the top 10 bits of a mixed key
struct KnownCastTable {
  std::unordered_map<CastKey, std::ptrdiff_t, CastKeyHash> all;
  CastSlot recent[RECENT_SLOTS];
};
// One table per thread, so lookups and inserts need no lock; each thread learns its casts anew.
KnownCastTable& KnownCasts() {
  thread_local KnownCastTable known;
  return known;
}
CastSlot& RecentSlot(KnownCastTable& table, const CastKey& key) {
  const auto a = reinterpret_cast<uintptr_t>(key.concrete), b = reinterpret_cast<uintptr_t>(key.target);
  const uint64_t mixed = (a ^ (b * 0x9E3779B97F4A7C15ull)) * 0xC2B2AE3D27D4EB4Full;
  return table.recent[mixed >> 54];
}
}  // namespace

// True means the answer is known, not that the cast succeeds: a remembered failure returns true
// with offset NOT_A_TARGET.
bool KnownCast(const std::type_info& concrete, const std::type_info& target, std::ptrdiff_t& offset) {
  KnownCastTable& table = KnownCasts();
  const CastKey key{&concrete, &target};
  CastSlot& slot = RecentSlot(table, key);
  // An unused slot holds null pointers and cannot match, because a real key is made of two
  // addresses.
  if (slot.key == key) {
    offset = slot.offset;
    return true;
  }
  const auto it = table.all.find(key);
  if (it == table.all.end()) return false;
  // Evicts whichever pair held this slot; that pair stays in the full map and can be brought back
  // from there.
  slot = CastSlot{key, it->second};
  offset = it->second;
  return true;
}

void RememberCast(const std::type_info& concrete, const std::type_info& target, std::ptrdiff_t offset) {
  KnownCastTable& table = KnownCasts();
  const CastKey key{&concrete, &target};
  table.all.emplace(key, offset);
  RecentSlot(table, key) = CastSlot{key, offset};
}
}  // namespace detail

// The Transform is wired by hand instead of through AddComponentInstance, which would register it
// with the World and needs _transform to be set already.
GameObject::GameObject(std::string name) : _name(std::move(name)) {
  auto t = std::make_unique<Transform>();
  t->_gameObject = this;
  t->_transform = t.get();
  _transform = t.get();
  _components.push_back(std::move(t));
}

GameObject::~GameObject() = default;

GameObject* GameObject::Create(const std::string& name, Scene* scene) {
  World& world = World::Get();
  GameObject* go = world.CreateObject(name);
  world.AddObject(go, scene ? scene : world.activeScene());
  return go;
}

GameObject* GameObject::Create(const std::string& name, Transform* parent) {
  // The cast picks the Scene overload; a bare nullptr would fit both Create functions equally
  // well.
  if (!parent) return Create(name, static_cast<Scene*>(nullptr));
  World& world = World::Get();
  GameObject* go = world.CreateObject(name);
  world.AttachDetached(go, parent, nullptr);
  return go;
}

void GameObject::SetLayer(int layer) {
  if (layer < 0 || layer > 31) {
    Log::Error("layer {} out of range [0, 31] for '{}'", layer, path());
    return;
  }
  _layer = layer;
}

void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  World::Get().RefreshActivation(this);
}

// Takes ownership, then registers, then wakes. The back pointers are set before the World sees the
// component, so code run on waking can already reach its object and transform. On an object
// inactive in the hierarchy the component is registered but not woken here.
Component* GameObject::AddComponentInstance(std::unique_ptr<Component> c) {
  Component* raw = c.get();
  raw->_gameObject = this;
  raw->_transform = _transform;
  _components.push_back(std::move(c));
  World& world = World::Get();
  world.RegisterComponent(raw);
  if (_activeInHierarchy) world.WakeComponent(raw);
  return raw;
}

Component* GameObject::AddComponent(const std::string& typeName) {
  auto c = ComponentRegistry::Create(typeName);
  if (!c) {
    Log::Error("unknown component type '{}' added to '{}'", typeName, path());
    return nullptr;
  }
  return AddComponentInstance(std::move(c));
}

// Moves pose, parent link and wake state to the new Transform, so it takes over as one that has
// already been through those stages. The old one must stay alive until everything is copied.
void GameObject::ReplaceTransformWith(std::unique_ptr<Transform> t) {
  assert(_transform->children().empty() && "ReplaceTransform before adding children");
  Transform* old = _transform;
  t->_gameObject = this;
  t->_localPosition = old->_localPosition;
  t->_localRotation = old->_localRotation;
  t->_localScale = old->_localScale;
  t->_parent = old->_parent;
  t->_awoken = old->_awoken;
  t->_enableCalled = old->_enableCalled;
  if (old->_parent) {
    // Swaps the pointer in place, which keeps the object's position among its siblings.
    for (auto& kid : old->_parent->_children)
      if (kid == old) kid = t.get();
  }
  _transform = t.get();
  // Destroys the old Transform, so `old` dangles from here on. The other components still point at
  // it until the next loop repoints them.
  _components[0] = std::move(t);
  for (auto& c : _components) c->_transform = _transform;
  _transform->MarkDirty();
}

std::string GameObject::path() const {
  std::string p = _name;
  // Walks upward and prepends: "Grandchild", then "Child/Grandchild", then
  // "Root/Child/Grandchild".
  for (const Transform* t = _transform->parent(); t; t = t->parent()) p = t->gameObject()->name() + "/" + p;
  return p;
}

GameObject* GameObject::Find(const std::string& name) {
  GameObject* found = nullptr;
  // The callback asks for further objects only while nothing has been found, so the first match in
  // walk order is kept.
  ForEachLoadedObject(false, [&](GameObject* go) {
    if (go->name() == name) found = go;
    return found == nullptr;
  });
  return found;
}

GameObject* GameObject::FindWithTag(const std::string& tag) {
  GameObject* found = nullptr;
  ForEachLoadedObject(false, [&](GameObject* go) {
    if (go->_tag == tag) found = go;
    return found == nullptr;
  });
  return found;
}

std::vector<GameObject*> GameObject::FindGameObjectsWithTag(const std::string& tag) {
  std::vector<GameObject*> out;
  ForEachLoadedObject(false, [&](GameObject* go) {
    if (go->_tag == tag) out.push_back(go);
    return true;
  });
  return out;
}

void Destroy(GameObject* object, float delaySeconds) {
  if (object) World::Get().QueueDestroy(object, delaySeconds);
}

void Destroy(Component* component) {
  if (component) World::Get().QueueDestroy(component);
}

// Moves the whole tree from the root down, so siblings and ancestors of the given object persist
// too.
void DontDestroyOnLoad(GameObject* object) {
  if (!object) return;
  World& world = World::Get();
  GameObject* root = object->transform()->root()->gameObject();
  if (root != object) Log::Warning("DontDestroyOnLoad on '{}' moves its root '{}'", object->path(), root->name());
  world.MoveToScene(root, world.persistentScene());
}

}  // namespace engine
