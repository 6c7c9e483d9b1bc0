/*
 * Prepares the hand fight and starts it on OnBossStart. Awake collects the references, Setup hides
 * the hand and turns the boss away, OnWeaponThrow plays the hit and turns the boss round again,
 * and OnBossStart shows the hand and raises OnBossReady. In the other modes Setup switches the
 * whole object off.
 */
#include "game/boss/BossHand.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/tween/Tween.h"
#include "game/boss/BossAnimation.h"
#include "game/boss/BossFixtures.h"
#include "game/boss/BossModeController.h"
#include "game/core/GameEvents.h"
#include "game/player/HandMoveController.h"

namespace game {

void BossHand::Awake() {
  _bossModeController = engine::FindObjectOfType<BossModeController>(true);
  // Without a controller there is no boss room to serve, so the object goes inactive and does not
  // subscribe.
  if (!_bossModeController) {
    gameObject()->SetActive(false);
    return;
  }
  _bossAnimation = BossAnimationBelow(_bossModeController.get());
  _handMove = GetComponentInChildren<HandMoveController>(true);
  if (GameEvents* events = GameEvents::Instance()) {
    events->OnBossStart.Subscribe(this, &BossHand::OnBossStart);
    _subscribed = true;
  }
}

void BossHand::OnDestroy() {
  if (!_subscribed) return;
  _subscribed = false;
  if (GameEvents* events = GameEvents::Instance()) events->OnBossStart.Unsubscribe(this, &BossHand::OnBossStart);
}

void BossHand::Setup(BossMode bossMode) {
  if (bossMode != BossMode::Hand) {
    gameObject()->SetActive(false);
    return;
  }
  if (HandMoveController* hand = _handMove.get()) hand->gameObject()->SetActive(false);
  if (engine::Transform* boss = BossTransformOf(_bossModeController.get()))
    boss->SetRotation(engine::LookRotation(-boss->forward()));
}

void BossHand::OnWeaponThrow() {
  if (BossAnimation* anim = _bossAnimation.get()) anim->HitWeapon(BossMode::Hand);
  // The target is the reverse of the boss's forward at this moment. After the half turn made in
  // Setup, this second one brings it back to its first heading.
  if (engine::Transform* boss = BossTransformOf(_bossModeController.get()))
    engine::DORotateQuaternion(boss, engine::LookRotation(-boss->forward()), TURN_BACK_SECONDS);
}

void BossHand::OnBossStart(BossMode mode) {
  // The subscription lasts until OnDestroy, so the event can still arrive after Setup has switched
  // this object off.
  if (mode != BossMode::Hand || !gameObject()->activeInHierarchy()) return;
  if (HandMoveController* hand = _handMove.get()) hand->gameObject()->SetActive(true);
  RaiseBossReady();
}

PLIMSETT_REGISTER_COMPONENT(BossHand)

}  // namespace game
