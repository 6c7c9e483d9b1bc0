#pragma once
// Grows a one-byte-a-pixel coverage by a round brush: every pixel takes the largest value
// within `radius` pixels (dx * dx + dy * dy <= radius * radius, clipped at the edges). Text
// outlines are made this way.

#include <cstdint>
#include <vector>

namespace engine::ui {

// `coverage` holds width * height bytes, rows in order; the result has the same layout.
// Costs about 3 * radius operations a pixel (a disc of maxima is a column of row maxima).
std::vector<uint8_t> RoundDilate(const std::vector<uint8_t>& coverage, int width, int height, int radius);

}  // namespace engine::ui
