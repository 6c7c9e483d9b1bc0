// Content validation for navigation: every scene's navigation settings are read as a load
// would read them, and scenes that mark walkable ground must bake into a mesh.

#include <algorithm>
#include <filesystem>

#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/data/ContentValidator.h"
#include "engine/data/SceneBuilder.h"
#include "engine/navigation/NavMesh.h"

namespace engine {

namespace {

void CheckSceneNavigation(ValidationReport& report) {
  namespace fs = std::filesystem;
  const fs::path root = Application::contentPath();
  const fs::path scenes = root / "scenes";
  std::error_code ec;
  if (!fs::exists(scenes, ec)) return;
  std::vector<fs::path> files;
  for (const auto& e : fs::recursive_directory_iterator(scenes, ec))
    if (e.is_regular_file() && e.path().extension() == ".json" && e.path().filename() != "build.json")
      files.push_back(e.path());
  std::sort(files.begin(), files.end());
  for (const fs::path& file : files) {
    const std::string display = fs::relative(file, root).generic_string();
    auto scene = World::Get().NewScene(file.stem().string(), -1, display);
    std::vector<DataError> buildErrors;  // already reported by the scene check
    if (BuildScene(ParseDocumentFile(file.string(), display), *scene, buildErrors)) NavMesh::BakeScene(*scene, report.errors);
    World::Get().DiscardScene(std::move(scene));
  }
}

}  // namespace

PLIMSETT_REGISTER_CONTENT_CHECK("navigation", CheckSceneNavigation)

}  // namespace engine
