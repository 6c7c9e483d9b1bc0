#pragma once
// Further checks of every level scene, added by the subsystems that own what they check (the
// boss room, for one). The level check runs each of them on every level scene that has one
// player; a check that needs the navigation mesh bakes it (only where it has something to check).

#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class Scene;
struct ValidationReport;
}  // namespace engine

namespace game {

struct LevelSceneFacts {
  const engine::Scene& scene;
  const std::string& file;       // content-relative, for messages
  int buildIndex;                // from the file's name (level_NN.json), -1 when it has none
  engine::Vec3 playerStart;
};

using LevelSceneCheck = std::function<void(const LevelSceneFacts&, engine::ValidationReport&)>;

bool AddLevelSceneCheck(LevelSceneCheck check);
void RunLevelSceneChecks(const engine::Scene& scene, const std::string& file, const engine::Vec3& playerStart,
                         engine::ValidationReport& report);

}  // namespace game
