/*
 * Restarts the hand's looping scale tween whenever the component is enabled and kills it on
 * disable.
 */
#include "game/ui/TutorialHand.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/tween/Tween.h"

namespace game {

void TutorialHand::OnEnable() {
  transform()->SetLocalPosition({0, 50, 0});
  // The tween sets just the end scale, 1, so the large start must be in place before it is
  // created.
  transform()->SetLocalScale(engine::Vec3(START_SCALE));
  _pulse.Kill();
  _pulse = engine::DOScale(transform(), 1.0f, DURATION)
               .SetEase(engine::Ease::Linear)
               .SetDelay(DELAY)
               .SetLoops(-1, engine::LoopType::Restart);
}

// An endless tween must not outlive the shown hand.
void TutorialHand::OnDisable() { _pulse.Kill(); }

PLIMSETT_REGISTER_COMPONENT(TutorialHand)

}  // namespace game
