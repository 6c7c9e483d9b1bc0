/*
 * Shows the accumulated boss damage as the fill of a bar. Start subscribes to OnBossHit, whose
 * value is the running total and not one hit's share, so it replaces the fill instead of adding to
 * it.
 */
#include "game/boss/BossPanel.h"

#include <algorithm>

#include "engine/data/ComponentRegistry.h"
#include "engine/data/RefField.h"
#include "engine/ui/Image.h"
#include "game/core/GameEvents.h"

namespace game {

void BossPanel::Start() {
  if (GameEvents* events = GameEvents::Instance()) {
    events->OnBossHit.Subscribe(this, &BossPanel::OnBossHit);
    _subscribed = true;
  }
}

void BossPanel::OnDestroy() {
  if (!_subscribed) return;
  _subscribed = false;
  if (GameEvents* events = GameEvents::Instance()) events->OnBossHit.Unsubscribe(this, &BossPanel::OnBossHit);
}

// Enabling the panel empties the bar; it stays at 0 until the next hit brings the total.
void BossPanel::OnEnable() { SetValue(0.0f); }

void BossPanel::OnBossHit(float value) { SetValue(value); }

void BossPanel::SetValue(float value) {
  // The total can pass 1 when hits land after the kill.
  if (engine::ui::Image* bar = progressSlider.get()) bar->SetFillAmount(std::clamp(value, 0.0f, 1.0f));
}

float BossPanel::value() const {
  const engine::ui::Image* bar = progressSlider.get();
  return bar ? bar->fillAmount() : 0.0f;
}

void BossPanel::VisitFields(engine::FieldVisitor& v) { v("progressSlider", progressSlider); }

PLIMSETT_REGISTER_COMPONENT(BossPanel)

}  // namespace game
