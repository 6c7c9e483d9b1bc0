#pragma once
// Further checks of every level scene, added by the subsystems that own what they check (the
// boss room, for one). The level check runs each of them after its own, with the scene's
// baked navigation mesh and the player's start.

#include <functional>
#include <string>

#include "engine/core/Math.h"

namespace engine {
class NavMeshData;
class Scene;
struct ValidationReport;
}  // namespace engine

namespace game {

struct LevelSceneFacts {
  const engine::Scene& scene;
  const std::string& file;       // content-relative, for messages
  int buildIndex;                // from the file's name
  const engine::NavMeshData* mesh;
  engine::Vec3 playerStart;
};

using LevelSceneCheck = std::function<void(const LevelSceneFacts&, engine::ValidationReport&)>;

bool AddLevelSceneCheck(LevelSceneCheck check);
void RunLevelSceneChecks(const LevelSceneFacts& facts, engine::ValidationReport& report);

}  // namespace game
