#include "engine/navigation/NavMeshData.h"

#include <recastnavigation/DetourCommon.h>

#include <algorithm>
#include <vector>

namespace engine {

NavMeshData::NavMeshData(dtNavMesh* mesh, const NavMeshBuildSettings& settings, int polygonCount, int vertexCount)
    : _mesh(mesh), _settings(settings), _polygonCount(polygonCount), _vertexCount(vertexCount) {
  _filter.setIncludeFlags(WALK_FLAG);
  _filter.setExcludeFlags(0);
  if (!_mesh) return;
  _query = dtAllocNavMeshQuery();
  if (!_query || dtStatusFailed(_query->init(_mesh, MAX_SEARCH_NODES))) {
    dtFreeNavMeshQuery(_query);
    _query = nullptr;
  }
  const dtNavMesh* constMesh = _mesh;
  if (const dtMeshTile* tile = constMesh->getTile(0); tile && tile->header) {
    _boundsMin = {tile->header->bmin[0], tile->header->bmin[1], tile->header->bmin[2]};
    _boundsMax = {tile->header->bmax[0], tile->header->bmax[1], tile->header->bmax[2]};
  }
}

NavMeshData::~NavMeshData() {
  dtFreeNavMeshQuery(_query);
  dtFreeNavMesh(_mesh);
}

Vec3 NavMeshData::snapHalfExtents() const {
  const float side = std::max(1.0f, 2.0f * _settings.agentRadius);
  return {side, std::max(1.0f, _settings.agentHeight), side};
}

bool NavMeshData::FindNearest(const Vec3& point, const Vec3& halfExtents, dtPolyRef& ref, Vec3& nearest) const {
  ref = 0;
  if (!isValid()) return false;
  float out[3] = {point.x, point.y, point.z};
  const dtStatus status = _query->findNearestPoly(&point.x, &halfExtents.x, &_filter, &ref, out);
  if (dtStatusFailed(status) || ref == 0) {
    ref = 0;
    return false;
  }
  nearest = {out[0], out[1], out[2]};
  return true;
}

bool NavMeshData::SamplePosition(const Vec3& source, NavMeshHit& hit, float maxDistance) const {
  hit = NavMeshHit{};
  if (!(maxDistance > 0.0f)) return false;
  dtPolyRef ref = 0;
  Vec3 nearest;
  if (!FindNearest(source, Vec3(maxDistance), ref, nearest)) return false;
  const float distance = glm::length(nearest - source);
  if (distance > maxDistance) return false;
  hit.position = nearest;
  hit.distance = distance;
  hit.hit = true;
  return true;
}

bool NavMeshData::CalculatePath(const Vec3& source, const Vec3& target, NavMeshPath& path) const {
  path.Clear();
  if (!isValid()) return false;
  const Vec3 extents = snapHalfExtents();
  dtPolyRef startRef = 0, endRef = 0;
  Vec3 start, end;
  if (!FindNearest(source, extents, startRef, start) || !FindNearest(target, extents, endRef, end)) return false;

  std::vector<dtPolyRef> polys(MAX_PATH_POLYGONS);
  int polyCount = 0;
  const dtStatus status =
      _query->findPath(startRef, endRef, &start.x, &end.x, &_filter, polys.data(), &polyCount, MAX_PATH_POLYGONS);
  if (dtStatusFailed(status) || polyCount == 0) return false;
  const bool partial = polys[static_cast<size_t>(polyCount - 1)] != endRef || dtStatusDetail(status, DT_PARTIAL_RESULT);
  if (partial) {
    float clamped[3];
    if (dtStatusSucceed(_query->closestPointOnPoly(polys[static_cast<size_t>(polyCount - 1)], &end.x, clamped, nullptr)))
      end = {clamped[0], clamped[1], clamped[2]};
  }

  std::vector<float> corners(static_cast<size_t>(MAX_PATH_POLYGONS) * 3);
  int cornerCount = 0;
  if (dtStatusFailed(_query->findStraightPath(&start.x, &end.x, polys.data(), polyCount, corners.data(), nullptr,
                                               nullptr, &cornerCount, MAX_PATH_POLYGONS)) ||
      cornerCount == 0)
    return false;
  path.corners.reserve(static_cast<size_t>(cornerCount));
  for (int i = 0; i < cornerCount; ++i)
    path.corners.emplace_back(corners[static_cast<size_t>(i) * 3], corners[static_cast<size_t>(i) * 3 + 1],
                              corners[static_cast<size_t>(i) * 3 + 2]);
  path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
  return true;
}

}  // namespace engine
