/*
 * Keeps a list of checks and runs them in the order added, each with the same facts about one
 * scene.
 */
#include "game/core/LevelSceneChecks.h"

#include <cstdlib>
#include <filesystem>
#include <vector>

namespace game {
namespace {

// A local static is built on first use, so checks may be added during static initialisation of
// other files.
std::vector<LevelSceneCheck>& Checks() {
  static std::vector<LevelSceneCheck> checks;
  return checks;
}

int BuildIndexOf(const std::string& file) {
  const std::string stem = std::filesystem::path(file).stem().string();  // level_NN
  if (stem.size() <= 6 || stem.rfind("level_", 0) != 0) return -1;
  char* end = nullptr;
  const long index = std::strtol(stem.c_str() + 6, &end, 10);
  // Digits must run to the end: level_07 gives 7, level_7b gives -1.
  return *end == '\0' ? static_cast<int>(index) : -1;
}

}  // namespace

bool AddLevelSceneCheck(LevelSceneCheck check) {
  Checks().push_back(std::move(check));
  return true;
}

void RunLevelSceneChecks(const engine::Scene& scene, const std::string& file, const engine::Vec3& playerStart,
                         engine::ValidationReport& report) {
  const LevelSceneFacts facts{scene, file, BuildIndexOf(file), playerStart};
  for (const auto& check : Checks()) check(facts, report);
}

}  // namespace game
