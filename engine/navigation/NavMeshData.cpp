/*
 * Owns a Detour mesh with its query object and answers position and path questions on it.
 * FromTileData is the way in for raw bytes: CheckTileData verifies them, Detour takes over a copy,
 * and the constructor adds a query to the mesh. SamplePosition and CalculatePath both go through
 * FindNearest, which snaps a world point to a polygon using the shared filter. Queries report
 * failure by returning false and leave an empty hit or path behind.
 */
#include "engine/navigation/NavMeshData.h"

#include <recastnavigation/DetourCommon.h>

#include <fmt/format.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <vector>

namespace engine {

// Takes ownership of the mesh, which the destructor frees. If the query cannot be set up it is
// left null, and FromTileData finds that out through isValid.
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
  // Detour's public getTile is the const one, hence the const pointer. The mesh is a single tile,
  // so index 0 is the whole of it.
  const dtNavMesh* constMesh = _mesh;
  if (const dtMeshTile* tile = constMesh->getTile(0); tile && tile->header) {
    _boundsMin = {tile->header->bmin[0], tile->header->bmin[1], tile->header->bmin[2]};
    _boundsMax = {tile->header->bmax[0], tile->header->bmax[1], tile->header->bmax[2]};
  }
}

NavMeshData::~NavMeshData() {
  // The query refers to the mesh, so it goes first. Both functions accept null, which covers an
  // object that was only partly set up.
  dtFreeNavMeshQuery(_query);
  dtFreeNavMesh(_mesh);
}

namespace {
// Detour lays each array of a tile out on a 4-byte boundary.
int64_t Align4(int64_t n) { return (n + 3) & ~int64_t{3}; }
// Counts beyond this are damage, not a mesh (a tile holds at most 65535 vertices).
constexpr int MAX_TILE_COUNT = 1 << 20;
}  // namespace

// Returns an empty string for usable data, otherwise the reason. The checks build on each other:
// the counts are bounded first, then the total size is matched to them, and only then are arrays
// read at offsets computed from those counts.
std::string NavMeshData::CheckTileData(const unsigned char* data, size_t size) {
  if (size < sizeof(dtMeshHeader)) return fmt::format("{} bytes is shorter than a tile header", size);
  dtMeshHeader h;
  // Copied out rather than cast, since the bytes need not be aligned for the struct; the arrays
  // below are handled the same way.
  std::memcpy(&h, data, sizeof h);
  if (h.magic != DT_NAVMESH_MAGIC) return "not Detour tile data (wrong magic number)";
  if (h.version != DT_NAVMESH_VERSION)
    return fmt::format("Detour tile version {}, this build reads {}", h.version, DT_NAVMESH_VERSION);
  // With each count capped, the 64-bit size sum below cannot overflow.
  const int counts[] = {h.vertCount, h.polyCount, h.maxLinkCount, h.detailMeshCount, h.detailVertCount,
                        h.detailTriCount, h.bvNodeCount, h.offMeshConCount};
  for (int c : counts)
    if (c < 0 || c > MAX_TILE_COUNT) return fmt::format("a count of {} in the tile header", c);
  if (h.polyCount == 0 || h.vertCount == 0) return "the tile has no polygons";
  // There is one detail entry per polygon, and the loop below uses the same index for both.
  if (h.detailMeshCount != h.polyCount) return "the tile's detail meshes do not match its polygons";
  // The terms follow the order of the arrays in the tile. A vertex is three floats, so 5 vertices
  // take 60 bytes; a detail triangle is four bytes.
  const int64_t expected = Align4(sizeof(dtMeshHeader)) + Align4(int64_t{12} * h.vertCount) +
                           Align4(int64_t{sizeof(dtPoly)} * h.polyCount) +
                           Align4(int64_t{sizeof(dtLink)} * h.maxLinkCount) +
                           Align4(int64_t{sizeof(dtPolyDetail)} * h.detailMeshCount) +
                           Align4(int64_t{12} * h.detailVertCount) + Align4(int64_t{4} * h.detailTriCount) +
                           Align4(int64_t{sizeof(dtBVNode)} * h.bvNodeCount) +
                           Align4(int64_t{sizeof(dtOffMeshConnection)} * h.offMeshConCount);
  if (expected != static_cast<int64_t>(size))
    return fmt::format("the tile holds {} bytes, its header's counts need {}", size, expected);

  // Every index must stay within its array: Detour follows them without checking.
  const unsigned char* p = data + Align4(sizeof(dtMeshHeader)) + Align4(int64_t{12} * h.vertCount);
  std::vector<dtPoly> polys(static_cast<size_t>(h.polyCount));
  std::memcpy(polys.data(), p, polys.size() * sizeof(dtPoly));
  // The links are stepped over unread, because Detour fills them in when the tile is added.
  p += Align4(int64_t{sizeof(dtPoly)} * h.polyCount) + Align4(int64_t{sizeof(dtLink)} * h.maxLinkCount);
  std::vector<dtPolyDetail> details(static_cast<size_t>(h.detailMeshCount));
  std::memcpy(details.data(), p, details.size() * sizeof(dtPolyDetail));
  for (size_t i = 0; i < polys.size(); ++i) {
    const dtPoly& poly = polys[i];
    if (poly.vertCount < 3 || poly.vertCount > DT_VERTS_PER_POLYGON)
      return fmt::format("polygon {} has {} corners", i, poly.vertCount);
    for (int v = 0; v < poly.vertCount; ++v)
      if (poly.verts[v] >= h.vertCount) return fmt::format("polygon {} names vertex {} of {}", i, poly.verts[v], h.vertCount);
    for (int v = 0; v < poly.vertCount; ++v) {
      // Neighbours are stored as index plus one, with 0 for none, and a flag bit marks a tile
      // border. With 10 polygons, the value 10 is valid and means polygon 9.
      const unsigned short n = poly.neis[v];
      if (n != 0 && !(n & DT_EXT_LINK) && n > h.polyCount)
        return fmt::format("polygon {} borders polygon {} of {}", i, n - 1, h.polyCount);
    }
    const dtPolyDetail& d = details[i];
    // Added in 64 bits so that a huge base cannot wrap round and pass the test.
    if (int64_t{d.vertBase} + d.vertCount > h.detailVertCount || int64_t{d.triBase} + d.triCount > h.detailTriCount)
      return fmt::format("the detail mesh of polygon {} lies outside its arrays", i);
  }
  p += Align4(int64_t{sizeof(dtPolyDetail)} * h.detailMeshCount) + Align4(int64_t{12} * h.detailVertCount) +
       Align4(int64_t{4} * h.detailTriCount);
  std::vector<dtBVNode> nodes(static_cast<size_t>(h.bvNodeCount));
  std::memcpy(nodes.data(), p, nodes.size() * sizeof(dtBVNode));
  for (size_t i = 0; i < nodes.size(); ++i) {
    // A value of 0 or more is a leaf naming a polygon. A negative one says how many nodes to skip
    // when the box is missed: node 3 holding -4 leads to node 7. A skip may land exactly on the
    // node count, as that ends the walk.
    const int64_t target = nodes[i].i >= 0 ? nodes[i].i : static_cast<int64_t>(i) - nodes[i].i;
    if (nodes[i].i >= 0 ? target >= h.polyCount : target > h.bvNodeCount)
      return fmt::format("search tree node {} points outside the tile", i);
  }
  // One link per polygon edge at least (interior links are made as the tile is added).
  int64_t edges = 0;
  for (const dtPoly& poly : polys) edges += poly.vertCount;
  // With fewer links than edges, Detour could run out while joining neighbours and leave some
  // polygons unconnected.
  if (h.maxLinkCount < edges) return fmt::format("room for {} links, the polygons need {}", h.maxLinkCount, edges);
  return {};
}

std::shared_ptr<NavMeshData> NavMeshData::FromTileData(const std::vector<unsigned char>& tile,
                                                       const NavMeshBuildSettings& settings, std::string& error) {
  error = CheckTileData(tile.data(), tile.size());
  if (!error.empty()) return nullptr;
  // Detour keeps the bytes and frees them with the mesh: they must come from its allocator.
  auto* bytes = static_cast<unsigned char*>(dtAlloc(static_cast<int>(tile.size()), DT_ALLOC_PERM));
  dtNavMesh* mesh = dtAllocNavMesh();
  if (!bytes || !mesh) {
    // Either allocation may have succeeded, so both are released; null is accepted.
    dtFree(bytes);
    dtFreeNavMesh(mesh);
    error = "out of memory for the Detour mesh";
    return nullptr;
  }
  std::memcpy(bytes, tile.data(), tile.size());
  if (dtStatusFailed(mesh->init(bytes, static_cast<int>(tile.size()), DT_TILE_FREE_DATA))) {
    // The flag hands the bytes to the mesh only once the tile has been added, so after a failed
    // init they must be freed here.
    dtFree(bytes);
    dtFreeNavMesh(mesh);
    error = "the Detour mesh did not initialise";
    return nullptr;
  }
  dtMeshHeader header;
  std::memcpy(&header, tile.data(), sizeof header);
  // From here the object owns the mesh, and the bytes through it, so the return below needs no
  // clean-up of its own.
  auto data = std::make_shared<NavMeshData>(mesh, settings, header.polyCount, header.vertCount);
  if (!data->isValid()) {
    error = "the Detour query did not initialise";
    return nullptr;
  }
  return data;
}

// Half the size of the box searched around the ends of a path. The default agent (radius 0.3,
// height 1.8) gets 1 m sideways and 1.8 m up and down; a radius of 0.8 widens the sides to 1.6 m.
Vec3 NavMeshData::snapHalfExtents() const {
  const float side = std::max(1.0f, 2.0f * _settings.agentRadius);
  return {side, std::max(1.0f, _settings.agentHeight), side};
}

// On failure `ref` is 0 and `nearest` is left as it was.
bool NavMeshData::FindNearest(const Vec3& point, const Vec3& halfExtents, dtPolyRef& ref, Vec3& nearest) const {
  ref = 0;
  if (!isValid()) return false;
  float out[3] = {point.x, point.y, point.z};
  // Detour reads three floats from each address, relying on x, y and z lying next to each other in
  // Vec3.
  const dtStatus status = _query->findNearestPoly(&point.x, &halfExtents.x, &_filter, &ref, out);
  // Finding no polygon in the box is a success to Detour, shown by a reference of 0, so both need
  // testing.
  if (dtStatusFailed(status) || ref == 0) {
    ref = 0;
    return false;
  }
  nearest = {out[0], out[1], out[2]};
  return true;
}

bool NavMeshData::SamplePosition(const Vec3& source, NavMeshHit& hit, float maxDistance) const {
  hit = NavMeshHit{};
  // Refuses zero, negative and NaN distances alike.
  if (!(maxDistance > 0.0f)) return false;
  dtPolyRef ref = 0;
  Vec3 nearest;
  if (!FindNearest(source, Vec3(maxDistance), ref, nearest)) return false;
  const float distance = glm::length(nearest - source);
  // The search covers a cube, whose corners lie beyond maxDistance. With a limit of 1, a point 0.8
  // away along both x and z is inside the cube but 1.13 away, so it is rejected.
  if (distance > maxDistance) return false;
  hit.position = nearest;
  hit.distance = distance;
  hit.hit = true;
  return true;
}

// Works in two stages: a search gives the chain of polygons from start to end, then the shortest
// line through that chain gives the corners. Both ends are first snapped to the mesh, so the path
// may start and finish slightly off the points asked for.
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
  // A target that cannot be reached still yields a route to the closest polygon found, so the last
  // polygon must be compared with the wanted one.
  const bool partial = polys[static_cast<size_t>(polyCount - 1)] != endRef || dtStatusDetail(status, DT_PARTIAL_RESULT);
  if (partial) {
    float clamped[3];
    // The target lies outside a partial chain, so the end is moved to the nearest point on the
    // last polygon reached.
    if (dtStatusSucceed(_query->closestPointOnPoly(polys[static_cast<size_t>(polyCount - 1)], &end.x, clamped, nullptr)))
      end = {clamped[0], clamped[1], clamped[2]};
  }

  std::vector<float> corners(static_cast<size_t>(MAX_PATH_POLYGONS) * 3);
  int cornerCount = 0;
  if (dtStatusFailed(_query->findStraightPath(&start.x, &end.x, polys.data(), polyCount, corners.data(), nullptr,
                                               nullptr, &cornerCount, MAX_PATH_POLYGONS)) ||
      cornerCount == 0)
    return false;
  // The corners arrive as a flat list of floats, three for each, so corner 2 starts at index 6.
  path.corners.reserve(static_cast<size_t>(cornerCount));
  for (int i = 0; i < cornerCount; ++i)
    path.corners.emplace_back(corners[static_cast<size_t>(i) * 3], corners[static_cast<size_t>(i) * 3 + 1],
                              corners[static_cast<size_t>(i) * 3 + 2]);
  path.status = partial ? NavMeshPathStatus::PathPartial : NavMeshPathStatus::PathComplete;
  return true;
}

}  // namespace engine
