/*
 * Loads scenes, prefabs and settings from the content directory and gathers their faults in one
 * report. ValidateAll goes through the build list, scene files, prefabs, settings and finally the
 * registered checks, passing the same report or its error list along, so faults accumulate instead
 * of ending the run at the first. Scenes are really built in the World and then discarded.
 */
#include "engine/data/ContentValidator.h"

#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/World.h"
#include "engine/data/Asset.h"
#include "engine/data/JsonFields.h"
#include "engine/data/PrefabLibrary.h"
#include "engine/data/SceneBuilder.h"

namespace engine {

namespace fs = std::filesystem;

namespace {
std::map<std::string, ContentValidator::Check>& Checks() {
  static auto* c = new std::map<std::string, ContentValidator::Check>();
  return *c;
}

std::vector<fs::path> JsonFilesUnder(const fs::path& dir) {
  std::vector<fs::path> files;
  std::error_code ec;
  // A missing directory yields an empty list and adds nothing to the report.
  if (!fs::exists(dir, ec)) return files;
  for (const auto& e : fs::recursive_directory_iterator(dir, ec))
    if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
  // Directory iteration order is unspecified; sorting keeps the order of reported faults the same
  // between runs.
  std::sort(files.begin(), files.end());
  return files;
}
}  // namespace

std::vector<ContentValidator::SceneFile> ContentValidator::SceneFiles() {
  const fs::path root = Application::contentPath();
  std::vector<SceneFile> files;
  for (const auto& p : JsonFilesUnder(root / "scenes"))
    if (p.filename() != "build.json") files.push_back({p.string(), fs::relative(p, root).generic_string()});
  return files;
}

// A name already taken keeps its first check, and the result is false.
bool ContentValidator::AddCheck(const std::string& name, Check check) {
  return Checks().emplace(name, std::move(check)).second;
}

ValidationReport ContentValidator::ValidateAll() {
  ValidationReport report;
  const fs::path root = Application::contentPath();
  auto rel = [&](const fs::path& p) { return fs::relative(p, root).generic_string(); };

  // Build list: every entry must exist.
  SceneManager& scenes = SceneManager::Get();
  ++report.filesChecked;
  if (!scenes.LoadBuildList()) {
    report.errors.push_back(DataError{"scenes/build.json", "", "", "", "missing or malformed scene build list"});
  } else {
    for (int i = 0; i < scenes.sceneCountInBuildSettings(); ++i) {
      std::error_code ec;
      if (!fs::exists(root / scenes.ScenePath(i), ec))
        report.errors.push_back(DataError{"scenes/build.json", "", "", "",
                                          "build index " + std::to_string(i) + ": '" + scenes.ScenePath(i) + "' does not exist"});
    }
  }

  for (const SceneFile& file : SceneFiles()) {
    ++report.filesChecked;
    auto scene = World::Get().NewScene(fs::path(file.path).stem().string(), -1, file.displayName);
    // Systems are told only of a scene that BuildScene accepted. The scene is discarded below
    // whichever way it went, so the scenes built here do not pile up in the World.
    if (BuildScene(ParseDocumentFile(file.path, file.displayName), *scene, report.errors)) {
      for (const auto& s : Engine::Get().systems()) s->OnSceneBuilt(*scene);
    }
    World::Get().DiscardScene(std::move(scene));
  }

  for (const auto& p : JsonFilesUnder(root / "prefabs")) {
    ++report.filesChecked;
    PrefabLibrary::Get(p.stem().string(), report.errors);
  }
  // These names come from builders, not from the files listed above, so filesChecked is not
  // raised.
  for (const auto& name : PrefabLibrary::BuilderNames()) PrefabLibrary::Get(name, report.errors);

  for (const auto& p : JsonFilesUnder(root / "settings")) {
    ++report.filesChecked;
    AssetDatabase::LoadJsonFile(p.string(), rel(p), report.errors);
  }

  // Run last, in name order, so a check can read the errors gathered so far as well as add its
  // own.
  for (const auto& [name, check] : Checks()) check(report);
  return report;
}

}  // namespace engine
