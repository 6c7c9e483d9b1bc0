#pragma once
// Finds a component by its registered type name: for parts of the game that a scene may or
// may not contain yet (a boss bar on a build without boss levels).

#include <string>

#include "engine/core/GameObject.h"

namespace game {

inline engine::Component* FindComponentByTypeName(const engine::GameObject& root, const std::string& typeName,
                                                  bool includeInactive) {
  for (engine::Component* c : root.GetComponentsInChildren<engine::Component>(includeInactive))
    if (typeName == c->TypeName()) return c;
  return nullptr;
}

}  // namespace game
