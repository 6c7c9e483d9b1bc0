#pragma once
// Colours the office's meshes share, so that the same plastic, steel and paint look the same
// on every piece of furniture and gear.

#include "engine/core/Math.h"

namespace game::office::palette {

inline const engine::Color DARK = engine::Color::FromHex(0x2b2d31);   // black plastic, screens' backs
inline const engine::Color METAL = engine::Color::FromHex(0x6f747c);  // legs, frames, fittings
inline const engine::Color WALL = engine::Color::FromHex(0xe8e3d8);   // painted plaster

}  // namespace game::office::palette
