#pragma once

namespace game {

// The name shown to the player: window title, notification channel.
inline constexpr const char* GAME_TITLE = "Plimsett";

const char* GameTitle();

}  // namespace game
