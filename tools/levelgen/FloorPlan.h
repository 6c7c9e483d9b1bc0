#pragma once
// The built shape of a level's floor plan: which floor pieces to lay and which walls to stand
// on each storey. Areas are drawn onto a grid of GRID-sized cells per storey; the floor is
// laid as few rectangles as the cells allow (none longer than MAX_FLOOR_PIECE, so the carpet
// pattern keeps its size), and walls stand on every cell edge between floor and no floor,
// merged into straight runs, except where a glass partition stands instead.

#include <vector>

#include "tools/levelgen/LevelDescription.h"

namespace levelgen {

inline constexpr float MAX_FLOOR_PIECE = 10.0f;  // metres along either side

struct FloorPiece {
  Rect rect;
  std::string style;
  int storey = 0;
  bool ceiling = true;  // false below a glass floor: the player falls through that opening
};

struct FloorPlan {
  std::vector<FloorPiece> floors;
  std::vector<Segment> outline;  // walls round each storey's floor
};

FloorPlan LayOutFloorPlan(const LevelDescription& level);

}  // namespace levelgen
