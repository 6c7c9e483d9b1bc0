/*
 * Watches the held pointer each frame, measuring its distance from the first recorded press.
 */
#include "game/core/Tutorial.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/input/Input.h"

namespace game {

void Tutorial::Update() {
  if (!engine::Input::GetMouseButton(0)) return;
  const engine::Vec3 pointer(engine::Input::mousePosition(), 0.0f);
  // A zero pos means no press is recorded yet, so a press exactly at (0, 0) is recorded anew.
  if (glm::dot(pos, pos) < 1e-10f) {
    pos = pointer;
  } else if (glm::distance(pointer, pos) > HIDE_DISTANCE) {
    gameObject()->SetActive(false);
  }
}

PLIMSETT_REGISTER_COMPONENT(Tutorial)

}  // namespace game
