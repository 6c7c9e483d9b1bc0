/*
 * Checks a level's content by walking it on a freshly baked navigation mesh and adds an error to
 * the report for each problem. It first grows a list of standpoints, from the player's start down
 * through each glass floor that can be reached, and reports floors that lead nowhere. Then it goes
 * through the enemies in pack order, with `below` switching once from the upper storey to the
 * landings. Order matters: the enemy pass relies on the finished standpoints and on each floor's
 * landing.
 */
#include "game/hazards/LevelRoutes.h"

#include <fmt/format.h>

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Scene.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavMeshPath.h"
#include "engine/physics/BoxCollider.h"
#include "game/core/LevelController.h"
#include "game/core/PlayerComponent.h"
#include "game/hazards/Glass_Vertical.h"
#include "game/player/PlayerGlassFlor.h"

namespace game {

namespace {

using engine::Vec3;

constexpr float LANDING_SEARCH = 6.0f;   // metres below a glass floor to look for ground
constexpr float LANDING_BELOW = 1.0f;    // metres: ground closer than this is the glass's own storey

// The footprint of a glass floor's zone that gives way, on the floor plane.
struct GlassFloor {
  const engine::GameObject* object = nullptr;
  Vec3 centre{0, 0, 0};
  float x0 = 0, z0 = 0, x1 = 0, z1 = 0;
  bool reached = false;
  bool hasLanding = false;
  Vec3 landing{0, 0, 0};
  bool Contains(const Vec3& p) const { return p.x >= x0 && p.x <= x1 && p.z >= z0 && p.z <= z1; }
  // Whether the segment a-b (floor plane) passes over the zone: sampled every 10 cm.
  bool Crosses(const Vec3& a, const Vec3& b) const {
    const float len = glm::length(Vec3(b.x - a.x, 0, b.z - a.z));
    // At least one step, so a segment of zero length still tests its point and the division below
    // is never by zero. Rounding down can stretch the spacing slightly: 1.05 m gives 10 steps of
    // 10.5 cm.
    const int steps = std::max(1, static_cast<int>(len / 0.1f));
    for (int i = 0; i <= steps; ++i)
      if (Contains(a + (b - a) * (static_cast<float>(i) / static_cast<float>(steps)))) return true;
    return false;
  }
};

std::vector<GlassFloor> FindGlassFloors(const engine::Scene& scene) {
  std::vector<GlassFloor> out;
  for (engine::GameObject* root : scene.GetRootGameObjects())
    for (const PlayerGlassFlor* zone : root->GetComponentsInChildren<PlayerGlassFlor>(true)) {
      const auto* box = zone->gameObject()->GetComponent<engine::BoxCollider>();
      const auto* glass = zone->gameObject()->GetComponentInParent<Glass_Vertical>(true);
      // A zone without a box or without a Glass_Vertical above it is left out, so no later check
      // mentions it.
      if (!box || !glass) continue;
      GlassFloor g;
      g.object = glass->gameObject();
      g.centre = glass->transform()->position();
      // Starts inside out, so the first corner sets all four limits.
      g.x0 = g.z0 = 1e9f;
      g.x1 = g.z1 = -1e9f;
      const Vec3 h = box->size() * 0.5f;
      for (int i = 0; i < 8; ++i) {
        // The three low bits of i pick the sign on each axis: i = 5 is +x, -y, +z, and 0 to 7
        // cover all the corners.
        const Vec3 local = box->center() + Vec3(i & 1 ? h.x : -h.x, i & 2 ? h.y : -h.y, i & 4 ? h.z : -h.z);
        // Corners are taken to world space before measuring, so a turned box yields the upright
        // rectangle around it: a 2 by 2 m box turned 45 degrees becomes about 2.83 m wide. Crosses
        // can therefore report a hit just outside the real zone.
        const Vec3 w = zone->transform()->TransformPoint(local);
        g.x0 = std::min(g.x0, w.x);
        g.x1 = std::max(g.x1, w.x);
        g.z0 = std::min(g.z0, w.z);
        g.z1 = std::max(g.z1, w.z);
      }
      out.push_back(g);
    }
  return out;
}

}  // namespace

void CheckLevelRoutes(const engine::Scene& scene, const LevelController& level, const PlayerComponent& player,
                      const std::string& file, engine::ValidationReport& report) {
  auto fault = [&](const std::string& object, const std::string& message) {
    report.errors.push_back(engine::DataError{file, object, "", "", message});
  };
  std::vector<engine::DataError> bakeErrors;
  auto mesh = engine::NavMesh::BakeScene(scene, bakeErrors);
  // Bake errors are passed on, but the check continues as long as there is a mesh.
  for (auto& e : bakeErrors) report.errors.push_back(e);
  if (!mesh) {
    fault("", "the level marks nothing walkable: no navigation mesh");
    return;
  }
  const Vec3 start = player.transform()->position();
  auto complete = [&](const Vec3& from, const Vec3& to, engine::NavMeshPath& path) {
    // A path may exist yet stop short of its goal, so the status is tested as well.
    return engine::NavMesh::CalculatePath(from, to, path, mesh.get()) && path.status == engine::NavMeshPathStatus::PathComplete;
  };

  // Where the player can stand: the start, then below every glass floor it can walk onto.
  std::vector<GlassFloor> floors = FindGlassFloors(scene);
  std::vector<Vec3> standpoints{start};
  // Repeats until a pass reaches no new floor, because a landing can open the way to a floor
  // earlier in the list. If B is listed before A and is reached only from A's landing, pass one
  // finds A, pass two finds B and pass three ends the loop. Each floor is marked once, so it
  // always ends.
  for (bool grew = true; grew;) {
    grew = false;
    for (GlassFloor& g : floors) {
      if (g.reached) continue;
      engine::NavMeshPath path;
      for (const Vec3& s : standpoints)
        if (complete(s, g.centre, path)) g.reached = true;
      if (!g.reached) continue;
      grew = true;
      engine::NavMeshHit hit;
      // Searches around a point 3 m down with a 3 m radius, so from the glass level to 6 m below.
      // For glass at height 4 the search centres on 1, and only a hit under height 3 counts as a
      // landing; higher ground is the same storey.
      if (engine::NavMesh::SamplePosition(g.centre - Vec3(0, LANDING_SEARCH * 0.5f, 0), hit, LANDING_SEARCH * 0.5f,
                                          mesh.get()) &&
          hit.position.y < g.centre.y - LANDING_BELOW) {
        g.hasLanding = true;
        g.landing = hit.position;
        // Added only after the loop over standpoints has finished, so the vector does not change
        // while it is being iterated.
        standpoints.push_back(hit.position);
      }
    }
  }
  for (const GlassFloor& g : floors) {
    // An unreached floor was never searched for a landing, so only the first message applies to
    // it.
    if (!g.reached) fault(g.object->path(), "the glass floor is on no way the player walks: nothing reaches it");
    else if (!g.hasLanding) fault(g.object->path(), "nothing to land on below the glass floor");
  }

  // Every enemy in pack order: from the start while the player is still up, from a landing
  // once down. The first enemy below is reached by a way that ends on a glass floor.
  bool below = false;
  // The last enemy reached from above; the walk towards the first enemy below begins here.
  Vec3 standing = start;
  for (size_t p = 0; p < level.enemyPacks.size(); ++p)
    for (const LevelEnemy& entry : level.enemyPacks[p].enemies) {
      const EnemyComponent* enemy = entry.Enemy();
      if (!enemy) continue;
      const std::string path = enemy->gameObject()->path();
      const Vec3 at = enemy->Agent() ? enemy->Agent()->transform()->position() : enemy->transform()->position();
      engine::NavMeshPath way;
      // Enemies above are tested from the start, not from the previous enemy. Once `below` is set
      // the start is no longer tried, since the player cannot climb back.
      if (!below && complete(start, at, way)) {
        for (size_t i = 1; i < way.corners.size(); ++i)
          for (const GlassFloor& g : floors)
            if (g.Crosses(way.corners[i - 1], way.corners[i])) {
              fault(path, "the way to this enemy crosses a glass floor: the player would drop through it first");
              // Ends the outer loop too, so an enemy gets at most one such error.
              i = way.corners.size();
              break;
            }
        standing = at;
        continue;
      }
      bool fromBelow = false;
      // Index 0 is the start, so the search begins with the first landing.
      for (size_t i = 1; i < standpoints.size() && !fromBelow; ++i) fromBelow = complete(standpoints[i], at, way);
      if (!fromBelow) {
        fault(path, below ? std::string("not reachable on the navigation mesh below the glass floor")
                          : fmt::format("not reachable on the navigation mesh from the player's start ({:.1f}, {:.1f}, "
                                        "{:.1f})", start.x, start.y, start.z));
        // `below` stays as it was, so one unreachable enemy does not move the check to the lower
        // storey.
        continue;
      }
      if (!below) {
        // The player walks towards it from above as far as the mesh goes: over glass that
        // gives way on the way.
        engine::NavMeshPath towards;
        // The return value is ignored because this enemy cannot be fully reached from the start;
        // the corners of whatever path comes back are what is examined.
        engine::NavMesh::CalculatePath(standing, at, towards, mesh.get());
        bool overGlass = false;
        for (size_t i = 1; i < towards.corners.size() && !overGlass; ++i)
          for (const GlassFloor& g : floors)
            if (g.hasLanding && g.Crosses(towards.corners[i - 1], towards.corners[i])) overGlass = true;
        if (!overGlass)
          fault(path, "this enemy is on the storey below, but the player's way towards it crosses no glass floor");
        // Set even after an error, so the crossing is checked only for the first enemy reached
        // from a landing.
        below = true;
      }
    }
}

}  // namespace game
