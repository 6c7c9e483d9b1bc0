/*
 * Bakes world-space boxes into one packed Detour tile. Walkable boxes become triangles and then
 * voxels, obstacles are cut out of the compacted voxels, and the remaining ground is eroded, split
 * into regions, outlined and turned into polygons with height detail. Each stage consumes the one
 * before it, so the order is fixed, and a failing stage ends the bake through one error path.
 * BakeTileData stops at the bytes, while Bake goes on to load them into a NavMeshData.
 */
#include "engine/navigation/NavMeshBaker.h"

#include <recastnavigation/DetourNavMeshBuilder.h>
#include <recastnavigation/Recast.h>

#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

#include "engine/navigation/NavMeshData.h"

namespace engine {

namespace {

// Keeps Recast's error messages for the bake's error text; progress and timers are dropped.
class BakeContext final : public rcContext {
 public:
  BakeContext() : rcContext(true) { enableTimer(false); }
  // One context is handed to the Recast steps of a bake, so messages from several steps can gather
  // here, joined by semicolons.
  std::string errors;

 protected:
  void doLog(const rcLogCategory category, const char* msg, const int len) override {
    if (category != RC_LOG_ERROR) return;
    if (!errors.empty()) errors += "; ";
    errors.append(msg, static_cast<size_t>(std::max(0, len)));
  }
};

// Owners for Recast's intermediate structures.
struct HeightfieldDeleter {
  // Recast allocates these structures with its own allocator, so they must go back through the
  // matching free function and not through delete. Owning them this way also releases them on
  // every early return of the bake.
  void operator()(rcHeightfield* p) const { rcFreeHeightField(p); }
};
struct CompactDeleter {
  void operator()(rcCompactHeightfield* p) const { rcFreeCompactHeightfield(p); }
};
struct ContourDeleter {
  void operator()(rcContourSet* p) const { rcFreeContourSet(p); }
};
struct PolyMeshDeleter {
  void operator()(rcPolyMesh* p) const { rcFreePolyMesh(p); }
};
struct DetailDeleter {
  void operator()(rcPolyMeshDetail* p) const { rcFreePolyMeshDetail(p); }
};

// Box faces by corner index (bit 0 = +x, bit 1 = +y, bit 2 = +z).
constexpr int BOX_FACES[6][4] = {{0, 2, 6, 4}, {1, 3, 7, 5}, {0, 1, 5, 4}, {2, 3, 7, 6}, {0, 1, 3, 2}, {4, 5, 7, 6}};

// Adds the eight corners of a box once and up to twelve triangles that index them. Corners go in
// by index, so corner i of this box is vertex base + i; for the second box base is 8.
void AppendBoxTriangles(const NavMeshBox& box, std::vector<float>& verts, std::vector<int>& tris) {
  Vec3 centre(0.0f);
  for (const Vec3& c : box) centre += c * 0.125f;
  const int base = static_cast<int>(verts.size() / 3);
  for (const Vec3& c : box) {
    verts.push_back(c.x);
    verts.push_back(c.y);
    verts.push_back(c.z);
  }
  for (const auto& face : BOX_FACES) {
    // Splits the four-cornered face along the diagonal from its first to its third corner.
    const int tri[2][3] = {{face[0], face[1], face[2]}, {face[0], face[2], face[3]}};
    for (const auto& t : tri) {
      const Vec3& a = box[static_cast<size_t>(t[0])];
      const Vec3& b = box[static_cast<size_t>(t[1])];
      const Vec3& c = box[static_cast<size_t>(t[2])];
      const Vec3 normal = glm::cross(b - a, c - a);
      if (glm::dot(normal, normal) < 1e-12f) continue;  // a flat box has no sides
      // Recast takes a face as walkable by its normal: it must point out of the box.
      const bool outward = glm::dot(normal, (a + b + c) / 3.0f - centre) >= 0.0f;
      // Swapping the last two corners reverses the normal. For an upright cube of side 2, corners
      // 2, 3, 7 of the top face give the normal (0, -4, 0), which points back at the centre, so
      // the triangle is stored as 2, 7, 3. Testing against the centre also covers mirrored
      // transforms, which reverse the winding of the whole box.
      tris.push_back(base + t[0]);
      tris.push_back(base + (outward ? t[1] : t[2]));
      tris.push_back(base + (outward ? t[2] : t[1]));
    }
  }
}

// Convex hull of the corners seen from above (x, z), counter-clockwise.
std::vector<Vec2> FootprintHull(const NavMeshBox& box) {
  std::vector<Vec2> pts;
  for (const Vec3& c : box) pts.emplace_back(c.x, c.z);
  // The hull is built by sweeping the points in order of x, then of the second coordinate, which
  // here holds world z.
  std::sort(pts.begin(), pts.end(), [](const Vec2& a, const Vec2& b) { return a.x != b.x ? a.x < b.x : a.y < b.y; });
  auto cross = [](const Vec2& o, const Vec2& a, const Vec2& b) {
    return (a.x - o.x) * (b.y - o.y) - (a.y - o.y) * (b.x - o.x);
  };
  // The two sweeps together push fewer than twice the number of points, so sixteen slots are
  // enough for eight corners.
  std::vector<Vec2> hull(pts.size() * 2);
  size_t k = 0;
  // First sweep, one side of the hull. A point is dropped when the path through it does not turn
  // left; the test includes zero, so repeated points and points on a straight edge go too. An
  // upright box needs this, as its eight corners fall on four places.
  for (size_t i = 0; i < pts.size(); ++i) {
    while (k >= 2 && cross(hull[k - 2], hull[k - 1], pts[i]) <= 0) --k;
    hull[k++] = pts[i];
  }
  // Second sweep, back along the other side. The bound t keeps it from popping points that belong
  // to the first side.
  for (size_t i = pts.size() - 1, t = k + 1; i > 0; --i) {
    while (k >= t && cross(hull[k - 2], hull[k - 1], pts[i - 1]) <= 0) --k;
    hull[k++] = pts[i - 1];
  }
  // The second sweep ends on the starting point again, so the last entry is dropped. A footprint
  // that is exactly a line or a point leaves two entries, which the caller takes as having no
  // area.
  hull.resize(k > 0 ? k - 1 : 0);
  return hull;
}

}  // namespace

std::vector<unsigned char> NavMeshBaker::BakeTileData(const NavMeshBakeInput& input, std::string& error) {
  error.clear();
  // Nothing to bake is not a failure: the result is empty and so is `error`, which is how callers
  // tell the two apart.
  if (input.walkables.empty()) return {};
  const NavMeshBuildSettings& s = input.settings;
  auto fail = [&](const std::string& what) {
    error = what;
    return std::vector<unsigned char>{};
  };

  std::vector<float> verts;
  std::vector<int> tris;
  for (const NavMeshBox& box : input.walkables) AppendBoxTriangles(box, verts, tris);
  const int vertCount = static_cast<int>(verts.size() / 3);
  const int triCount = static_cast<int>(tris.size() / 3);
  if (triCount == 0) return fail("the walkable boxes have no area");

  rcConfig cfg;
  std::memset(&cfg, 0, sizeof(cfg));
  cfg.cs = s.cellSize;
  cfg.ch = s.cellHeight;
  cfg.walkableSlopeAngle = s.agentMaxSlope;
  // Recast counts in whole cells, so metres are rounded to the cautious side: clearance and radius
  // up, climb down. With cells 0.05 m high, a height of 1.8 m is 36 cells and a climb of 0.42 m is
  // 8; a radius of 0.35 m on 0.1 m cells is 4.
  cfg.walkableHeight = static_cast<int>(std::ceil(s.agentHeight / s.cellHeight));
  cfg.walkableClimb = static_cast<int>(std::floor(s.agentClimb / s.cellHeight));
  cfg.walkableRadius = static_cast<int>(std::ceil(s.agentRadius / s.cellSize));
  cfg.maxEdgeLen = static_cast<int>(s.maxEdgeLength / s.cellSize);
  cfg.maxSimplificationError = s.maxEdgeError;
  // Areas are divided by the area of one cell. With 0.5 m cells, 3 square metres are 12 cells.
  cfg.minRegionArea = static_cast<int>(s.minRegionArea / (s.cellSize * s.cellSize));
  cfg.mergeRegionArea = static_cast<int>(s.mergeRegionArea / (s.cellSize * s.cellSize));
  // Detour polygons hold at most six corners, and packing refuses a larger number.
  cfg.maxVertsPerPoly = 6;
  cfg.detailSampleDist = s.detailSampleDistance < s.cellSize ? 0.0f : s.detailSampleDistance;
  cfg.detailSampleMaxError = s.detailSampleMaxError;
  rcCalcBounds(verts.data(), vertCount, cfg.bmin, cfg.bmax);
  // Voxel tops are rounded up to the next cell boundary. Boundaries sit a hair above every
  // multiple of cellHeight, so floors at round heights (0, 3 m) come out at their height
  // instead of a cell above it.
  cfg.bmin[1] = (std::floor(cfg.bmin[1] / cfg.ch) - 1.0f) * cfg.ch + cfg.ch * 0.01f;
  cfg.bmax[1] += s.agentHeight;  // room above the highest floor
  rcCalcGridSize(cfg.bmin, cfg.bmax, cfg.cs, &cfg.width, &cfg.height);
  // Checked before the grid is allocated, as its memory grows with width times height. Here
  // cfg.height counts cells along z, not upwards. At 0.1 m per cell the limit is about 409 m per
  // side.
  if (cfg.width > NavMeshBuildSettings::MAX_GRID_SIDE || cfg.height > NavMeshBuildSettings::MAX_GRID_SIDE)
    return fail(fmt::format("the walkable area needs a {} x {} cell grid (at most {} per side): raise cellSize",
                            cfg.width, cfg.height, NavMeshBuildSettings::MAX_GRID_SIDE));
  if (cfg.width < 1 || cfg.height < 1) return fail("the walkable area is empty");

  BakeContext ctx;
  std::unique_ptr<rcHeightfield, HeightfieldDeleter> solid(rcAllocHeightfield());
  if (!solid || !rcCreateHeightfield(&ctx, *solid, cfg.width, cfg.height, cfg.bmin, cfg.bmax, cfg.cs, cfg.ch))
    return fail("out of memory for the height field " + ctx.errors);
  // Triangles start as not walkable, and the next call marks those within the slope limit. The
  // steep ones are still rasterised, so they remain solid.
  std::vector<unsigned char> areas(static_cast<size_t>(triCount), RC_NULL_AREA);
  rcMarkWalkableTriangles(&ctx, cfg.walkableSlopeAngle, verts.data(), vertCount, tris.data(), triCount, areas.data());
  if (!rcRasterizeTriangles(&ctx, verts.data(), vertCount, tris.data(), areas.data(), triCount, *solid,
                            cfg.walkableClimb))
    return fail("rasterising failed: " + ctx.errors);
  // The first filter can make spans walkable, while the next two only take that away, so the ledge
  // and headroom tests have the last word.
  rcFilterLowHangingWalkableObstacles(&ctx, cfg.walkableClimb, *solid);
  rcFilterLedgeSpans(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid);
  rcFilterWalkableLowHeightSpans(&ctx, cfg.walkableHeight, *solid);

  std::unique_ptr<rcCompactHeightfield, CompactDeleter> chf(rcAllocCompactHeightfield());
  if (!chf || !rcBuildCompactHeightfield(&ctx, cfg.walkableHeight, cfg.walkableClimb, *solid, *chf))
    return fail("compacting the height field failed: " + ctx.errors);
  // The compact field holds its own data, so the voxel spans can be freed before the later stages
  // allocate theirs.
  solid.reset();

  // Obstacles are cut before erosion so that agents keep their radius away from them too.
  // Ground from an agent height below an obstacle up to its top is blocked.
  for (const NavMeshBox& box : input.obstacles) {
    const std::vector<Vec2> hull = FootprintHull(box);
    if (hull.size() < 3) continue;
    float minY = box[0].y, maxY = box[0].y;
    for (const Vec3& c : box) {
      minY = std::min(minY, c.y);
      maxY = std::max(maxY, c.y);
    }
    std::vector<float> poly;
    for (const Vec2& p : hull) {
      poly.push_back(p.x);
      poly.push_back(minY);
      poly.push_back(p.y);
    }
    // An obstacle from 2 m to 3 m with agents 1.8 m tall blocks ground from 0.2 m to 3 m. Ground
    // lower than that stays open, as an agent fits underneath.
    rcMarkConvexPolyArea(&ctx, poly.data(), static_cast<int>(hull.size()), minY - s.agentHeight, maxY, RC_NULL_AREA,
                         *chf);
  }
  if (!rcErodeWalkableArea(&ctx, cfg.walkableRadius, *chf)) return fail("eroding failed: " + ctx.errors);
  // The region step grows its regions from these distances, so they must be built first and after
  // erosion has settled the borders.
  if (!rcBuildDistanceField(&ctx, *chf)) return fail("building the distance field failed: " + ctx.errors);
  if (!rcBuildRegions(&ctx, *chf, 0, cfg.minRegionArea, cfg.mergeRegionArea))
    return fail("building regions failed: " + ctx.errors);

  std::unique_ptr<rcContourSet, ContourDeleter> cset(rcAllocContourSet());
  if (!cset || !rcBuildContours(&ctx, *chf, cfg.maxSimplificationError, cfg.maxEdgeLen, *cset))
    return fail("building contours failed: " + ctx.errors);
  std::unique_ptr<rcPolyMesh, PolyMeshDeleter> pmesh(rcAllocPolyMesh());
  if (!pmesh || !rcBuildPolyMesh(&ctx, *cset, cfg.maxVertsPerPoly, *pmesh))
    return fail("building polygons failed: " + ctx.errors);
  std::unique_ptr<rcPolyMeshDetail, DetailDeleter> dmesh(rcAllocPolyMeshDetail());
  if (!dmesh || !rcBuildPolyMeshDetail(&ctx, *pmesh, *chf, cfg.detailSampleDist, cfg.detailSampleMaxError, *dmesh))
    return fail("building the detail mesh failed: " + ctx.errors);
  // Freed only now because the detail mesh reads its heights from the compact field.
  chf.reset();
  cset.reset();

  if (pmesh->npolys == 0)
    return fail("no walkable polygon is left once obstacles and the agent radius are taken off");
  // Detour stores vertex numbers in 16 bits. Testing here gives a message that says what to
  // change, where the packing step would just fail.
  if (pmesh->nverts >= 0xffff) return fail("the mesh has too many vertices for one tile: raise cellSize");
  // The query filter in NavMeshData accepts polygons by this flag, so a polygon left at 0 could
  // not be found or crossed.
  for (int i = 0; i < pmesh->npolys; ++i)
    pmesh->flags[i] = pmesh->areas[i] == RC_WALKABLE_AREA ? NavMeshData::WALK_FLAG : 0;

  dtNavMeshCreateParams params;
  // Zeroing leaves the fields not set below at 0, among them the tile position and the number of
  // off-mesh connections.
  std::memset(&params, 0, sizeof(params));
  params.verts = pmesh->verts;
  params.vertCount = pmesh->nverts;
  params.polys = pmesh->polys;
  params.polyAreas = pmesh->areas;
  params.polyFlags = pmesh->flags;
  params.polyCount = pmesh->npolys;
  params.nvp = pmesh->nvp;
  params.detailMeshes = dmesh->meshes;
  params.detailVerts = dmesh->verts;
  params.detailVertsCount = dmesh->nverts;
  params.detailTris = dmesh->tris;
  params.detailTriCount = dmesh->ntris;
  // These three are in metres, unlike the cell counts in cfg.
  params.walkableHeight = s.agentHeight;
  params.walkableRadius = s.agentRadius;
  params.walkableClimb = s.agentClimb;
  rcVcopy(params.bmin, pmesh->bmin);
  rcVcopy(params.bmax, pmesh->bmax);
  params.cs = cfg.cs;
  params.ch = cfg.ch;
  // The tree lets nearest-polygon queries skip most of the tile.
  params.buildBvTree = true;
  unsigned char* navData = nullptr;
  int navDataSize = 0;
  if (!dtCreateNavMeshData(&params, &navData, &navDataSize)) return fail("packing the Detour mesh failed");
  // The bytes come from Detour's allocator, so they are copied into a vector and returned to
  // dtFree.
  std::vector<unsigned char> tile(navData, navData + navDataSize);
  dtFree(navData);
  return tile;
}

// An empty tile passes on `error` as BakeTileData left it, so null with no text still means that
// there was nothing to bake. Otherwise the tile goes through the same checks as any other tile
// data.
std::shared_ptr<NavMeshData> NavMeshBaker::Bake(const NavMeshBakeInput& input, std::string& error) {
  const std::vector<unsigned char> tile = BakeTileData(input, error);
  if (tile.empty()) return nullptr;
  return NavMeshData::FromTileData(tile, input.settings, error);
}

}  // namespace engine
