#pragma once
// Base of everything a scene owns (game objects and components) and the weak references that
// point at them. A reference reads as absent once its target has been destroyed: each object
// holds a slot in a table of generations, and a reference compares generations on every read
// (Detour's salted refs, Box2D's ids).

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>

namespace engine {

struct ObjectId {
  uint32_t index = 0;       // 0 is never a live slot
  uint32_t generation = 0;
  bool operator==(const ObjectId&) const = default;
  explicit operator bool() const { return index != 0; }
};

class Object;

namespace detail {
// The table of generations, read inline by every reference (References are read many
// thousand times a frame.) Owned by Object.cpp; `objectSlots` moves when the table grows.
struct ObjectSlot {
  Object* object = nullptr;
  uint32_t generation = 1;
};
extern const ObjectSlot* objectSlots;
extern size_t objectSlotCount;
}  // namespace detail

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  ObjectId id() const { return _id; }
  // True once Destroy was called; the object still exists until the end of the frame.
  bool isDestroyRequested() const { return _destroyRequested; }

  // Live object for an id, or nullptr when the id's object is gone.
  static Object* Resolve(ObjectId id) {
    if (id.index == 0 || id.index >= detail::objectSlotCount) return nullptr;
    const detail::ObjectSlot& s = detail::objectSlots[id.index];
    return s.generation == id.generation ? s.object : nullptr;
  }
  // Number of live objects (tests and diagnostics).
  static size_t LiveCount();

 protected:
  friend class World;
  bool _destroyRequested = false;

 private:
  ObjectId _id;
};

// Weak reference to a game object or component.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* object) { Reset(object); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& other) {
    Reset(other.get());
  }

  void Reset(T* object = nullptr) {
    _ptr = object;
    _id = object ? static_cast<const Object*>(object)->id() : ObjectId{};
  }

  T* get() const { return _id && Object::Resolve(_id) ? _ptr : nullptr; }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  ObjectId id() const { return _id; }
  // True when the reference was set and its target has since been destroyed.
  bool IsDangling() const { return _id && !Object::Resolve(_id); }

  bool operator==(const Ref& other) const { return get() == other.get(); }
  bool operator==(const T* other) const { return get() == other; }
  bool operator==(std::nullptr_t) const { return get() == nullptr; }

 private:
  ObjectId _id{};
  T* _ptr = nullptr;
};

}  // namespace engine
