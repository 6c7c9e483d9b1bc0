#pragma once
// Limits shared by the collider shapes (engine-internal header).

#include <algorithm>

namespace engine {

// Metres: no shape dimension is smaller (zero sizes from data become this).
inline constexpr float MIN_SHAPE_SIZE = 0.0005f;
// Metres: Bullet keeps a margin inside boxes; small boxes need a smaller one.
inline float ShapeMargin(float smallestHalfExtent) { return std::min(0.04f, 0.2f * smallestHalfExtent); }
// Metres: hulls grow by their margin, so it stays small.
inline constexpr float HULL_MARGIN = 0.005f;

}  // namespace engine
