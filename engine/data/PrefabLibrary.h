#pragma once
// Prefab templates by name: built in code by a registered builder (game/prefabs) or read from
// content/prefabs/NAME.json. A template lives in the template scene, is never awake, and is
// copied with Instantiate.

#include <functional>
#include <string>
#include <vector>

#include "engine/data/DataError.h"

namespace engine {

class GameObject;

class PrefabLibrary {
 public:
  // `build` fills `root` (already created, asleep); children made with
  // GameObject::Create(name, parentTransform) stay asleep too.
  using Builder = std::function<void(GameObject& root)>;
  static bool RegisterBuilder(const std::string& name, Builder build);
  static bool HasBuilder(const std::string& name);
  static std::vector<std::string> BuilderNames();

  // The template for `name`, built on first use; null with errors reported when it fails.
  static GameObject* Get(const std::string& name, std::vector<DataError>& errors);
  static GameObject* Get(const std::string& name);
  // Instantiates the named prefab into the active scene (or under `parent`).
  static GameObject* Spawn(const std::string& name, class Transform* parent = nullptr);
  // Forgets built templates (engine shutdown, tests).
  static void ClearTemplates();
};

}  // namespace engine

#define PLIMSETT_REGISTER_PREFAB(Name, BuildFunction)                                      \
  namespace {                                                                              \
  [[maybe_unused]] const bool plimsett_registered_prefab_##BuildFunction =                 \
      ::engine::PrefabLibrary::RegisterBuilder(Name, BuildFunction);                       \
  }
