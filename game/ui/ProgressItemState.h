#pragma once

namespace game {

enum class ProgressItemState : int {
  None = 0,
  Open = 1,     // a level already played
  Current = 2,  // the level about to be played
  Next = 3,     // a later level
};

}  // namespace game
