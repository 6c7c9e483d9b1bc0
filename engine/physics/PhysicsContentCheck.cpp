// Content validation for physics: every scene's physics settings are read as activating the
// scene would read them.

#include <nlohmann/json.hpp>

#include "engine/data/ContentValidator.h"
#include "engine/data/SceneBuilder.h"
#include "engine/physics/PhysicsSettings.h"

namespace engine {

namespace {

void CheckScenePhysicsSettings(ValidationReport& report) {
  for (const ContentValidator::SceneFile& file : ContentValidator::SceneFiles()) {
    const ParsedDocument parsed = ParseDocumentFile(file.path, file.displayName);
    if (!parsed.ok() || !parsed.doc.is_object() || !parsed.doc.contains("settings")) continue;  // the scene check reports it
    DataContext context;
    context.file = file.displayName;
    context.errors = &report.errors;
    PhysicsSettings::FromSceneSettings(parsed.doc["settings"], context);
  }
}

}  // namespace

PLIMSETT_REGISTER_CONTENT_CHECK("physics", CheckScenePhysicsSettings)

}  // namespace engine
