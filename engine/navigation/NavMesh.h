#pragma once
// Queries on the navigation mesh the game is using (the one baked for the active scene), and
// on any other baked mesh: the content validator bakes a scene that is not loaded and asks
// whether every enemy can be reached from the player's start.
//
//   auto mesh = NavMesh::BakeScene(scene, errors);         // on a built, unloaded scene
//   NavMeshPath path;
//   NavMesh::CalculatePath(playerStart, enemyPosition, path, mesh.get());
//   if (path.status != NavMeshPathStatus::PathComplete) ...

#include <memory>
#include <vector>

#include "engine/core/Math.h"
#include "engine/data/DataError.h"
#include "engine/navigation/NavMeshPath.h"

namespace engine {

class NavMeshData;
class Scene;

class NavMesh {
 public:
  // The mesh in use, or null when the active scene has none (or no engine runs).
  static NavMeshData* active();

  // Nearest point on the mesh within `maxDistance` metres of `source`; false (hit cleared)
  // when there is none. `mesh` null = the mesh in use.
  static bool SamplePosition(const Vec3& source, NavMeshHit& hit, float maxDistance, const NavMeshData* mesh = nullptr);
  // Path from `source` to `target`, each first put on the mesh (a couple of agent radii
  // sideways, an agent height up or down). True for a complete or partial path; false with
  // status PathInvalid when an end is off the mesh or there is no mesh.
  static bool CalculatePath(const Vec3& source, const Vec3& target, NavMeshPath& path,
                            const NavMeshData* mesh = nullptr);

  // Bakes a scene's walkable and obstacle markers now, on this thread, or reads the same mesh
  // from the scene's baked file when that is up to date. Null when the scene
  // marks nothing walkable; faults of its navigation settings and of the bake are appended to
  // `errors` (a scene whose settings are refused is baked with the defaults).
  static std::shared_ptr<NavMeshData> BakeScene(const Scene& scene, std::vector<DataError>& errors);
};

}  // namespace engine
