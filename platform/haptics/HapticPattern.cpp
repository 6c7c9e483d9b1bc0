/*
 * Converts patterns to names and back; parsing compares folded forms of the same names, so the two
 * directions cannot drift apart.
 */
#include "platform/haptics/HapticPattern.h"

#include <cctype>
#include <string>

namespace platform {

namespace {
// The patterns ParseHapticPattern tries; one left out here could not be found by name.
constexpr HapticPattern ALL[] = {HapticPattern::Selection,   HapticPattern::Success,      HapticPattern::Warning,
                                 HapticPattern::Failure,     HapticPattern::LightImpact,  HapticPattern::MediumImpact,
                                 HapticPattern::HeavyImpact, HapticPattern::None};

// Drops spaces, underscores and hyphens and lowercases the rest: "Light-Impact" becomes
// "lightimpact". The cast matters because tolower is undefined for negative char values other than
// EOF.
std::string Folded(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != ' ' && c != '_' && c != '-') out += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}
}  // namespace

const char* HapticPatternName(HapticPattern pattern) {
  switch (pattern) {
    case HapticPattern::Selection: return "Selection";
    case HapticPattern::Success: return "Success";
    case HapticPattern::Warning: return "Warning";
    case HapticPattern::Failure: return "Failure";
    case HapticPattern::LightImpact: return "LightImpact";
    case HapticPattern::MediumImpact: return "MediumImpact";
    case HapticPattern::HeavyImpact: return "HeavyImpact";
    case HapticPattern::None: return "None";
  }
  return "None";
}

std::optional<HapticPattern> ParseHapticPattern(std::string_view name) {
  const std::string folded = Folded(name);
  for (HapticPattern p : ALL)
    if (Folded(HapticPatternName(p)) == folded) return p;
  // An empty name ends here too, as no pattern name folds to nothing.
  return std::nullopt;
}

}  // namespace platform
