#pragma once
// A behaviour attached to a game object. The engine calls the lifecycle hooks in the frame
// order of the engine (see Engine.h); a component overrides the ones it needs.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/ComponentHooks.h"
#include "engine/core/Object.h"

namespace engine {

class GameObject;
class Transform;
class FieldVisitor;
class Collision;
class Collider;

class Component : public Object {
 public:
  ~Component() override;

  GameObject* gameObject() const { return _gameObject; }
  Transform* transform() const { return _transform; }
  const std::string& name() const;
  const std::string& tag() const;
  bool CompareTag(const std::string& tag) const;

  bool enabled() const { return _enabled; }
  void SetEnabled(bool enabled);
  // Enabled and on an object that is active in the hierarchy (and awake).
  bool isActiveAndEnabled() const { return _enableCalled; }
  // Grows each time OnDisable runs (disabling, deactivation, destruction); work bound to the
  // component's enabled span compares it with the value it started under.
  uint32_t disableCount() const { return _disableCount; }

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // The registered type name; set by PLIMSETT_COMPONENT.
  virtual const char* TypeName() const = 0;
  // The hooks of ComponentHook this type overrides; set by PLIMSETT_COMPONENT. The world
  // calls FixedUpdate, Update, LateUpdate and the contact hooks only where they are set.
  virtual uint32_t HookMask() const { return HOOK_ALL; }
  // Declares the component's data once: loading, copying and dumps all use it.
  virtual void VisitFields(FieldVisitor&) {}

  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void OnDisable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void LateUpdate() {}
  virtual void FixedUpdate() {}
  virtual void OnDestroy() {}
  virtual void OnCollisionEnter(const Collision&) {}
  virtual void OnCollisionStay(const Collision&) {}
  virtual void OnCollisionExit(const Collision&) {}
  virtual void OnTriggerEnter(Collider&) {}
  virtual void OnTriggerStay(Collider&) {}
  virtual void OnTriggerExit(Collider&) {}

  bool hasStarted() const { return _started; }
  bool isAwake() const { return _awoken; }

 protected:
  Component() = default;

 private:
  friend class GameObject;
  friend class World;
  friend class Transform;
  GameObject* _gameObject = nullptr;
  Transform* _transform = nullptr;  // the object's, kept here: read on every pose change
  bool _enabled = true;
  bool _awoken = false;
  bool _started = false;
  bool _enableCalled = false;  // OnEnable ran without a matching OnDisable yet
  uint32_t _disableCount = 0;
  bool _isTransform = false;
  bool _listed = false;        // in the world's hook lists
  bool _startQueued = false;   // in the world's list of components waiting for Start
  uint32_t _hooks = 0;         // HookMask() when listed
  uint64_t _registrationOrder = 0;  // hooks run in this order
  uint32_t _hookIndex[3] = {};  // positions in the world's FixedUpdate / Update / LateUpdate lists
};

}  // namespace engine

// Inside a component's class body: names the type for the registry and data files.
#define PLIMSETT_COMPONENT(Type)                                                          \
 public:                                                                                  \
  static constexpr const char* TYPE_NAME = #Type;                                         \
  const char* TypeName() const override { return TYPE_NAME; }                             \
  uint32_t HookMask() const override { return ::engine::ComponentHooksOf<Type>(); }       \
                                                                                          \
 private:
