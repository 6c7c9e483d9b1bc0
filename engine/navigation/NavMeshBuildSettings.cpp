#include "engine/navigation/NavMeshBuildSettings.h"

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include "engine/data/JsonFields.h"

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

NavMeshBuildSettings NavMeshBuildSettings::FromSceneSettings(const nlohmann::json& sceneSettings,
                                                             const DataContext& context) {
  NavMeshBuildSettings settings;
  if (!sceneSettings.is_object()) return settings;
  auto it = sceneSettings.find("navigation");
  if (it == sceneSettings.end()) return settings;
  DataContext ctx = context;
  ctx.component = "settings.navigation";
  if (!it->is_object()) {
    ctx.Report("", "expected an object of navigation settings");
    return settings;
  }
  NavMeshBuildSettings read = settings;
  std::vector<DataError> local;
  DataContext readCtx = ctx;
  readCtx.errors = &local;
  JsonFieldReader reader(*it, readCtx, nullptr);
  read.VisitFields(reader);
  reader.CheckUnknownKeys({});
  const bool valid = read.Validate(readCtx);
  if (context.errors) context.errors->insert(context.errors->end(), local.begin(), local.end());
  return local.empty() && valid ? read : settings;
}

bool NavMeshBuildSettings::Validate(const DataContext& context) const {
  bool ok = true;
  auto positive = [&](const char* name, float value, float minimum) {
    if (!(value >= minimum)) {
      context.Report(name, fmt::format("expected at least {}, got {}", minimum, value));
      ok = false;
    }
  };
  positive("agentRadius", agentRadius, 0.0f);
  positive("agentHeight", agentHeight, 0.1f);
  positive("agentClimb", agentClimb, 0.0f);
  positive("cellSize", cellSize, 0.01f);
  positive("cellHeight", cellHeight, 0.01f);
  positive("minRegionArea", minRegionArea, 0.0f);
  positive("mergeRegionArea", mergeRegionArea, 0.0f);
  positive("maxEdgeLength", maxEdgeLength, 0.0f);
  positive("maxEdgeError", maxEdgeError, 0.1f);
  positive("detailSampleDistance", detailSampleDistance, 0.0f);
  positive("detailSampleMaxError", detailSampleMaxError, 0.0f);
  if (!(agentMaxSlope >= 0.0f && agentMaxSlope < 90.0f)) {
    context.Report("agentMaxSlope", fmt::format("expected degrees in [0, 90), got {}", agentMaxSlope));
    ok = false;
  }
  return ok;
}

}  // namespace engine
