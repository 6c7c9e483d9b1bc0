#pragma once
// The preset patterns of the haptics library.

#include <optional>
#include <string_view>

namespace platform {

enum class HapticPattern { Selection, Success, Warning, Failure, LightImpact, MediumImpact, HeavyImpact, None };

// "Selection", "LightImpact", ...
const char* HapticPatternName(HapticPattern pattern);
// Accepts the names in any case, with or without spaces or underscores ("light impact",
// "LightImpact", "light_impact").
std::optional<HapticPattern> ParseHapticPattern(std::string_view name);

}  // namespace platform
