/*
 * Resolves a pattern name and hands the result to the virtual Play; "None" is a known name, so it
 * is passed on too.
 */
#include "platform/haptics/HapticsService.h"

#include "engine/log/Log.h"

namespace platform {

void HapticsService::Play(std::string_view patternName) {
  const auto pattern = ParseHapticPattern(patternName);
  if (!pattern) {
    engine::Log::Warning("haptics: unknown pattern '{}' (expected Selection, Success, Warning, Failure, "
                         "LightImpact, MediumImpact, HeavyImpact or None)",
                         patternName);
    return;
  }
  Play(*pattern);
}

}  // namespace platform
