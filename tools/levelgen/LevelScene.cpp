#include "tools/levelgen/LevelScene.h"

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "tools/levelgen/BossRoom.h"
#include "tools/levelgen/FloorPlan.h"

namespace levelgen {

using nlohmann::ordered_json;

namespace {

std::string Capitalised(const std::string& s) {
  std::string out = s;
  if (!out.empty()) out[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(out[0])));
  return out;
}

// Rounds to millimetres so that files stay readable and stable.
double Mm(float v) { return std::round(static_cast<double>(v) * 1000.0) / 1000.0; }

ordered_json Vec(float x, float y, float z) { return ordered_json::array({Mm(x), Mm(y), Mm(z)}); }

ordered_json Instance(const std::string& prefab, const std::string& name, float x, float y, float z, float rotY) {
  ordered_json o;
  o["prefab"] = prefab;
  o["name"] = name;
  o["position"] = Vec(x, y, z);
  if (rotY != 0.0f) o["rotation"] = Vec(0.0f, rotY, 0.0f);
  return o;
}

ordered_json At(const std::string& prefab, const std::string& name, const Placement& p) {
  return Instance(prefab, name, p.x, StoreyY(p.storey) + p.y, p.z, p.rot);
}

// A wall or glass partition from one end to the other: its prefab's long axis is local z
// for walls and local x for glass panes.
ordered_json Stretched(const std::string& prefab, const std::string& name, const Segment& s, float length, float cx,
                       float cz, bool longAxisZ, float heightScale) {
  const bool turn = s.alongX() == longAxisZ;
  ordered_json o = Instance(prefab, name, cx, StoreyY(s.storey), cz, turn ? 90.0f : 0.0f);
  o["scale"] = longAxisZ ? Vec(1.0f, heightScale, length / WALL_PREFAB_LENGTH) : Vec(length, heightScale, 1.0f);
  return o;
}

ordered_json RenderSettings() {
  // Indoors: a warm ambient light, no sky to speak of, a light haze far down the corridor.
  return {{"render",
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
}

std::string EnemyId(size_t pack, size_t index) { return fmt::format("enemy_{}_{}", pack + 1, index + 1); }

// The level root: its enemy groups in the order the player meets them, and the slow motion
// that follows every knock-out.
ordered_json LevelRoot(const LevelDescription& level) {
  ordered_json packs = ordered_json::array();
  for (size_t p = 0; p < level.packs.size(); ++p) {
    ordered_json enemies = ordered_json::array();
    for (size_t e = 0; e < level.packs[p].size(); ++e) {
      const Placement& pl = level.packs[p][e];
      const std::string ref = pl.kind == "Dwarf" ? EnemyId(p, e) + "/" + DWARF_PATH : EnemyId(p, e);
      enemies.push_back({{"enemy", {{"ref", ref}}}, {"type", pl.kind}});
    }
    packs.push_back({{"enemies", enemies}});
  }
  ordered_json root;
  root["name"] = "Level";
  root["id"] = "level";
  root["components"] = ordered_json::array(
      {{{"type", "LevelComponent"}}, {{"type", "LevelController"}, {"enemyPacks", packs}}, {{"type", "EnemySlowMotion"}}});
  return root;
}

// One infinite plane at the lowest storey's floor holds up every body that reaches it (far
// cheaper than a box per piece), and that storey's pieces only show the floor and mark it
// walkable. The plane is solid below its surface, so every storey above it, with its openings
// (a glass floor drops the player to the storey below), keeps pieces that are solid each.
void AddFloors(const FloorPlan& plan, ordered_json& objects) {
  if (plan.floors.empty()) return;
  int lowest = plan.floors.front().storey;
  for (const FloorPiece& f : plan.floors) lowest = std::min(lowest, f.storey);
  ordered_json ground = Instance(GROUND_PREFAB, "Ground", 0.0f, StoreyY(lowest), 0.0f, 0.0f);
  ground["tag"] = FLOOR_TAG;
  objects.push_back(ground);
  int n = 0;
  for (const FloorPiece& f : plan.floors) {
    const float w = f.rect.x1 - f.rect.x0, d = f.rect.z1 - f.rect.z0;
    const char* prefab = f.storey == lowest ? FLOOR_TILE_PREFAB : FLOOR_PREFAB;
    ordered_json o = Instance(prefab, fmt::format("Floor {}", ++n), (f.rect.x0 + f.rect.x1) * 0.5f,
                              StoreyY(f.storey), (f.rect.z0 + f.rect.z1) * 0.5f, 0.0f);
    o["tag"] = FLOOR_TAG;
    if (w != FLOOR_PREFAB_SIZE || d != FLOOR_PREFAB_SIZE) o["scale"] = Vec(w / FLOOR_PREFAB_SIZE, 1.0f, d / FLOOR_PREFAB_SIZE);
    ordered_json overrides = ordered_json::object();
    if (f.style != "carpet") overrides[""] = {{"MeshRenderer", {{"mesh", FloorMesh(f.style)}}}};
    if (!f.ceiling) overrides["Ceiling"] = {{"MeshRenderer", {{"enabled", false}}}};
    if (!overrides.empty()) o["overrides"] = overrides;
    objects.push_back(o);
  }
}

void AddWalls(const LevelDescription& level, const FloorPlan& plan, ordered_json& objects) {
  int n = 0;
  auto wall = [&](const Segment& s) {
    // Each run reaches half a wall's thickness past its ends, so that corners close.
    const float length = s.length() + WALL_THICKNESS;
    // The storey below stands up to the underside of the slab above: a wall reaching the
    // floor's top would block the walking surface over it.
    const float height = s.storey < 0 ? (STOREY_HEIGHT - SLAB_THICKNESS) / WALL_PREFAB_HEIGHT : 1.0f;
    objects.push_back(Stretched(WALL_PREFAB, fmt::format("Wall {}", ++n), s, length, (s.rect.x0 + s.rect.x1) * 0.5f,
                                (s.rect.z0 + s.rect.z1) * 0.5f, true, height));
  };
  for (const Segment& s : plan.outline) wall(s);
  for (const Segment& s : level.walls) wall(s);

  int panes = 0;
  for (const Segment& s : level.glass) {
    const int count = std::max(1, static_cast<int>(std::ceil(s.length() / GLASS_PANE_MAX_WIDTH - 1e-4f)));
    const float width = s.length() / static_cast<float>(count);
    for (int i = 0; i < count; ++i) {
      const float t = (static_cast<float>(i) + 0.5f) * width;
      const float cx = s.alongX() ? s.rect.x0 + t : s.rect.x0;
      const float cz = s.alongX() ? s.rect.z0 : s.rect.z0 + t;
      objects.push_back(Stretched(GLASS_PANE_PREFAB, fmt::format("Glass {}", ++panes), s, width, cx, cz, false, 1.0f));
    }
  }
  int floors = 0;
  for (const Area& g : level.glassFloors) {
    const float cx = (g.rect.x0 + g.rect.x1) * 0.5f, cz = (g.rect.z0 + g.rect.z1) * 0.5f;
    const float w = g.rect.x1 - g.rect.x0, d = g.rect.z1 - g.rect.z0;
    ++floors;
    // The prefab is a pane in its own x y plane: laid face down, its y runs along the floor's z.
    ordered_json o = Instance(GLASS_FLOOR_PREFAB, fmt::format("Glass Floor {}", floors), cx, 0.0f, cz, 0.0f);
    o["rotation"] = Vec(90.0f, 0.0f, 0.0f);
    o["scale"] = Vec(w, d, 1.0f);
    objects.push_back(o);
    // The floor pieces carry the ceiling above them; over the glass it is a piece of its own.
    ordered_json ceiling = Instance(CEILING_PREFAB, fmt::format("Ceiling {}", floors), cx, 0.0f, cz, 0.0f);
    ceiling["scale"] = Vec(w / FLOOR_PREFAB_SIZE, 1.0f, d / FLOOR_PREFAB_SIZE);
    objects.push_back(ceiling);
  }
}

void AddEnemies(const LevelDescription& level, ordered_json& objects) {
  for (size_t p = 0; p < level.packs.size(); ++p) {
    for (size_t e = 0; e < level.packs[p].size(); ++e) {
      const Placement& pl = level.packs[p][e];
      ordered_json enemy = At(EnemyPrefab(pl), fmt::format("Enemy {}.{} {}", p + 1, e + 1, pl.kind), pl);
      enemy["id"] = EnemyId(p, e);
      if (!pl.pose.empty())
        enemy["overrides"] = {{ENEMY_ANIMATIONS_PATH, {{"EnemyAnimations", {{"_animationType", pl.pose}}}}}};
      objects.push_back(enemy);
    }
  }
}

void AddProps(const LevelDescription& level, ordered_json& objects) {
  std::map<std::string, int> counts;
  auto add = [&](const std::string& prefab, const Placement& pl) {
    objects.push_back(At(prefab, fmt::format("{} {}", prefab, ++counts[prefab]), pl));
  };
  for (const Placement& pl : level.lookDowns) add(LOOK_DOWN_PREFAB, pl);
  for (const Placement& pl : level.swingDoors) add(SWING_DOOR_PREFAB, pl);
  for (const Placement& pl : level.decorations) add(DecorationPrefab(pl.kind), pl);
  for (const Placement& pl : level.loose) add(LoosePrefab(pl.kind), pl);
  for (const Placement& pl : level.shatter) add(ShatterPrefab(pl.kind), pl);
}

}  // namespace

std::string DecorationPrefab(const std::string& kind) {
  static const std::map<std::string, std::string> names = {
      {"desk", "Desk"},       {"chair", "Chair"},   {"monitor", "Monitor"},         {"plant", "Plant"},
      {"cooler", "WaterCooler"}, {"door", "Door"},  {"cabinet", "Cabinet"},         {"table", "MeetingTable"},
      {"whiteboard", "Whiteboard"}, {"pillar", "Pillar"}, {"copier", "Copier"},     {"sofa", "Sofa"}};
  auto it = names.find(kind);
  return it == names.end() ? std::string() : it->second;
}

std::string LoosePrefab(const std::string& kind) { return "Loose" + Capitalised(kind); }
std::string ShatterPrefab(const std::string& kind) { return "Shatter" + Capitalised(kind); }

std::string EnemyPrefab(const Placement& enemy) {
  if (enemy.kind == "Dwarf") return CANNON_PREFAB;
  if (enemy.kind == "Throw" || enemy.kind == "Ricochet") return THROWER_PREFAB;
  if (enemy.carry == "polisher") return POLISHER_PREFAB;
  return ENEMY_PREFAB;
}

std::string FloorMesh(const std::string& style) { return style == "carpet" ? "mesh:office_floor" : "mesh:office_floor_" + style; }

ordered_json BuildLevelScene(const LevelDescription& level, int buildIndex) {
  ordered_json scene;
  const int number = buildIndex - 1;
  scene["name"] = level.name.empty() ? fmt::format("Level {}", number) : fmt::format("Level {}: {}", number, level.name);
  scene["settings"] = RenderSettings();
  ordered_json objects = ordered_json::array();
  objects.push_back(LevelRoot(level));

  ordered_json player = Instance(PLAYER_PREFAB, "Player", level.playerX, 0.0f, level.playerZ, level.playerRot);
  player["id"] = "player";
  objects.push_back(player);
  ordered_json light = Instance(LIGHT_PREFAB, "Ceiling Light", 0.0f, 0.0f, 0.0f, 0.0f);
  light["rotation"] = Vec(55.0f, -35.0f, 0.0f);
  objects.push_back(light);

  const FloorPlan plan = LayOutFloorPlan(level);
  AddFloors(plan, objects);
  AddWalls(level, plan, objects);
  AddEnemies(level, objects);
  AddProps(level, objects);
  AppendBossRoom(level, objects);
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
