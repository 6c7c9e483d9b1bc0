#pragma once
// One baked navigation mesh (a single Detour tile) and the queries run on it. Built on any
// thread; once handed to the game it is used from the main thread only (the query object
// keeps search state).

#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/Math.h"
#include "engine/navigation/NavMeshBuildSettings.h"
#include "engine/navigation/NavMeshPath.h"

namespace engine {

class NavMeshData {
 public:
  // Area and flag every baked polygon carries: one kind of ground.
  static constexpr unsigned short WALK_FLAG = 1;
  // Longest polygon corridor a path query returns; longer routes end partial.
  static constexpr int MAX_PATH_POLYGONS = 2048;
  static constexpr int MAX_SEARCH_NODES = 4096;

  // Takes ownership of `mesh`. False from isValid() when the query could not be set up.
  NavMeshData(dtNavMesh* mesh, const NavMeshBuildSettings& settings, int polygonCount, int vertexCount);
  // A mesh of one tile from Detour's packed tile bytes (as a bake makes them, or as read from
  // a file): the bytes are checked first (sizes against the header's counts, indices within
  // their arrays), so damaged data is refused instead of read out of bounds. Null with
  // `error` set when refused.
  static std::shared_ptr<NavMeshData> FromTileData(const std::vector<unsigned char>& tile,
                                                   const NavMeshBuildSettings& settings, std::string& error);
  // Empty when the bytes can be handed to Detour, else what is wrong with them.
  static std::string CheckTileData(const unsigned char* data, size_t size);
  ~NavMeshData();
  NavMeshData(const NavMeshData&) = delete;
  NavMeshData& operator=(const NavMeshData&) = delete;

  bool isValid() const { return _mesh && _query; }
  const NavMeshBuildSettings& settings() const { return _settings; }
  int polygonCount() const { return _polygonCount; }
  int vertexCount() const { return _vertexCount; }
  Vec3 boundsMin() const { return _boundsMin; }
  Vec3 boundsMax() const { return _boundsMax; }

  // Nearest mesh point within `maxDistance` metres of `source` (a sphere).
  bool SamplePosition(const Vec3& source, NavMeshHit& hit, float maxDistance) const;
  // Shortest path between the mesh points nearest to `source` and `target` (each searched
  // within snapHalfExtents()). True for complete and partial paths.
  bool CalculatePath(const Vec3& source, const Vec3& target, NavMeshPath& path) const;

  // Box searched around a point to put it on the mesh (agents, destinations, path ends):
  // a couple of agent radii sideways, an agent height up and down.
  Vec3 snapHalfExtents() const;
  // Nearest polygon and point within the box; false (ref 0) when there is none.
  bool FindNearest(const Vec3& point, const Vec3& halfExtents, dtPolyRef& ref, Vec3& nearest) const;

  dtNavMesh* detourMesh() const { return _mesh; }
  dtNavMeshQuery* detourQuery() const { return _query; }
  const dtQueryFilter& filter() const { return _filter; }

 private:
  dtNavMesh* _mesh = nullptr;
  dtNavMeshQuery* _query = nullptr;
  dtQueryFilter _filter;
  NavMeshBuildSettings _settings;
  int _polygonCount = 0;
  int _vertexCount = 0;
  Vec3 _boundsMin{0, 0, 0};
  Vec3 _boundsMax{0, 0, 0};
};

}  // namespace engine
