#pragma once
// The window opens at the size the player left it: window.json in the data directory keeps
// the last size in window points. A missing file means the default size; an unreadable or absurd one too, with one error
// line naming it.

#include <optional>
#include <string>
#include <utility>

namespace app {

// Width and height in window points, or nothing.
std::optional<std::pair<int, int>> LoadWindowSize(const std::string& dataDir);
// False (and `error`) when it could not be written.
bool SaveWindowSize(const std::string& dataDir, int width, int height, std::string& error);

}  // namespace app
