#pragma once
// Every component of type T on the objects of one scene, inactive ones included by default:
// what content checks and tools walk when they look at a loaded scene as a whole.

#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"

namespace engine {

template <class T>
std::vector<T*> ComponentsInScene(const Scene& scene, bool includeInactive = true) {
  std::vector<T*> out;
  for (GameObject* root : scene.GetRootGameObjects()) {
    auto found = root->GetComponentsInChildren<T>(includeInactive);
    out.insert(out.end(), found.begin(), found.end());
  }
  return out;
}

}  // namespace engine
