/*
 * Returns the static title string, so callers must not free it.
 */
#include "game/core/GameTitle.h"

namespace game {

const char* GameTitle() { return GAME_TITLE; }

}  // namespace game
