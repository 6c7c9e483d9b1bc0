/*
 * Keeps one process-wide set of shadow and anti-aliasing switches; the setters clamp what they are
 * given, so readers can use the values as they come.
 */
#include "engine/render/QualitySettings.h"

#include <algorithm>

namespace engine {

namespace {
struct Quality {
  bool shadows = true;
  float shadowDistance = 30.0f;
  int shadowResolution = 2048;
  int antiAliasing = 4;
};
Quality& Q() {
  static Quality q;
  return q;
}
}  // namespace

bool QualitySettings::shadows() { return Q().shadows; }
void QualitySettings::SetShadows(bool enabled) { Q().shadows = enabled; }
float QualitySettings::shadowDistance() { return Q().shadowDistance; }
void QualitySettings::SetShadowDistance(float metres) { Q().shadowDistance = std::clamp(metres, 1.0f, 500.0f); }
int QualitySettings::shadowResolution() { return Q().shadowResolution; }
// Only the range is enforced: 100 becomes 256, but 1000 stays 1000.
void QualitySettings::SetShadowResolution(int texels) { Q().shadowResolution = std::clamp(texels, 256, 4096); }
int QualitySettings::antiAliasing() { return Q().antiAliasing; }
// Rounds down to a count in use: 8 gives 4, 3 gives 2, 0 or less gives 1.
void QualitySettings::SetAntiAliasing(int samples) { Q().antiAliasing = samples >= 4 ? 4 : samples >= 2 ? 2 : 1; }
void QualitySettings::Reset() { Q() = Quality{}; }

}  // namespace engine
