/*
 * Reacts to game events on the in-game screen. The boss listener lives from Awake to OnDestroy and
 * the damage listener from OnEnable to OnDisable, so hits flash the image while the panel is
 * enabled. Each enable starts with the boss bar and the damage image hidden. _col keeps the
 * image's original colour, from which the flash derives its alpha values.
 */
#include "engine/data/ComponentRegistry.h"
#include "game/ui/GamePanel.h"

#include "engine/core/GameObject.h"
#include "engine/data/RefField.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/ui/FindByType.h"

namespace game {

void GamePanel::VisitFields(engine::FieldVisitor& v) { v("damageImage", _damageImage); }

void GamePanel::Awake() {
  // Inactive objects are searched too, so a bar that is already switched off in the scene is still
  // found.
  if (engine::Component* boss = FindComponentByTypeName(*gameObject(), _bossPanelType, true))
    _bossPanel = boss->gameObject();
  if (_bossPanel) _bossPanel->SetActive(false);
  if (auto* events = GameEvents::Instance()) {
    events->OnBossStart.Subscribe(this, &GamePanel::OnBossStart);
    _subscribedBoss = true;
  }
  if (_damageImage) _col = _damageImage->color();
}

void GamePanel::OnDestroy() {
  // The flag records that Awake did subscribe; it may have found no GameEvents instance.
  if (_subscribedBoss)
    if (auto* events = GameEvents::Instance()) events->OnBossStart.Unsubscribe(this, &GamePanel::OnBossStart);
  _subscribedBoss = false;
}

void GamePanel::OnEnable() {
  if (auto* events = GameEvents::Instance()) {
    events->OnPlayerGetThrowBall.Subscribe(this, &GamePanel::DamageFlash);
    _subscribedFlash = true;
  }
  if (_bossPanel) _bossPanel->SetActive(false);
  if (_damageImage) _damageImage->gameObject()->SetActive(false);
}

void GamePanel::OnDisable() {
  if (_subscribedFlash)
    if (auto* events = GameEvents::Instance()) events->OnPlayerGetThrowBall.Unsubscribe(this, &GamePanel::DamageFlash);
  _subscribedFlash = false;
}

void GamePanel::OnBossStart(BossMode) {
  if (_bossPanel) _bossPanel->SetActive(true);
}

void GamePanel::RestartGame() {
  if (auto* events = GameEvents::Instance()) events->OnRestartEvent.Raise();
}

void GamePanel::DamageFlash() {
  if (auto* manager = GameManager::Instance()) manager->PlayVibration(VibrationPlace::GetDamageFromFlyingObjects);
  if (!_damageImage) return;
  engine::StartSequence(*this, Flash());
}

void GamePanel::SetDamageAlpha(float alpha) {
  if (!_damageImage) return;
  engine::Color c = _col;
  c.a = alpha;
  _damageImage->SetColor(c);
}

// Fades the image out, in and out again, three steps of 0.05 s or about 0.15 s in all. At 60
// frames a second each step takes about three frames. The original alpha is restored after hiding.
engine::Task GamePanel::Flash() {
  _damageImage->gameObject()->SetActive(true);
  SetDamageAlpha(_col.a);
  const float steps[3][2] = {{_col.a, 0.0f}, {0.0f, _col.a}, {_col.a, 0.0f}};
  for (const auto& step : steps) {
    float t = 0.0f;
    while (t < 1.0f) {
      co_await engine::NextFrame();
      // The image may have been destroyed while this sequence waited for the frame.
      if (!_damageImage) co_return;
      // Clamped so that each step ends exactly on its target alpha.
      t = std::min(1.0f, t + engine::Time::deltaTime() / FLASH_STEP);
      SetDamageAlpha(step[0] + (step[1] - step[0]) * t);
    }
  }
  _damageImage->gameObject()->SetActive(false);
  SetDamageAlpha(_col.a);
}

PLIMSETT_REGISTER_COMPONENT(GamePanel)

}  // namespace game
