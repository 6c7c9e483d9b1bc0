#pragma once
// Scene-wide simulation settings. A scene sets them under "settings": {"physics": {...}};
// missing keys keep the defaults below, and a scene without the object gets the defaults.

#include <nlohmann/json_fwd.hpp>

#include "engine/data/DataError.h"
#include "engine/data/FieldVisitor.h"

namespace engine {

struct PhysicsSettings {
  // m/s and rad/s: a body slower than both for two seconds goes to sleep (Bullet's own
  // defaults, 0.8 and 1.0, froze slow slides).
  float sleepLinearSpeed = 0.12f;
  float sleepAngularSpeed = 0.15f;
  // Nothing ever sleeps (bodies still settle; the solver keeps working on them).
  bool neverSleep = false;
  // Constraint solver passes per step: more is stiffer and slower. [1, 100]
  int solverIterations = 10;

  void VisitFields(FieldVisitor& v);
  bool operator==(const PhysicsSettings&) const = default;

  // Reads scene settings' "physics" object (absent = defaults). Faults (wrong types, unknown
  // keys, values out of range) go to `context`; the result is the defaults when any was bad.
  static PhysicsSettings FromSceneSettings(const nlohmann::json& sceneSettings, const DataContext& context);
  bool Validate(const DataContext& context) const;
};

}  // namespace engine
