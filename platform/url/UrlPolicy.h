#pragma once
#include <string_view>

namespace platform {

// Only web addresses may leave the game: "javascript:", "file:", custom schemes and
// anything with control characters are refused.
bool IsOpenableUrl(std::string_view url);

}  // namespace platform
