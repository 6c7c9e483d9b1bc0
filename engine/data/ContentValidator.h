#pragma once
// Checks every data file under content/ with the loaders the game uses: scenes in the build
// list and beside it, prefab files, settings assets. Other modules add their own checks
// (navigation reachability, weapon tables) with AddCheck. Needs a running Engine.

#include <functional>
#include <string>
#include <vector>

#include "engine/data/DataError.h"

namespace engine {

struct ValidationReport {
  std::vector<DataError> errors;
  int filesChecked = 0;
};

class ContentValidator {
 public:
  using Check = std::function<void(ValidationReport& report)>;
  static bool AddCheck(const std::string& name, Check check);
  static ValidationReport ValidateAll();

  // Every scene file under content/scenes (not the build list), sorted by path.
  struct SceneFile {
    std::string path;         // full path
    std::string displayName;  // content-relative, as messages name it
  };
  static std::vector<SceneFile> SceneFiles();
};

}  // namespace engine

#define PLIMSETT_REGISTER_CONTENT_CHECK(Name, Function)                                     \
  namespace {                                                                              \
  [[maybe_unused]] const bool plimsett_registered_check_##Function =                       \
      ::engine::ContentValidator::AddCheck(Name, Function);                                \
  }
