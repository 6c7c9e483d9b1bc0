#pragma once
// Which of the per-frame and contact hooks a component type overrides, found at compile time
// from the type itself: the world calls a hook only on components that have one, and nobody
// has to register anything. PLIMSETT_COMPONENT gives every component type its mask.
//
// A hook that cannot be told apart (hidden by an overload of the same name, or declared
// private) counts as overridden: such a component is merely called for nothing.

#include <cstdint>
#include <type_traits>

namespace engine {

class Component;
class Collision;
class Collider;

enum ComponentHook : uint32_t {
  HOOK_FIXED_UPDATE = 1u << 0,
  HOOK_UPDATE = 1u << 1,
  HOOK_LATE_UPDATE = 1u << 2,
  HOOK_COLLISION = 1u << 3,  // OnCollisionEnter / Stay / Exit
  HOOK_TRIGGER = 1u << 4,    // OnTriggerEnter / Stay / Exit
  HOOK_ALL = (1u << 5) - 1,
};

namespace hooks_detail {

// True when T still has Component's own definition of the hook (named through T, it has
// Component's member-pointer type).
#define PLIMSETT_INHERITS_HOOK(Name, Signature) \
  template <class T>                            \
  concept Inherits##Name = std::is_same_v<decltype(&T::Name), Signature>;

PLIMSETT_INHERITS_HOOK(FixedUpdate, void (Component::*)())
PLIMSETT_INHERITS_HOOK(Update, void (Component::*)())
PLIMSETT_INHERITS_HOOK(LateUpdate, void (Component::*)())
PLIMSETT_INHERITS_HOOK(OnCollisionEnter, void (Component::*)(const Collision&))
PLIMSETT_INHERITS_HOOK(OnCollisionStay, void (Component::*)(const Collision&))
PLIMSETT_INHERITS_HOOK(OnCollisionExit, void (Component::*)(const Collision&))
PLIMSETT_INHERITS_HOOK(OnTriggerEnter, void (Component::*)(Collider&))
PLIMSETT_INHERITS_HOOK(OnTriggerStay, void (Component::*)(Collider&))
PLIMSETT_INHERITS_HOOK(OnTriggerExit, void (Component::*)(Collider&))
#undef PLIMSETT_INHERITS_HOOK

}  // namespace hooks_detail

template <class T>
constexpr uint32_t ComponentHooksOf() {
  using namespace hooks_detail;
  uint32_t mask = 0;
  if (!InheritsFixedUpdate<T>) mask |= HOOK_FIXED_UPDATE;
  if (!InheritsUpdate<T>) mask |= HOOK_UPDATE;
  if (!InheritsLateUpdate<T>) mask |= HOOK_LATE_UPDATE;
  if (!InheritsOnCollisionEnter<T> || !InheritsOnCollisionStay<T> || !InheritsOnCollisionExit<T>) mask |= HOOK_COLLISION;
  if (!InheritsOnTriggerEnter<T> || !InheritsOnTriggerStay<T> || !InheritsOnTriggerExit<T>) mask |= HOOK_TRIGGER;
  return mask;
}

}  // namespace engine
