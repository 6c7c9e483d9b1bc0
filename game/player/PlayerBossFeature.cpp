/*
 * Connects the boss events to the room's set-up and to the character's turn after the win. Awake
 * collects the references, Start subscribes, and OnBossStart then picks which set-up is visible.
 * OnBossWin sets isBossWin, which lets Update begin turning the player.
 */
#include "game/player/PlayerBossFeature.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/ragdoll/PuppetMaster.h"
#include "engine/time/Time.h"
#include "game/boss/BossComponent.h"
#include "game/boss/BossHand.h"
#include "game/boss/BossModeController.h"
#include "game/boss/BossPress.h"
#include "game/boss/BossScanner.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerComponent.h"

namespace game {

namespace {
void Show(engine::Component* c, bool show) {
  if (c) c->gameObject()->SetActive(show);
}
}  // namespace

void PlayerBossFeature::Awake() {
  _bossModeController = GetComponentInChildren<BossModeController>(true);
  _scanner = GetComponentInChildren<BossScanner>(true);
  _press = GetComponentInChildren<BossPress>(true);
  _bossHand = engine::FindObjectOfType<BossHand>(true);
  if (auto* player = engine::FindObjectOfType<PlayerComponent>(true)) _player = player->transform();
  // The point to face is the first child of the boss's ragdoll rig; if the rig has no children it
  // stays empty and Update never turns the player.
  if (auto* boss = GetComponentInChildren<BossComponent>(true))
    if (auto* rig = boss->GetComponentInChildren<engine::PuppetMaster>(true))
      if (!rig->transform()->children().empty()) _bossHit = rig->transform()->children().front();
}

void PlayerBossFeature::Start() {
  if (GameEvents* events = GameEvents::Instance()) {
    events->OnBossStart.Subscribe(this, &PlayerBossFeature::SwitchFeature);
    events->OnBossWin.Subscribe(this, &PlayerBossFeature::OnWin);
    _subscribed = true;
  }
}

void PlayerBossFeature::OnDestroy() {
  // The flag limits unsubscribing to a component whose Start found the events.
  if (!_subscribed) return;
  _subscribed = false;
  if (GameEvents* events = GameEvents::Instance()) {
    events->OnBossStart.Unsubscribe(this, &PlayerBossFeature::SwitchFeature);
    events->OnBossWin.Unsubscribe(this, &PlayerBossFeature::OnWin);
  }
}

// Each set-up is switched on or off on every call, so none is left over from an earlier mode.
// BossMode::Weapon matches none of them and hides all three.
void PlayerBossFeature::SwitchFeature(BossMode mode) {
  Show(_bossHand.get(), mode == BossMode::Hand);
  Show(_scanner.get(), mode == BossMode::Scanner);
  Show(_press.get(), mode == BossMode::Press);
}

void PlayerBossFeature::OnWin() {
  Show(_bossHand.get(), false);
  GameManager::CanPlay = false;
  isBossWin = true;
}

void PlayerBossFeature::Update() {
  if (!isBossWin) return;
  const BossModeController* controller = _bossModeController.get();
  if (!controller || (controller->Mode() != BossMode::Hand && controller->Mode() != BossMode::Weapon)) return;
  engine::Transform* player = _player.get();
  engine::Transform* target = _bossHit.get();
  if (!player || !target) return;
  engine::Vec3 d = target->position() - player->position();
  // Dropping the height keeps the character upright when the target is higher or lower.
  d.y = 0.0f;
  // With the target straight above or below there is no direction to normalize.
  if (glm::dot(d, d) < 1e-10f) return;
  // Each frame covers a share of the remaining turn, so it slows towards the end: at 60 frames a
  // second t is about 0.067. The cap stops frames longer than 0.25 s from overshooting.
  const float t = std::min(1.0f, engine::Time::deltaTime() * TURN_RATE);
  player->SetRotation(glm::slerp(player->rotation(), engine::LookRotation(glm::normalize(d)), t));
}

PLIMSETT_REGISTER_COMPONENT(PlayerBossFeature)
PLIMSETT_REGISTER_COMPONENT(PlayerBossComponent)

}  // namespace game
