/*
 * Hands out prefab templates by name and makes copies of them. A lookup tries the cached templates
 * first, then a registered builder, then the JSON file, and caches what it made. Spawn goes
 * through the Get that logs its errors and instantiates the result, so the template itself stays
 * in the template scene.
 */
#include "engine/data/PrefabLibrary.h"

#include <map>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/FileRead.h"
#include "engine/data/SceneBuilder.h"
#include "engine/log/Log.h"

namespace engine {

namespace {
// Builders register from static initialisers, whose order across source files is unspecified, so
// the map is made on first use. It is never deleted, which keeps it usable while other statics are
// destroyed.
std::map<std::string, PrefabLibrary::Builder>& Builders() {
  static auto* b = new std::map<std::string, PrefabLibrary::Builder>();
  return *b;
}
// Templates by name; weak so a template destroyed with its world reads as absent.
std::map<std::string, Ref<GameObject>>& Templates() {
  static auto* t = new std::map<std::string, Ref<GameObject>>();
  return *t;
}
}  // namespace

// emplace keeps the first builder of a name; a second one is dropped and gives false.
bool PrefabLibrary::RegisterBuilder(const std::string& name, Builder build) {
  return Builders().emplace(name, std::move(build)).second;
}

bool PrefabLibrary::HasBuilder(const std::string& name) { return Builders().count(name) != 0; }

std::vector<std::string> PrefabLibrary::BuilderNames() {
  std::vector<std::string> names;
  for (const auto& [n, b] : Builders()) names.push_back(n);
  return names;
}

GameObject* PrefabLibrary::Get(const std::string& name, std::vector<DataError>& errors) {
  auto& templates = Templates();
  if (auto it = templates.find(name); it != templates.end()) {
    if (GameObject* t = it->second.get()) return t;
  }
  World& world = World::Get();
  GameObject* root = nullptr;
  if (auto b = Builders().find(name); b != Builders().end()) {
    root = GameObject::Create(name, world.templateScene());
    b->second(*root);
  } else {
    const std::string display = "prefabs/" + ShortName(name) + ".json";
    const std::string full = Application::contentPath() + "/prefabs/" + name + ".json";
    const ParsedDocument parsed = ParseDocumentFile(full, display);
    if (parsed.missing) {
      errors.push_back(DataError{display, "", "", "", "no prefab named '" + ShortName(name) + "' (no builder and no file)"});
      return nullptr;
    }
    root = BuildObjectTree(parsed, errors);
    if (!root) return nullptr;
    world.AttachDetached(root, nullptr, world.templateScene());
  }
  // Reached on success alone, so a failed name is tried again on the next call. An entry whose
  // object has died is overwritten.
  templates[name] = Ref<GameObject>(root);
  return root;
}

GameObject* PrefabLibrary::Get(const std::string& name) {
  std::vector<DataError> errors;
  GameObject* t = Get(name, errors);
  if (!t) Log::Error("prefab '{}' unavailable: {}", name, JoinErrors(errors));
  return t;
}

GameObject* PrefabLibrary::Spawn(const std::string& name, Transform* parent) {
  GameObject* t = Get(name);
  return t ? Instantiate(*t, parent) : nullptr;
}

void PrefabLibrary::ClearTemplates() { Templates().clear(); }

}  // namespace engine
