#pragma once

#include <string>

namespace engine {

// Keys the game and its debug tools use; sources map their own codes onto these.
enum class KeyCode {
  None,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Alpha0, Alpha1, Alpha2, Alpha3, Alpha4, Alpha5, Alpha6, Alpha7, Alpha8, Alpha9,
  Space, Return, Escape, Backspace, Tab, BackQuote,
  LeftArrow, RightArrow, UpArrow, DownArrow,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  LeftShift, LeftControl,
  Count
};

const char* KeyName(KeyCode key);
// "Space", "A", "F1", "Escape"...; KeyCode::None when unknown.
KeyCode KeyFromName(const std::string& name);

}  // namespace engine
