// Content validation for navigation: every scene's navigation settings are read as a load
// would read them, scenes that mark walkable ground must bake into a mesh, and where the
// content ships baked mesh files every such scene has one made from its current input (a
// forgotten `plimsett-navbake` after an edit is a fault, and so is a file left for a scene
// that no longer needs it).

#include <filesystem>
#include <set>

#include "engine/core/Application.h"
#include "engine/data/ContentValidator.h"
#include "engine/navigation/NavMeshBakeInput.h"
#include "engine/navigation/NavMeshBaker.h"
#include "engine/navigation/NavMeshContent.h"
#include "engine/navigation/NavMeshFile.h"

namespace engine {

namespace {

namespace fs = std::filesystem;

constexpr const char* REBAKE = "run plimsett-navbake after changing a scene";

void CheckSceneNavigation(ValidationReport& report) {
  const bool shipsFiles = NavMeshContent::shipsBakedMeshes();
  const fs::path root = Application::contentPath();
  std::set<std::string> needed;
  for (const ContentValidator::SceneFile& file : ContentValidator::SceneFiles()) {
    std::vector<DataError> buildErrors;  // already reported by the scene check
    const std::string relative = NavMeshFile::PathForScene(file.displayName);
    const std::optional<NavMeshBakeInput> built =
        NavMeshContent::BakeInputOf(file.path, file.displayName, buildErrors, report.errors);
    if (!built) {
      needed.insert(relative);
      continue;
    }
    const NavMeshBakeInput& input = *built;
    if (input.walkables.empty()) continue;
    needed.insert(relative);
    const NavMeshFile::ReadResult baked = NavMeshFile::Read((root / relative).string(), input);
    if (baked.status == NavMeshFile::Status::Loaded) continue;  // baked from this very input
    if (baked.status != NavMeshFile::Status::Missing || shipsFiles) {
      const char* what = baked.status == NavMeshFile::Status::Missing ? "missing"
                         : baked.status == NavMeshFile::Status::Stale ? "stale"
                                                                       : "refused";
      report.errors.push_back(DataError{relative, "", "", "",
                                        std::string("baked navigation mesh of ") + file.displayName + " " + what +
                                            " (" + baked.message + "): " + REBAKE});
    }
    std::string error;
    if (!NavMeshBaker::Bake(input, error) && !error.empty())
      report.errors.push_back(DataError{file.displayName, "", "", "", "navigation mesh: " + error});
  }

  for (const std::string& file : NavMeshContent::BakedFiles())
    if (!needed.count(file))
      report.errors.push_back(
          DataError{file, "", "", "", std::string("no scene marks walkable ground for this baked mesh: ") + REBAKE});
}

}  // namespace

PLIMSETT_REGISTER_CONTENT_CHECK("navigation", CheckSceneNavigation)

}  // namespace engine
