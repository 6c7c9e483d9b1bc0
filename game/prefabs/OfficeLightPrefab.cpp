#include "engine/core/GameObject.h"
#include "engine/render/Light.h"

namespace game {

// The office's ceiling light as one directional light with soft shadows.
void BuildOfficeLight(engine::GameObject& root) {
  auto* light = root.AddComponent<engine::Light>();
  light->intensity = 1.05f;
  light->shadowStrength = 0.45f;
}

}  // namespace game
