/*
 * Reads a scene's physics settings from JSON and checks their ranges. VisitFields names the keys,
 * ReadSceneSettingsSection does the reading, and Validate reports faults through the context.
 */
#include "engine/physics/PhysicsSettings.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/data/JsonFields.h"
#include "engine/data/SceneSettingsSection.h"

namespace engine {

void PhysicsSettings::VisitFields(FieldVisitor& v) {
  v("sleepLinearSpeed", sleepLinearSpeed);
  v("sleepAngularSpeed", sleepAngularSpeed);
  v("neverSleep", neverSleep);
  v("solverIterations", solverIterations);
}

PhysicsSettings PhysicsSettings::FromSceneSettings(const nlohmann::json& sceneSettings, const DataContext& context) {
  return ReadSceneSettingsSection<PhysicsSettings>(sceneSettings, "physics", context);
}

bool PhysicsSettings::Validate(const DataContext& context) const {
  bool ok = true;
  auto speed = [&](const char* name, float value) {
    // Written as a negated range test so that NaN, which fails both comparisons, is reported too.
    if (!(value >= 0.0f && value <= 100.0f)) {
      context.Report(name, fmt::format("expected a speed in [0, 100], got {}", value));
      ok = false;
    }
  };
  speed("sleepLinearSpeed", sleepLinearSpeed);
  speed("sleepAngularSpeed", sleepAngularSpeed);
  if (solverIterations < 1 || solverIterations > 100) {
    context.Report("solverIterations", fmt::format("expected a count in [1, 100], got {}", solverIterations));
    ok = false;
  }
  // Checks do not stop at the first fault, so one load reports them together.
  return ok;
}

}  // namespace engine
