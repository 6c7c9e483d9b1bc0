/*
 * Shows one of two hint objects according to the fight's mode, and passes over a hint that is not
 * set.
 */
#include "game/boss/BossTutorial.h"

#include "engine/data/ComponentRegistry.h"
#include "engine/data/RefField.h"

namespace game {

namespace {
void Show(const engine::Ref<engine::GameObject>& hint, bool show) {
  if (engine::GameObject* go = hint.get()) go->SetActive(show);
}
}  // namespace

void BossTutorial::OnEnable() {
  Show(tapTutorial, false);
  Show(moveTutorial, false);
}

void BossTutorial::Switch(BossMode bossMode, bool isOn) {
  const bool tap = bossMode == BossMode::Scanner || bossMode == BossMode::Press;
  // Both hints are set on each call, so a change of mode also hides the other one.
  Show(tapTutorial, tap && isOn);
  Show(moveTutorial, !tap && isOn);
}

void BossTutorial::VisitFields(engine::FieldVisitor& v) {
  v("tapTutorial", tapTutorial);
  v("moveTutorial", moveTutorial);
}

PLIMSETT_REGISTER_COMPONENT(BossTutorial)

}  // namespace game
