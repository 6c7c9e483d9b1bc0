#pragma once
// The game's icon: the baseball bat over a burst of rays on an orange rounded square, drawn
// from the built-in pictures at any size (window icon, launcher icon, notification icon).

#include "engine/render/Image.h"

namespace game {

engine::Image MakeAppIcon(int size = 256);

}  // namespace game
