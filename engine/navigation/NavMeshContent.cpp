/*
 * Keeps the folder of baked meshes in step with the scenes. BakeAll builds each scene in a scratch
 * scene, bakes it, encodes the tile with the input's key and writes the file if its bytes differ.
 * Along the way it gathers the names that still belong to a scene, and at the end it deletes the
 * other mesh files, so the clean-up must come last.
 */
#include "engine/navigation/NavMeshContent.h"

#include <algorithm>
#include <filesystem>
#include <set>

#include "engine/core/Application.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/data/ContentValidator.h"
#include "engine/data/FileRead.h"
#include "engine/data/SceneBuilder.h"
#include "engine/navigation/NavMeshBakeInput.h"
#include "engine/navigation/NavMeshBaker.h"
#include "engine/navigation/NavMeshFile.h"
#include "engine/prefs/PreferenceFile.h"

namespace engine {

namespace fs = std::filesystem;

bool NavMeshContent::shipsBakedMeshes() {
  // With an error code the test does not throw; a missing folder simply gives false.
  std::error_code ec;
  return fs::is_directory(fs::path(Application::contentPath()) / FOLDER, ec);
}

std::vector<std::string> NavMeshContent::BakedFiles() {
  const fs::path root = Application::contentPath();
  std::vector<std::string> files;
  std::error_code ec;
  // If the folder cannot be opened, the error code form yields an empty range and so an empty
  // list.
  for (const auto& e : fs::recursive_directory_iterator(root / FOLDER, ec))
    if (e.is_regular_file() && e.path().extension() == ".navmesh") files.push_back(fs::relative(e.path(), root).generic_string());
  // Directory order is unspecified, so sorting makes the result repeatable.
  std::sort(files.begin(), files.end());
  return files;
}

std::optional<NavMeshBakeInput> NavMeshContent::BakeInputOf(const std::string& path, const std::string& displayName,
                                                            std::vector<DataError>& buildErrors,
                                                            std::vector<DataError>& inputErrors) {
  auto scene = World::Get().NewScene(fs::path(path).stem().string(), -1, displayName);
  std::optional<NavMeshBakeInput> input;
  if (BuildScene(ParseDocumentFile(path, displayName), *scene, buildErrors))
    input = NavMeshBakeInput::FromScene(*scene, &inputErrors);
  // Reached whether or not the build succeeded; the input is a copy and does not need the scene.
  World::Get().DiscardScene(std::move(scene));
  return input;
}

NavMeshContentBake NavMeshContent::BakeAll() {
  NavMeshContentBake result;
  const fs::path root = Application::contentPath();
  std::set<std::string> kept;  // files that belong to a scene, up to date or not
  for (const ContentValidator::SceneFile& file : ContentValidator::SceneFiles()) {
    const std::string relative = NavMeshFile::PathForScene(file.displayName);
    if (relative.empty()) continue;
    const std::optional<NavMeshBakeInput> built = BakeInputOf(file.path, file.displayName, result.errors, result.errors);
    if (!built) {
      // A scene that fails to build says nothing about its mesh, so the existing file is protected
      // from the clean-up.
      kept.insert(relative);
      continue;
    }
    const NavMeshBakeInput& input = *built;
    // Leaving the name out of `kept` is what gets the old file deleted once a scene has no
    // walkable boxes.
    if (input.walkables.empty()) continue;
    // Done before baking, so a failed bake or write does not cost the scene its previous file.
    kept.insert(relative);

    std::string error;
    const std::vector<unsigned char> tile = NavMeshBaker::BakeTileData(input, error);
    if (tile.empty()) {
      result.errors.push_back(DataError{file.displayName, "", "", "", "navigation mesh: " + error});
      continue;
    }
    const std::vector<unsigned char> encoded = NavMeshFile::Encode(input.Key(), tile);
    const std::string bytes(encoded.begin(), encoded.end());
    const fs::path target = root / relative;
    std::string old, readError;
    // A file that is missing, unreadable or over the size limit counts as different and is written
    // anew.
    if (ReadWholeFile(target.string(), NavMeshFile::HEADER_SIZE + NavMeshFile::MAX_PAYLOAD, old, readError) ==
            ReadStatus::Ok &&
        old == bytes) {
      result.unchanged.push_back(relative);
      continue;
    }
    std::error_code ec;
    fs::create_directories(target.parent_path(), ec);
    if (!detail::WriteFileAtomically(target.string(), bytes, error)) {
      result.errors.push_back(DataError{relative, "", "", "", "cannot write: " + error});
      continue;
    }
    result.written.push_back(relative);
  }

  for (const std::string& file : BakedFiles()) {
    std::error_code ec;
    if (!kept.count(file) && fs::remove(root / file, ec)) result.removed.push_back(file);
  }
  return result;
}

}  // namespace engine
