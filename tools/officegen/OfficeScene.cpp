/*
 * Assembles the whole scene as one JSON tree in memory, appending to a single objects array:
 * controller, avatar, camera, sun, exit, chest, floors, walls, decor, signs, then the places.
 * Ordered JSON keeps keys in the order they are set, so the same description gives the same text,
 * and a plain comparison can tell whether a saved scene is current. The controller is written
 * before the places it lists, and the two are tied only by ids built with the same helpers. Values
 * are taken as given, so the description should have parsed without errors.
 */
#include "tools/officegen/OfficeScene.h"

#include <fmt/format.h>

#include <cmath>
#include <map>

namespace officegen {

using nlohmann::ordered_json;

std::string PlacePrefab(const std::string& kind) { return "Meta/" + kind; }

// Only the first letter changes: "lobby" gives "Meta/FloorLobby". The cast to unsigned char is
// needed because toupper is undefined for negative values, which a plain char can hold.
std::string FloorPrefab(const std::string& style) {
  std::string s = style;
  if (!s.empty()) s[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(s[0])));
  return "Meta/Floor" + s;
}

// Used both to name an object and to refer to it, so a change to the format here keeps the two
// sides matching.
std::string PlaceObjectId(const std::string& placeId) { return "place_" + placeId; }
std::string ZoneObjectId(const std::string& zone) { return "zone_" + zone; }

namespace {

double Cm(float v) { return std::round(static_cast<double>(v) * 100.0) / 100.0; }
ordered_json Vec(float x, float y, float z) { return ordered_json::array({Cm(x), Cm(y), Cm(z)}); }

// Everything is placed on the floor, y = 0; a caller that needs height replaces the position
// afterwards. A zero turn is left out of the JSON.
ordered_json Instance(const std::string& prefab, const std::string& name, Point at, float rotY = 0.0f) {
  ordered_json o;
  o["prefab"] = prefab;
  o["name"] = name;
  o["position"] = Vec(at.x, 0.0f, at.z);
  if (rotY != 0.0f) o["rotation"] = Vec(0.0f, rotY, 0.0f);
  return o;
}

constexpr double RAD_TO_DEG = 57.29577951308232;

}  // namespace

ordered_json BuildOfficeScene(const OfficeDescription& office) {
  ordered_json scene;
  scene["name"] = office.name;
  // Seen from above under a bright sky light; a dark backdrop around the building.
  scene["settings"] = {{"render",
                        {{"skyTopColor", {0.18, 0.22, 0.32, 1.0}},
                         {"skyHorizonColor", {0.18, 0.22, 0.32, 1.0}},
                         {"skyBottomColor", {0.18, 0.22, 0.32, 1.0}},
                         {"ambientSkyColor", {0.95, 0.93, 0.88, 1.0}},
                         {"ambientGroundColor", {0.6, 0.58, 0.55, 1.0}},
                         {"ambientIntensity", 0.5},
                         {"fog", false}}},
                       {"navigation", {{"cellSize", 0.15}, {"agentRadius", 0.4}}}};
  ordered_json objects = ordered_json::array();

  ordered_json sections = ordered_json::array();
  for (const SectionEntry& s : office.sections) {
    ordered_json items = ordered_json::array();
    for (const PlaceSetup& p : s.places)
      items.push_back({{"metaPlace", {{"ref", PlaceObjectId(p.id)}}},
                       {"priceToOpen", p.price},
                       {"maxProfitValue", p.profit},
                       {"maxTimeValue", p.time},
                       {"moneySize", {{"zCount", p.moneyZ}, {"xCount", p.moneyX}, {"yCount", p.moneyY}}}});
    sections.push_back({{"rewardBucksCount", s.reward}, {"section", items}});
  }
  objects.push_back({{"name", "Office"},
                     {"id", "office"},
                     {"components", ordered_json::array({{{"type", "MetaController"},
                                                          {"timeForAction", 3.0},
                                                          {"hideChestTime", 30.0},
                                                          {"sections", sections}}})}});

  ordered_json avatar = Instance(AVATAR_PREFAB, "Avatar", office.avatar);
  avatar["id"] = "avatar";
  objects.push_back(avatar);

  // The camera keeps its offset from the avatar and looks down at it.
  const float pitch = static_cast<float>(std::atan2(office.cameraHeight, -office.cameraBack) * RAD_TO_DEG);
  ordered_json camera;
  camera["name"] = "Main Camera";
  camera["tag"] = "MainCamera";
  camera["position"] = Vec(office.avatar.x, office.cameraHeight, office.avatar.z + office.cameraBack);
  // The offset behind the avatar is negative, so it is negated for the angle: 13 up and 9.5 back
  // give atan2(13, 9.5), about 53.84 degrees, which points the view at the avatar's spot on the
  // floor.
  camera["rotation"] = Vec(pitch, 0.0f, 0.0f);
  camera["components"] = ordered_json::array(
      {{{"type", "Camera"}, {"fieldOfView", office.fov}, {"clearFlags", "SolidColor"}, {"backgroundColor", "#2E3A52"}},
       {{"type", "MetaCameraMove"}, {"moveSpeed", 5.0}}});
  objects.push_back(camera);

  ordered_json sun;
  sun["name"] = "Sun";
  sun["rotation"] = Vec(office.sunPitch, office.sunYaw, 0.0f);
  sun["components"] = ordered_json::array({{{"type", "Light"}, {"intensity", 0.9}, {"shadowStrength", 0.5}}});
  objects.push_back(sun);

  objects.push_back(Instance(EXIT_PREFAB, "Exit", office.exit));
  if (office.hasChest) {
    ordered_json chest = Instance(CHEST_PREFAB, "Reward Chest", office.chest);
    chest["overrides"] = {{"", {{"MetaRewardChest", {{"showOnStart", true}}}}}};
    objects.push_back(chest);
  }

  // A tile is laid when its centre falls inside the rectangle. From -12 to 12 the centres are -10,
  // -6, -2, 2, 6 and 10; a span of 11 m gets three tiles and overhangs by 1 m, a span of 10 m gets
  // two and stops 2 m short.
  int floorCount = 0;
  for (const FloorEntry& f : office.floors)
    for (float x = f.from.x + FLOOR_TILE * 0.5f; x < f.to.x; x += FLOOR_TILE)
      for (float z = f.from.z + FLOOR_TILE * 0.5f; z < f.to.z; z += FLOOR_TILE)
        objects.push_back(Instance(FloorPrefab(f.style), fmt::format("Floor {}", ++floorCount), {x, z}));

  int wallCount = 0;
  for (const WallEntry& w : office.walls) {
    // The wall is centred between its ends and stretched along its own x by its length, then
    // turned 90 degrees if it runs along z. From (-12, 0) to (-12, 52): length 52, centre (-12,
    // 26), turned.
    const bool alongX = w.from.z == w.to.z;
    const float length = alongX ? std::fabs(w.to.x - w.from.x) : std::fabs(w.to.z - w.from.z);
    ordered_json wall = Instance(w.low ? LOW_WALL_PREFAB : WALL_PREFAB, fmt::format("Wall {}", ++wallCount),
                                 {(w.from.x + w.to.x) * 0.5f, (w.from.z + w.to.z) * 0.5f}, alongX ? 0.0f : 90.0f);
    wall["scale"] = Vec(length, 1.0f, 1.0f);
    objects.push_back(wall);
  }

  // Numbers run separately for each prefab, starting at 1, because a missing map entry begins at
  // 0.
  std::map<std::string, int> decorCount;
  for (const DecorEntry& d : office.decor) {
    const std::string prefab = d.prefab;
    objects.push_back(Instance(prefab, fmt::format("{} {}", prefab, ++decorCount[prefab]), d.at, d.rot));
  }
  int signCount = 0;
  for (const SignEntry& s : office.signs) {
    ordered_json sign = Instance(SIGN_PREFAB, fmt::format("Sign {}", ++signCount), s.at);
    sign["position"] = Vec(s.at.x, 1.5f, s.at.z);
    sign["overrides"] = {{"", {{"TextMesh", {{"text", s.text}}}}}};
    objects.push_back(sign);
  }

  // Places under their zones, in section order (a printer room's runner serves the drop
  // points below the zone object he names).
  std::map<std::string, ordered_json> zones;
  // The map sorts by name, so this list keeps the order in which zones first appear. A zone used
  // in several sections still becomes one object.
  std::vector<std::string> zoneOrder;
  ordered_json loose = ordered_json::array();
  for (size_t si = 0; si < office.sections.size(); ++si)
    for (const PlaceSetup& p : office.sections[si].places) {
      ordered_json place = Instance(PlacePrefab(p.kind), fmt::format("Place {} {}", p.id, p.kind), p.at, p.rot);
      place["id"] = PlaceObjectId(p.id);
      // A zone gets an object only when some place belongs to it, so the served zone needs at
      // least one place for this reference to resolve.
      if (!p.serves.empty())
        place["overrides"] = {{PRINTER_MAN_PATH, {{"PrinterMan", {{"zone", {{"ref", ZoneObjectId(p.serves)}}}}}}}};
      if (p.zone.empty()) {
        loose.push_back(place);
      } else {
        // The test must come before the next line, whose operator[] creates the entry; push_back
        // then turns the new null value into an array.
        if (!zones.count(p.zone)) zoneOrder.push_back(p.zone);
        zones[p.zone].push_back(place);
      }
    }
  for (const std::string& z : zoneOrder)
    objects.push_back({{"name", "Zone " + z}, {"id", ZoneObjectId(z)}, {"children", zones[z]}});
  if (!loose.empty()) objects.push_back({{"name", "Rooms"}, {"children", loose}});

  scene["objects"] = objects;
  return scene;
}

}  // namespace officegen
