#pragma once
// The kinds of floating debug widget: the full one (read-outs and buttons) or the frame rate
// alone.

#include "engine/data/FieldVisitor.h"

namespace game {

enum class WidgetType : int { Base = 0, FpsOnly = 1 };

}  // namespace game

PLIMSETT_ENUM_NAMES(game::WidgetType, {game::WidgetType::Base, "Base"}, {game::WidgetType::FpsOnly, "FpsOnly"})
