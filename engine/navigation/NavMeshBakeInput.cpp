/*
 * Turns a scene into plain bake data and fingerprints that data. FromScene reads the settings,
 * then walks the object tree from each root, and Collect turns each enabled marker component into
 * eight world-space corners through MakeBox. Key hashes the version, the settings and both box
 * lists in a fixed order, so a stored mesh can be matched to its input. The result holds corner
 * values and no pointers to scene objects.
 */
#include "engine/navigation/NavMeshBakeInput.h"

#include <nlohmann/json.hpp>

#include <bit>
#include <type_traits>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/data/DataError.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavMeshObstacle.h"
#include "engine/navigation/NavMeshWalkable.h"

namespace engine {

namespace {
// Returning early cuts off the whole subtree, which is why testing activeSelf alone is enough: a
// child is reached only through parents that passed the same test.
void Collect(const GameObject& go, NavMeshBakeInput& input) {
  if (!go.activeSelf() || go.isDestroyRequested()) return;
  for (const auto& c : go.components()) {
    if (!c->enabled()) continue;
    if (auto* w = dynamic_cast<const NavMeshWalkable*>(c.get())) {
      input.walkables.push_back(
          NavMeshBakeInput::MakeBox(go.transform()->localToWorldMatrix(), w->center, w->size));
    } else if (auto* o = dynamic_cast<const NavMeshObstacle*>(c.get())) {
      input.obstacles.push_back(
          NavMeshBakeInput::MakeBox(go.transform()->localToWorldMatrix(), o->center, o->size));
    }
  }
  for (const Transform* child : go.transform()->children()) Collect(*child->gameObject(), input);
}
}  // namespace

// Corner i takes its signs from the bits of i. With centre (0, 1, 0) and size (2, 2, 4), corner 5
// has bits 0 and 2 set, so its local position is (1, 0, 2).
NavMeshBox NavMeshBakeInput::MakeBox(const Mat4& localToWorld, const Vec3& center, const Vec3& size) {
  NavMeshBox box;
  // A negative size would swap the low and high corners and break the rule that a set bit means
  // the positive side.
  const Vec3 half = glm::abs(size) * 0.5f;
  for (int i = 0; i < 8; ++i) {
    const Vec3 local = center + Vec3((i & 1) ? half.x : -half.x, (i & 2) ? half.y : -half.y, (i & 4) ? half.z : -half.z);
    // The w of 1 makes the matrix's translation apply to the corner.
    box[static_cast<size_t>(i)] = Vec3(localToWorld * Vec4(local, 1.0f));
  }
  return box;
}

namespace {
// Little-endian words whatever the machine, so a key means the same everywhere.
void HashWord(Sha256& sha, uint32_t word) {
  const uint8_t bytes[4] = {static_cast<uint8_t>(word), static_cast<uint8_t>(word >> 8), static_cast<uint8_t>(word >> 16),
                            static_cast<uint8_t>(word >> 24)};
  sha.Update(bytes, sizeof bytes);
}
void HashFloat(Sha256& sha, float value) { HashWord(sha, std::bit_cast<uint32_t>(value)); }
void HashBoxes(Sha256& sha, const std::vector<NavMeshBox>& boxes) {
  // The count marks where one list ends. Without it, moving the last walkable box to the front of
  // the obstacles would feed the same floats and give the same key.
  HashWord(sha, static_cast<uint32_t>(boxes.size()));
  for (const NavMeshBox& box : boxes)
    for (const Vec3& c : box) {
      HashFloat(sha, c.x);
      HashFloat(sha, c.y);
      HashFloat(sha, c.z);
    }
}
}  // namespace

Sha256Digest NavMeshBakeInput::Key() const {
  // The settings are read as an array of floats: a new setting of another type, or one more
  // float, must be added to the key here.
  static_assert(std::is_trivially_copyable_v<NavMeshBuildSettings> && sizeof(NavMeshBuildSettings) == 12 * sizeof(float),
                "NavMeshBuildSettings changed: hash its new fields in NavMeshBakeInput::Key");
  Sha256 sha;
  HashWord(sha, BAKE_VERSION);
  const auto words = std::bit_cast<std::array<float, 12>>(settings);
  for (float f : words) HashFloat(sha, f);
  HashBoxes(sha, walkables);
  HashBoxes(sha, obstacles);
  return sha.Finish();
}

NavMeshBakeInput NavMeshBakeInput::FromScene(const Scene& scene, std::vector<DataError>* errors) {
  NavMeshBakeInput input;
  input.sourceName = scene.name();
  std::vector<DataError> local;
  // Faults need somewhere to go even when the caller passes no list, so they land in `local` and
  // are logged below.
  DataContext ctx{scene.path().empty() ? scene.name() : scene.path(), "", "", errors ? errors : &local};
  input.settings = NavMeshBuildSettings::FromSceneSettings(scene.settings(), ctx);
  if (!errors && !local.empty()) Log::Error("navigation settings refused, defaults used:\n{}", JoinErrors(local));
  for (const GameObject* root : scene.GetRootGameObjects()) Collect(*root, input);
  return input;
}

}  // namespace engine
