/*
 * Binds the bake settings to their JSON names, reads them from a scene and checks their ranges.
 * VisitFields is the one place that pairs names with members, and Validate reports under the same
 * names, so the two must be kept in step.
 */
#include "engine/navigation/NavMeshBuildSettings.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include "engine/data/JsonFields.h"
#include "engine/data/SceneSettingsSection.h"

namespace engine {

void NavMeshBuildSettings::VisitFields(FieldVisitor& v) {
  v("agentRadius", agentRadius);
  v("agentHeight", agentHeight);
  v("agentClimb", agentClimb);
  v("agentMaxSlope", agentMaxSlope);
  v("cellSize", cellSize);
  v("cellHeight", cellHeight);
  v("minRegionArea", minRegionArea);
  v("mergeRegionArea", mergeRegionArea);
  v("maxEdgeLength", maxEdgeLength);
  v("maxEdgeError", maxEdgeError);
  v("detailSampleDistance", detailSampleDistance);
  v("detailSampleMaxError", detailSampleMaxError);
}

NavMeshBuildSettings NavMeshBuildSettings::FromSceneSettings(const nlohmann::json& sceneSettings, const DataContext& context) {
  return ReadSceneSettingsSection<NavMeshBuildSettings>(sceneSettings, "navigation", context);
}

// Carries on after a bad value, so one call reports each field that is out of range.
bool NavMeshBuildSettings::Validate(const DataContext& context) const {
  bool ok = true;
  auto positive = [&](const char* name, float value, float minimum) {
    // Written as a negated comparison so that NaN, which fails every comparison, is refused too.
    if (!(value >= minimum)) {
      context.Report(name, fmt::format("expected at least {}, got {}", minimum, value));
      ok = false;
    }
  };
  positive("agentRadius", agentRadius, 0.0f);
  positive("agentHeight", agentHeight, 0.1f);
  positive("agentClimb", agentClimb, 0.0f);
  // The baker divides by both cell sizes, so they must stay above zero.
  positive("cellSize", cellSize, 0.01f);
  positive("cellHeight", cellHeight, 0.01f);
  positive("minRegionArea", minRegionArea, 0.0f);
  positive("mergeRegionArea", mergeRegionArea, 0.0f);
  positive("maxEdgeLength", maxEdgeLength, 0.0f);
  positive("maxEdgeError", maxEdgeError, 0.1f);
  positive("detailSampleDistance", detailSampleDistance, 0.0f);
  positive("detailSampleMaxError", detailSampleMaxError, 0.0f);
  // At 90 degrees a vertical wall would reach the limit, so the upper end is excluded.
  if (!(agentMaxSlope >= 0.0f && agentMaxSlope < 90.0f)) {
    context.Report("agentMaxSlope", fmt::format("expected degrees in [0, 90), got {}", agentMaxSlope));
    ok = false;
  }
  return ok;
}

}  // namespace engine
