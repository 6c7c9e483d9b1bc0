#pragma once
// The baked navigation mesh files of the content folder as a whole: `plimsett-navbake`
// writes them, the content validator checks them. Both need a running Engine (scenes are
// built with the game's prefabs to find their walkable boxes).

#include <optional>
#include <string>
#include <vector>

#include "engine/data/DataError.h"
#include "engine/navigation/NavMeshBakeInput.h"

namespace engine {

struct NavMeshContentBake {
  std::vector<std::string> written;    // content-relative files made or changed
  std::vector<std::string> unchanged;  // already up to date
  std::vector<std::string> removed;    // files of scenes that no longer mark walkable ground
  std::vector<DataError> errors;       // scenes that did not build or bake; their files are kept
};

class NavMeshContent {
 public:
  static constexpr const char* FOLDER = "navmeshes";

  // Bakes every scene under content/scenes that marks walkable ground into its file
  // (rewritten only when its bytes change) and removes files no scene has any more.
  static NavMeshContentBake BakeAll();

  // True when the content folder ships baked meshes (has the folder): then a scene without
  // its file is a fault, not just a slower load.
  static bool shipsBakedMeshes();
  // Content-relative names of the .navmesh files in the folder, sorted.
  static std::vector<std::string> BakedFiles();

  // What a scene file bakes from: the scene built in a scratch scene, discarded again. Empty
  // when the scene does not build (why in `buildErrors`); faults of its navigation settings go
  // to `inputErrors`.
  static std::optional<NavMeshBakeInput> BakeInputOf(const std::string& path, const std::string& displayName,
                                                     std::vector<DataError>& buildErrors,
                                                     std::vector<DataError>& inputErrors);
};

}  // namespace engine
