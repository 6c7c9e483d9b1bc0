#pragma once
// What the bot's searches of a scene were made for: the active scene and the number of
// components added anywhere so far. While both stay the same the objects found can only have
// been destroyed (their references then read as gone), never missed, so a search walks every
// object of the scene once per level load or object made, not every frame.

#include <cstdint>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"

namespace game {

struct SightStamp {
  const engine::Scene* scene = nullptr;
  uint64_t componentsAdded = 0;

  // True, and the stamp moved to now, when a search must be made again.
  bool Renew() {
    const engine::Scene* now = engine::SceneManager::Get().GetActiveScene();
    const uint64_t added = engine::World::Get().componentsAdded();
    if (now == scene && added == componentsAdded) return false;
    scene = now;
    componentsAdded = added;
    return true;
  }
};

// The first of `found` whose object is active, as a search for active objects finds it.
template <class T>
T* FirstActive(const std::vector<engine::Ref<T>>& found) {
  for (const auto& ref : found)
    if (T* t = ref.get(); t && t->gameObject()->activeInHierarchy()) return t;
  return nullptr;
}

}  // namespace game
