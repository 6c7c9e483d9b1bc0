#pragma once
// A node of a scene: name, tag, layer, active flag, a Transform, components, children.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Math.h"
#include "engine/core/Transform.h"

namespace engine {

class Scene;

namespace detail {
// Where components of one concrete type hold their `target` part: the byte offset from the
// Component part, or NOT_A_TARGET. False while not known yet. The offset is the same for
// every object of one most-derived type, so one dynamic_cast per pair of types answers all.
inline constexpr std::ptrdiff_t NOT_A_TARGET = PTRDIFF_MIN;
bool KnownCast(const std::type_info& concrete, const std::type_info& target, std::ptrdiff_t& offset);
void RememberCast(const std::type_info& concrete, const std::type_info& target, std::ptrdiff_t offset);
}  // namespace detail

// dynamic_cast<T*>(c) for a component (null stays null), with the answer for c's concrete type
// remembered per thread: a dynamic_cast walks the class hierarchy comparing type names, and
// most components a search looks at are not of the kind it looks for.
template <class T>
T* ComponentAs(Component* c) {
  if (!c) return nullptr;
  const std::type_info& concrete = typeid(*c);
  std::ptrdiff_t offset = detail::NOT_A_TARGET;
  if (!detail::KnownCast(concrete, typeid(T), offset)) {
    T* t = dynamic_cast<T*>(c);
    if (t) offset = reinterpret_cast<const char*>(t) - reinterpret_cast<const char*>(c);
    detail::RememberCast(concrete, typeid(T), offset);
    return t;
  }
  if (offset == detail::NOT_A_TARGET) return nullptr;
  return reinterpret_cast<T*>(reinterpret_cast<char*>(c) + offset);
}

class GameObject : public Object {
 public:
  // Creates an active object at the root of `scene` (the active scene when null).
  static GameObject* Create(const std::string& name = "GameObject", Scene* scene = nullptr);
  // Creates an active object as a child of `parent` with an identity local pose.
  static GameObject* Create(const std::string& name, Transform* parent);
  ~GameObject() override;

  const std::string& name() const { return _name; }
  void SetName(std::string name) {
    _name = std::move(name);
    ++s_nameStamp;
  }
  // Grows whenever any object is renamed (key for caches of lookups by name).
  static uint64_t nameStamp() { return s_nameStamp; }
  const std::string& tag() const { return _tag; }
  void SetTag(std::string tag) { _tag = std::move(tag); }
  bool CompareTag(const std::string& tag) const { return _tag == tag; }
  int layer() const { return _layer; }
  void SetLayer(int layer);

  bool activeSelf() const { return _activeSelf; }
  bool activeInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool active);
  // Grows each time the object stops being active in the hierarchy; timed sequences that
  // started under an older value have been interrupted.
  uint32_t deactivationCount() const { return _deactivationCount; }

  Transform* transform() const { return _transform; }
  Scene* scene() const { return _scene; }

  template <class T, class... A>
  T* AddComponent(A&&... args);
  // Adds a component by its registered type name; null (and a logged error) when unknown.
  Component* AddComponent(const std::string& typeName);
  // Swaps the plain Transform for a subclass (a RectTransform); only before children exist.
  template <class T>
  T* ReplaceTransform();
  void ReplaceTransformWith(std::unique_ptr<Transform> t);
  // Adds an already made component (registry factories, Instantiate).
  Component* AddComponentInstance(std::unique_ptr<Component> c);

  template <class T>
  T* GetComponent() const;
  template <class T>
  void GetComponents(std::vector<T*>& out) const;
  template <class T>
  std::vector<T*> GetComponents() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent(bool includeInactive = false) const;

  const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
  // The components whose type overrides a collision or trigger hook, in component order.
  const std::vector<Component*>& contactReceivers() const { return _contactReceivers; }
  // Path of names from the scene root, "Root/Child/Grandchild".
  std::string path() const;

  static GameObject* Find(const std::string& name);  // active objects only
  static GameObject* FindWithTag(const std::string& tag);
  static std::vector<GameObject*> FindGameObjectsWithTag(const std::string& tag);

 private:
  friend class World;
  friend class Transform;
  explicit GameObject(std::string name);

  static inline uint64_t s_nameStamp = 0;
  std::string _name;
  std::string _tag = "Untagged";
  int _layer = 0;
  bool _activeSelf = true;
  bool _activeInHierarchy = false;
  uint32_t _deactivationCount = 0;
  Transform* _transform = nullptr;
  Scene* _scene = nullptr;
  std::vector<std::unique_ptr<Component>> _components;
  std::vector<Component*> _contactReceivers;
  size_t _storeIndex = 0;  // position in the world's object store
};

// ---- template definitions -------------------------------------------------------------

template <class T, class... A>
T* GameObject::AddComponent(A&&... args) {
  static_assert(std::is_base_of_v<Component, T>, "AddComponent needs a Component type");
  return static_cast<T*>(AddComponentInstance(std::make_unique<T>(std::forward<A>(args)...)));
}

template <class T>
T* GameObject::ReplaceTransform() {
  auto t = std::make_unique<T>();
  T* raw = t.get();
  ReplaceTransformWith(std::move(t));
  return raw;
}

template <class T>
T* GameObject::GetComponent() const {
  for (const auto& c : _components)
    if (auto* t = ComponentAs<T>(c.get())) return t;
  return nullptr;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
  for (const auto& c : _components)
    if (auto* t = ComponentAs<T>(c.get())) out.push_back(t);
}

template <class T>
std::vector<T*> GameObject::GetComponents() const {
  std::vector<T*> out;
  GetComponents(out);
  return out;
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  if (!includeInactive && !_activeInHierarchy) return nullptr;
  if (auto* t = GetComponent<T>()) return t;
  for (Transform* child : _transform->children())
    if (auto* t = child->gameObject()->GetComponentInChildren<T>(includeInactive)) return t;
  return nullptr;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  std::vector<const GameObject*> stack{this};
  // Pre-order, children in sibling order.
  while (!stack.empty()) {
    const GameObject* go = stack.back();
    stack.pop_back();
    if (!includeInactive && !go->_activeInHierarchy) continue;
    go->GetComponents(out);
    const auto& kids = go->_transform->children();
    for (auto it = kids.rbegin(); it != kids.rend(); ++it) stack.push_back((*it)->gameObject());
  }
  return out;
}

template <class T>
T* GameObject::GetComponentInParent(bool includeInactive) const {
  for (const Transform* t = _transform; t; t = t->parent()) {
    const GameObject* go = t->gameObject();
    if (!includeInactive && !go->_activeInHierarchy) continue;
    if (auto* c = go->GetComponent<T>()) return c;
  }
  return nullptr;
}

template <class T>
T* Component::GetComponent() const {
  return _gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return _gameObject->GetComponentInParent<T>();
}

// Schedules destruction at the end of the frame (after `delaySeconds` of scaled time when
// given). Destroying a game object destroys its children and components.
void Destroy(GameObject* object, float delaySeconds = 0.0f);
void Destroy(Component* component);
// Moves a root object (and its subtree) into the set that survives scene loads.
void DontDestroyOnLoad(GameObject* object);
// Deep copy of an object tree with its component fields; references inside the copied tree
// point at the copies. The copy's local pose is the original's, under `parent`.
GameObject* Instantiate(const GameObject& original, Transform* parent = nullptr);
// A copy that belongs to no scene yet and is asleep (scene building, prefab instances).
GameObject* InstantiateDetached(const GameObject& original);
GameObject* Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation,
                        Transform* parent = nullptr);
template <class T>
T* Instantiate(const T& originalComponent, Transform* parent = nullptr) {
  GameObject* copy = Instantiate(*originalComponent.gameObject(), parent);
  return copy ? copy->template GetComponent<T>() : nullptr;
}

// First component of type T in loaded scenes (active objects only unless asked).
template <class T>
T* FindObjectOfType(bool includeInactive = false);
template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive = false);

// Implemented in World.cpp; walks every object of loaded scenes.
void ForEachLoadedObject(bool includeInactive, const std::function<bool(GameObject*)>& fn);

template <class T>
T* FindObjectOfType(bool includeInactive) {
  T* found = nullptr;
  ForEachLoadedObject(includeInactive, [&](GameObject* go) {
    found = go->GetComponent<T>();
    return found == nullptr;
  });
  return found;
}

template <class T>
std::vector<T*> FindObjectsOfType(bool includeInactive) {
  std::vector<T*> out;
  ForEachLoadedObject(includeInactive, [&](GameObject* go) {
    go->GetComponents(out);
    return true;
  });
  return out;
}

}  // namespace engine
