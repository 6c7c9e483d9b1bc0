#pragma once

#include "engine/data/FieldVisitor.h"

namespace game {

// The enemies' look (heads and colours of the office staff).
enum class GameView : int {
  human_head = 0,
  as_head = 1,
  red_head = 2,
  red = 3,
};

}  // namespace game

PLIMSETT_ENUM_NAMES(game::GameView, {game::GameView::human_head, "human_head"}, {game::GameView::as_head, "as_head"},
                    {game::GameView::red_head, "red_head"}, {game::GameView::red, "red"})
