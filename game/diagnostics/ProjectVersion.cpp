/*
 * Writes the application version into the text component on its own object once, in Start; without
 * one nothing happens.
 */
#include "game/diagnostics/ProjectVersion.h"

#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ui/Text.h"

namespace game {

void ProjectVersion::Start() {
  if (auto* label = GetComponent<engine::ui::Text>()) label->SetText("Build:\n" + engine::Application::version());
}

PLIMSETT_REGISTER_COMPONENT(ProjectVersion)

}  // namespace game
