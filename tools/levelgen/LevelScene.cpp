#include "tools/levelgen/LevelScene.h"

#include <fmt/format.h>

#include <cmath>
#include <map>

namespace levelgen {

using nlohmann::ordered_json;

std::string DecorationPrefab(const std::string& kind) {
  static const std::map<std::string, std::string> names = {
      {"desk", "Desk"}, {"chair", "Chair"}, {"monitor", "Monitor"}, {"plant", "Plant"},
      {"cooler", "WaterCooler"}, {"door", "Door"}, {"cabinet", "Cabinet"}};
  auto it = names.find(kind);
  return it == names.end() ? std::string() : it->second;
}

namespace {

// Rounds to centimetres so that files stay readable and stable.
double Cm(float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; }

ordered_json Vec(float x, float y, float z) { return ordered_json::array({Cm(x), Cm(y), Cm(z)}); }

ordered_json Instance(const std::string& prefab, const std::string& name, float x, float z, float rotY) {
  ordered_json o;
  o["prefab"] = prefab;
  o["name"] = name;
  o["position"] = Vec(x, 0.0f, z);
  if (rotY != 0.0f) o["rotation"] = Vec(0.0f, rotY, 0.0f);
  return o;
}

}  // namespace

ordered_json BuildLevelScene(const LevelDescription& level, int buildIndex) {
  ordered_json scene;
  const int number = buildIndex - 1;
  scene["name"] = level.name.empty() ? fmt::format("Level {}", number) : fmt::format("Level {}: {}", number, level.name);
  // Indoors: a warm ambient light, no sky to speak of, a light haze far down the corridor.
  scene["settings"] = {{"render",
                        {{"skyTopColor", {0.86, 0.84, 0.79, 1.0}},
                         {"skyHorizonColor", {0.86, 0.84, 0.79, 1.0}},
                         {"skyBottomColor", {0.7, 0.68, 0.64, 1.0}},
                         {"ambientSkyColor", {0.93, 0.9, 0.84, 1.0}},
                         {"ambientGroundColor", {0.55, 0.52, 0.5, 1.0}},
                         {"ambientIntensity", 0.7},
                         {"fog", true},
                         {"fogColor", {0.86, 0.84, 0.79, 1.0}},
                         {"fogStartDistance", 30.0},
                         {"fogEndDistance", 110.0}}}};
  ordered_json objects = ordered_json::array();

  // The level root with its enemy groups, in the order the player meets them.
  ordered_json packs = ordered_json::array();
  for (size_t p = 0; p < level.packs.size(); ++p) {
    ordered_json enemies = ordered_json::array();
    for (size_t e = 0; e < level.packs[p].size(); ++e)
      enemies.push_back({{"enemy", {{"ref", fmt::format("enemy_{}_{}", p + 1, e + 1)}}},
                         {"type", level.packs[p][e].kind}});
    packs.push_back({{"enemies", enemies}});
  }
  ordered_json root;
  root["name"] = "Level";
  root["id"] = "level";
  root["components"] = ordered_json::array({{{"type", "LevelComponent"}},
                                            {{"type", "LevelController"}, {"enemyPacks", packs}}});
  objects.push_back(root);

  ordered_json player = Instance(PLAYER_PREFAB, "Player", level.playerX, level.playerZ, 0.0f);
  player["id"] = "player";
  objects.push_back(player);
  ordered_json light = Instance(LIGHT_PREFAB, "Ceiling Light", 0.0f, 0.0f, 0.0f);
  light["rotation"] = Vec(55.0f, -35.0f, 0.0f);
  objects.push_back(light);

  // The corridor's floor has no holes: one infinite plane holds every body up (cheaper than
  // a box per piece), and the pieces only show the floor and mark it walkable. A level with
  // an opening in its floor would take "OfficeFloor" pieces (solid each) and no ground.
  ordered_json ground = Instance(GROUND_PREFAB, "Ground", 0.0f, 0.0f, 0.0f);
  ground["tag"] = FLOOR_TAG;
  objects.push_back(ground);
  // Floor pieces cover the corridor; walls close its sides and both ends.
  const int tiles = static_cast<int>(std::ceil(level.length / FLOOR_TILE));
  const float half = ROOM_WIDTH * 0.5f;
  for (int i = 0; i < tiles; ++i) {
    const float z = FLOOR_TILE * (static_cast<float>(i) + 0.5f);
    ordered_json floor = Instance(FLOOR_PREFAB, fmt::format("Floor {}", i + 1), 0.0f, z, 0.0f);
    floor["tag"] = FLOOR_TAG;
    objects.push_back(floor);
    objects.push_back(Instance(WALL_PREFAB, fmt::format("Wall L{}", i + 1), -half, z, 0.0f));
    objects.push_back(Instance(WALL_PREFAB, fmt::format("Wall R{}", i + 1), half, z, 0.0f));
  }
  objects.push_back(Instance(WALL_PREFAB, "Wall Start", 0.0f, 0.0f, 90.0f));
  objects.push_back(Instance(WALL_PREFAB, "Wall End", 0.0f, FLOOR_TILE * static_cast<float>(tiles), 90.0f));

  for (size_t p = 0; p < level.packs.size(); ++p) {
    for (size_t e = 0; e < level.packs[p].size(); ++e) {
      const Placement& pl = level.packs[p][e];
      ordered_json enemy = Instance(ENEMY_PREFAB, fmt::format("Enemy {}.{} {}", p + 1, e + 1, pl.kind), pl.x, pl.z, pl.rot);
      enemy["id"] = fmt::format("enemy_{}_{}", p + 1, e + 1);
      if (!pl.pose.empty())
        enemy["overrides"] = {{ENEMY_ANIMATIONS_PATH, {{"EnemyAnimations", {{"_animationType", pl.pose}}}}}};
      objects.push_back(enemy);
    }
  }
  for (size_t i = 0; i < level.lookDowns.size(); ++i) {
    const Placement& pl = level.lookDowns[i];
    objects.push_back(Instance(LOOK_DOWN_PREFAB, fmt::format("Look Down {}", i + 1), pl.x, pl.z, 0.0f));
  }
  std::map<std::string, int> counts;
  for (const Placement& pl : level.decorations) {
    const std::string prefab = DecorationPrefab(pl.kind);
    objects.push_back(Instance(prefab, fmt::format("{} {}", prefab, ++counts[prefab]), pl.x, pl.z, pl.rot));
  }
  scene["objects"] = objects;
  return scene;
}

std::string SceneText(const ordered_json& scene) {
  // One object per line keeps large levels short and diffs readable.
  std::string out = "{\n  \"name\": " + ordered_json(scene["name"]).dump() + ",\n";
  if (scene.contains("settings")) out += "  \"settings\": " + scene["settings"].dump() + ",\n";
  out += "  \"objects\": [\n";
  const auto& objects = scene["objects"];
  for (size_t i = 0; i < objects.size(); ++i)
    out += "    " + objects[i].dump() + (i + 1 < objects.size() ? ",\n" : "\n");
  out += "  ]\n}\n";
  return out;
}

}  // namespace levelgen
