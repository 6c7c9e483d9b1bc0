// Content check of every level scene: one level controller, one player, packs that are not
// empty, every enemy of the scene listed in exactly one pack (an enemy outside every pack
// would never be activated, one listed twice would be fought twice), and every enemy
// reachable on the baked navigation mesh (LevelRoutes.h), and the special enemies' gear.

#include <fmt/format.h>

#include <filesystem>
#include <map>

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneComponents.h"
#include "engine/core/World.h"
#include "engine/data/ContentValidator.h"
#include "engine/data/SceneBuilder.h"
#include "game/core/LevelController.h"
#include "game/core/LevelSceneChecks.h"
#include "game/core/PlayerComponent.h"
#include "game/enemies/EnemyGearCheck.h"
#include "game/hazards/LevelRoutes.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Both counts are reported before either one ends the check, so one run shows both faults. Without
// exactly one controller there is no single pack list to go through, so the check stops there.
// With a wrong player count the packs and gear are still checked, but not what depends on the
// player's start.
void CheckLevel(const engine::Scene& scene, const std::string& file, engine::ValidationReport& report) {
  auto fault = [&](const std::string& object, const std::string& message) {
    report.errors.push_back(engine::DataError{file, object, "LevelController", "", message});
  };
  const auto controllers = engine::ComponentsInScene<LevelController>(scene);
  const auto players = engine::ComponentsInScene<PlayerComponent>(scene);
  if (controllers.size() != 1) fault("", "a level needs exactly one LevelController, found " + std::to_string(controllers.size()));
  if (players.size() != 1) fault("", "a level needs exactly one PlayerComponent, found " + std::to_string(players.size()));
  if (controllers.size() != 1) return;
  const LevelController& level = *controllers.front();
  const std::string path = level.gameObject()->path();
  if (level.enemyPacks.empty()) fault(path, "the level has no enemy packs");
  // Keyed by the enemy's address, so two entries count as one enemy only if they resolve to the
  // same component.
  std::map<const EnemyComponent*, int> listed;
  for (size_t p = 0; p < level.enemyPacks.size(); ++p) {
    const auto& pack = level.enemyPacks[p];
    if (pack.enemies.empty()) fault(path, "enemyPacks[" + std::to_string(p) + "] has no enemies");
    for (size_t e = 0; e < pack.enemies.size(); ++e) {
      const EnemyComponent* enemy = pack.enemies[e].Enemy();
      if (!enemy) {
        fault(path, "enemyPacks[" + std::to_string(p) + "].enemies[" + std::to_string(e) + "] names no enemy");
        continue;
      }
      // Reports at the second listing only: an enemy listed three times counts 1, 2, 3 and gives
      // one fault, whether or not the entries share a pack.
      if (++listed[enemy] == 2) fault(enemy->gameObject()->path(), "this enemy is listed in more than one pack entry");
    }
  }
  // Has to follow the whole pack loop, or enemies of later packs would be reported. count() looks
  // up without inserting an entry.
  for (const EnemyComponent* enemy : engine::ComponentsInScene<EnemyComponent>(scene))
    if (!listed.count(enemy)) fault(enemy->gameObject()->path(), "this enemy is in no pack: it would never be activated");

  CheckEnemyGear(level, file, report);
  if (players.size() != 1) return;
  RunLevelSceneChecks(scene, file, players.front()->transform()->position(), report);
  CheckLevelRoutes(scene, level, *players.front(), file, report);
}

void CheckLevels(engine::ValidationReport& report) {
  const fs::path root = engine::Application::contentPath();
  std::error_code ec;
  std::vector<fs::path> files;
  // Passing ec makes a folder that can't be opened give an empty loop instead of an exception.
  for (const auto& e : fs::directory_iterator(root / "scenes", ec)) {
    const std::string name = e.path().filename().string();
    if (e.is_regular_file() && name.rfind("level_", 0) == 0 && e.path().extension() == ".json") files.push_back(e.path());
  }
  // Directory order is unspecified; sorting keeps the report in the same order on each run.
  std::sort(files.begin(), files.end());
  for (const auto& p : files) {
    const std::string rel = fs::relative(p, root).generic_string();
    auto scene = engine::World::Get().NewScene(p.stem().string(), -1, rel);
    std::vector<engine::DataError> buildErrors;  // already reported by the scene pass
    // A scene that doesn't build is not checked, since its missing parts would show up as level
    // faults.
    if (engine::BuildScene(engine::ParseDocumentFile(p.string(), rel), *scene, buildErrors)) CheckLevel(*scene, rel, report);
    // Runs for failed builds too, so each scene is given back before the next file is built.
    engine::World::Get().DiscardScene(std::move(scene));
  }
}

}  // namespace

PLIMSETT_REGISTER_CONTENT_CHECK("levels", CheckLevels)

}  // namespace game
