#include "tools/levelgen/FloorPlan.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace levelgen {

namespace {

// One storey's cells: 0 = no floor, else 1 + the index of the floor style.
struct Grid {
  float x0 = 0.0f, z0 = 0.0f;
  int nx = 0, nz = 0;
  std::vector<int> style;
  std::vector<char> glass;   // glass floor over the cell (storey 0)
  std::vector<char> open;    // a glass floor above the cell (storey -1)

  int At(int i, int j) const { return i < 0 || j < 0 || i >= nx || j >= nz ? 0 : style[static_cast<size_t>(j * nx + i)]; }
  size_t Index(int i, int j) const { return static_cast<size_t>(j * nx + i); }
  float X(int i) const { return x0 + static_cast<float>(i) * GRID; }
  float Z(int j) const { return z0 + static_cast<float>(j) * GRID; }
  int Col(float x) const { return static_cast<int>(std::lround((x - x0) / GRID)); }
  int Row(float z) const { return static_cast<int>(std::lround((z - z0) / GRID)); }
};

int StyleIndex(const std::string& s) {
  const auto& all = FloorStyles();
  return static_cast<int>(std::find(all.begin(), all.end(), s) - all.begin());
}

void Mark(Grid& g, const Rect& r, std::vector<char>* flags, int value) {
  for (int j = g.Row(r.z0); j < g.Row(r.z1); ++j)
    for (int i = g.Col(r.x0); i < g.Col(r.x1); ++i) {
      if (i < 0 || j < 0 || i >= g.nx || j >= g.nz) continue;
      if (flags) {
        (*flags)[g.Index(i, j)] = 1;
      } else {
        g.style[g.Index(i, j)] = value;
      }
    }
}

Grid Rasterise(const LevelDescription& level, int storey) {
  Grid g;
  float x0 = std::numeric_limits<float>::max(), z0 = x0, x1 = -x0, z1 = -x0;
  for (const Area& a : level.areas) {
    if (a.storey != storey) continue;
    x0 = std::min(x0, a.rect.x0);
    z0 = std::min(z0, a.rect.z0);
    x1 = std::max(x1, a.rect.x1);
    z1 = std::max(z1, a.rect.z1);
  }
  if (x0 > x1) return g;
  g.x0 = x0;
  g.z0 = z0;
  g.nx = static_cast<int>(std::lround((x1 - x0) / GRID));
  g.nz = static_cast<int>(std::lround((z1 - z0) / GRID));
  const size_t cells = static_cast<size_t>(g.nx) * static_cast<size_t>(g.nz);
  g.style.assign(cells, 0);
  g.glass.assign(cells, 0);
  g.open.assign(cells, 0);
  // Later areas repaint the style of the cells they share with earlier ones.
  for (const Area& a : level.areas)
    if (a.storey == storey) Mark(g, a.rect, nullptr, 1 + StyleIndex(a.floor));
  for (const Area& gf : level.glassFloors) Mark(g, gf.rect, storey == 0 ? &g.glass : &g.open, 1);
  return g;
}

// Greedy rectangles of equal cells: each uncovered cell grows along x, then along z while the
// whole row matches, both capped at MAX_FLOOR_PIECE.
void LayFloors(const Grid& g, int storey, std::vector<FloorPiece>& out) {
  const int cap = static_cast<int>(std::lround(MAX_FLOOR_PIECE / GRID));
  std::vector<char> done(g.style.size(), 0);
  auto key = [&](int i, int j) {
    const size_t k = g.Index(i, j);
    return g.style[k] == 0 || g.glass[k] ? -1 : g.style[k] * 2 + (g.open[k] ? 1 : 0);
  };
  for (int j = 0; j < g.nz; ++j)
    for (int i = 0; i < g.nx; ++i) {
      const int k = key(i, j);
      if (k < 0 || done[g.Index(i, j)]) continue;
      int w = 1;
      while (i + w < g.nx && w < cap && key(i + w, j) == k && !done[g.Index(i + w, j)]) ++w;
      int d = 1;
      for (; j + d < g.nz && d < cap; ++d) {
        bool rowMatches = true;
        for (int a = 0; a < w && rowMatches; ++a) rowMatches = key(i + a, j + d) == k && !done[g.Index(i + a, j + d)];
        if (!rowMatches) break;
      }
      for (int b = 0; b < d; ++b)
        for (int a = 0; a < w; ++a) done[g.Index(i + a, j + b)] = 1;
      FloorPiece p;
      p.rect = Rect{g.X(i), g.Z(j), g.X(i + w), g.Z(j + d)};
      p.style = FloorStyles()[static_cast<size_t>(k / 2 - 1)];
      p.storey = storey;
      p.ceiling = (k % 2) == 0;
      out.push_back(p);
    }
}

bool CoveredByGlass(const LevelDescription& level, int storey, float ax, float az, float bx, float bz) {
  const float mx = (ax + bx) * 0.5f, mz = (az + bz) * 0.5f;
  for (const Segment& s : level.glass) {
    if (s.storey != storey) continue;
    if (s.alongX() && az == bz && std::fabs(s.rect.z0 - mz) < 1e-4f && mx > s.rect.x0 && mx < s.rect.x1) return true;
    if (!s.alongX() && ax == bx && std::fabs(s.rect.x0 - mx) < 1e-4f && mz > s.rect.z0 && mz < s.rect.z1) return true;
  }
  return false;
}

// Walls on the cell edges between floor and no floor, merged into runs along each grid line.
void StandWalls(const LevelDescription& level, const Grid& g, int storey, std::vector<Segment>& out) {
  auto emit = [&](float ax, float az, float bx, float bz) {
    Segment s;
    s.rect = Rect{ax, az, bx, bz};
    s.storey = storey;
    out.push_back(s);
  };
  // Edges along z, on the line x = X(i), between cells (i - 1, j) and (i, j).
  for (int i = 0; i <= g.nx; ++i) {
    int runStart = -1;
    for (int j = 0; j <= g.nz; ++j) {
      const bool edge = j < g.nz && ((g.At(i - 1, j) != 0) != (g.At(i, j) != 0)) &&
                        !CoveredByGlass(level, storey, g.X(i), g.Z(j), g.X(i), g.Z(j + 1));
      if (edge && runStart < 0) runStart = j;
      if (!edge && runStart >= 0) {
        emit(g.X(i), g.Z(runStart), g.X(i), g.Z(j));
        runStart = -1;
      }
    }
  }
  // Edges along x, on the line z = Z(j), between cells (i, j - 1) and (i, j).
  for (int j = 0; j <= g.nz; ++j) {
    int runStart = -1;
    for (int i = 0; i <= g.nx; ++i) {
      const bool edge = i < g.nx && ((g.At(i, j - 1) != 0) != (g.At(i, j) != 0)) &&
                        !CoveredByGlass(level, storey, g.X(i), g.Z(j), g.X(i + 1), g.Z(j));
      if (edge && runStart < 0) runStart = i;
      if (!edge && runStart >= 0) {
        emit(g.X(runStart), g.Z(j), g.X(i), g.Z(j));
        runStart = -1;
      }
    }
  }
}

}  // namespace

FloorPlan LayOutFloorPlan(const LevelDescription& level) {
  FloorPlan plan;
  for (int storey = LOWEST_STOREY; storey <= 0; ++storey) {
    const Grid g = Rasterise(level, storey);
    if (g.nx == 0 || g.nz == 0) continue;
    LayFloors(g, storey, plan.floors);
    StandWalls(level, g, storey, plan.outline);
  }
  return plan;
}

}  // namespace levelgen
