#pragma once
// Turns a canvas walk into the renderer's draw list: every visible graphic's mesh in screen
// pixels, coloured by its colour, transition tint and group alpha, clipped by its masks, with
// shadows and outlines under it. Consecutive graphics with the same texture and clip share
// one draw command.

#include "engine/ui/UiDrawList.h"

namespace engine::ui {

struct UiCanvasWalk;

void BuildDrawList(const UiCanvasWalk& walk, UiDrawList& out);

}  // namespace engine::ui
