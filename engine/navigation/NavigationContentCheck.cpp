// Content validation for navigation: every scene's navigation settings are read as a load
// would read them, and scenes that mark walkable ground must bake into a mesh.

#include <filesystem>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/data/ContentValidator.h"
#include "engine/data/SceneBuilder.h"
#include "engine/navigation/NavMesh.h"

namespace engine {

namespace {

void CheckSceneNavigation(ValidationReport& report) {
  for (const ContentValidator::SceneFile& file : ContentValidator::SceneFiles()) {
    auto scene = World::Get().NewScene(std::filesystem::path(file.path).stem().string(), -1, file.displayName);
    std::vector<DataError> buildErrors;  // already reported by the scene check
    if (BuildScene(ParseDocumentFile(file.path, file.displayName), *scene, buildErrors))
      NavMesh::BakeScene(*scene, report.errors);
    World::Get().DiscardScene(std::move(scene));
  }
}

}  // namespace

PLIMSETT_REGISTER_CONTENT_CHECK("navigation", CheckSceneNavigation)

}  // namespace engine
