/*
 * Answers name and tag queries from the owning object, and turns changes of the enabled flag into
 * lifecycle calls.
 */
#include "engine/core/Component.h"

#include "engine/core/GameObject.h"
#include "engine/core/World.h"

namespace engine {

Component::~Component() = default;

const std::string& Component::name() const { return _gameObject->name(); }
const std::string& Component::tag() const { return _gameObject->tag(); }
bool Component::CompareTag(const std::string& tag) const { return _gameObject->CompareTag(tag); }

void Component::SetEnabled(bool enabled) {
  if (_enabled == enabled) return;
  _enabled = enabled;
  // On an inactive object only the flag changes.
  if (!_gameObject || !_gameObject->activeInHierarchy()) return;
  if (enabled) {
    World::Get().WakeComponent(this);
  } else if (_enableCalled) {
    // Cleared before OnDisable, so isActiveAndEnabled is already false inside the hook.
    _enableCalled = false;
    ++_disableCount;
    OnDisable();
  }
}

}  // namespace engine
