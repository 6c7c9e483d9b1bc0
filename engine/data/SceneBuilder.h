#pragma once
// Turns scene and prefab documents into object trees. A document is read whole or refused
// whole: on any fault nothing it built is left behind, and every fault is reported.
//
// Scene file:  {"name": "Level 3", "settings": {...}, "objects": [OBJECT, ...]}
// OBJECT:      {"name": "Desk", "id": "desk1", "tag": "Untagged", "layer": 0 | "Default",
//               "active": true, "position": [x, y, z], "rotation": [ex, ey, ez] (degrees),
//               "scale": [x, y, z], "transform": {fields of a Transform subclass},
//               "transformType": "RectTransform",
//               "components": [{"type": "BoxCollider", "enabled": true, ...fields}],
//               "children": [OBJECT, ...]}
// or a prefab instance:
//              {"prefab": "Enemy", "name": ..., "id": ..., "active": ..., "position": ...,
//               "rotation": ..., "scale": ...,
//               "overrides": {"Child/Path" or "": {"ComponentType": {...fields}}}}
// References: {"ref": "id"} or {"ref": "id/Child/Path"}; ids are unique within one file.

#include <nlohmann/json.hpp>

#include <string>
#include <vector>

#include "engine/data/DataError.h"

namespace engine {

class GameObject;
class Scene;

struct ParsedDocument {
  std::string file;  // as shown in messages (content-relative)
  nlohmann::json doc;
  std::vector<DataError> errors;
  bool missing = false;  // there is no such file (errors say so too)
  bool ok() const { return errors.empty(); }
};

// Reads and parses a JSON file. Touches no engine state: safe on a worker thread.
ParsedDocument ParseDocumentFile(const std::string& fullPath, const std::string& displayName);

// Builds the scene document's objects as roots of `scene` (which must not be loaded yet),
// and applies its settings. False (scene left empty) with `errors` filled on any fault.
bool BuildScene(const ParsedDocument& parsed, Scene& scene, std::vector<DataError>& errors);

// Builds one object tree from a prefab document, detached and asleep; null on any fault.
GameObject* BuildObjectTree(const ParsedDocument& parsed, std::vector<DataError>& errors);

}  // namespace engine
