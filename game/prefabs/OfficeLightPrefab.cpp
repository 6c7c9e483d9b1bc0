#include "engine/core/GameObject.h"
#include "engine/render/Light.h"
#include "game/diagnostics/AdaptiveQualitySettingFPS.h"

namespace game {

// The office's ceiling light as one directional light with soft shadows; a slow device
// (measured once per installation) gets none.
void BuildOfficeLight(engine::GameObject& root) {
  auto* light = root.AddComponent<engine::Light>();
  light->intensity = 1.05f;
  light->shadowStrength = 0.45f;
  root.AddComponent<AdaptiveQualitySettingFPS>();
}

}  // namespace game
