/*
 * Runs the press fight from the boss's wait to its exit. Setup parks the boss at the wait point,
 * and OnBossStart measures the track and sends the boss jumping to its start. Arrived then opens
 * the taps and raises OnBossReady. Update passes accepted taps to PlayHit, which has the
 * controller count the damage and moves the boss to the matching point on the track; the beating
 * tap's move ends in Finish.
 */
#include "game/boss/BossPress.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/RefField.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "game/boss/BossAnimation.h"
#include "game/boss/BossComponent.h"
#include "game/boss/BossFixtures.h"
#include "game/boss/BossModeController.h"
#include "game/boss/BossView.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/player/CameraHandler.h"

namespace game {

namespace {
void Vibrate(VibrationPlace place) {
  if (GameManager* gm = GameManager::Instance()) gm->PlayVibration(place);
}
}  // namespace

void BossPress::Awake() {
  _bossModeController = gameObject()->GetComponentInParent<BossModeController>(true);
  _bossAnimation = BossAnimationBelow(_bossModeController.get());
  if (engine::GameObject* copy = slim.get()) {
    // Kept before the first tap moves the copy, because PlayHit works out its targets from this z.
    _slimStartZ = copy->transform()->localPosition().z;
    // While the taps slide the copy out by tween, its animator stays off; Finish turns it on.
    if (auto* animator = copy->GetComponentInChildren<engine::Animator>(true)) animator->SetEnabled(false);
  }
  if (GameEvents* events = GameEvents::Instance()) {
    events->OnBossStart.Subscribe(this, &BossPress::OnBossStart);
    _subscribed = true;
  }
}

void BossPress::OnDestroy() {
  if (!_subscribed) return;
  _subscribed = false;
  if (GameEvents* events = GameEvents::Instance()) events->OnBossStart.Unsubscribe(this, &BossPress::OnBossStart);
}

void BossPress::Setup(BossMode bossMode) {
  if (bossMode != BossMode::Press) {
    gameObject()->SetActive(false);
    return;
  }
  // The boss's transform is stored here and nowhere else, so Setup must run in Press mode before
  // the throw, the walk or the taps can move the boss.
  _bossTransform = BossTransformOf(_bossModeController.get());
  if (engine::Transform* boss = _bossTransform.get())
    if (engine::Transform* wait = bossWaitPoint.get()) boss->SetPositionAndRotation(wait->position(), wait->rotation());
}

void BossPress::OnWeaponThrow() {
  if (BossAnimation* anim = _bossAnimation.get()) anim->HitWeapon(BossMode::Press);
  engine::Transform* boss = _bossTransform.get();
  engine::Transform* wait = bossWaitPoint.get();
  // The target comes from the wait point and not from the boss's current heading, so a repeated
  // call ends at the same rotation.
  if (boss && wait) engine::DORotateQuaternion(boss, engine::LookRotation(-wait->forward()), TURN_BACK_SECONDS);
}

void BossPress::OnBossStart(BossMode mode) {
  // The subscription outlives Setup's SetActive(false), so an inactive press has to turn the event
  // down itself.
  if (mode != BossMode::Press || !gameObject()->activeInHierarchy()) return;
  // If either end is missing the direction stays zero, and the taps then do not carry the boss
  // along a track.
  if (bossStartPoint && bossEndPoint) _direction = bossEndPoint->position() - bossStartPoint->position();
  if (engine::GameObject* rig = BossRagdollOf(_bossModeController.get())) rig->SetActive(false);
  MoveToPressPoint();
}

void BossPress::MoveToPressPoint() {
  ShowObject(hand, true);
  if (BossAnimation* anim = _bossAnimation.get()) anim->PressBegin();
  engine::Transform* boss = _bossTransform.get();
  engine::Transform* start = bossStartPoint.get();
  // With nothing to move or nowhere to go, the walk is skipped but the arrival still happens;
  // otherwise OnBossReady would not be raised and the fight would hang.
  if (!boss || !start) {
    Arrived();
    return;
  }
  engine::Ref<BossPress> self = this;
  engine::Sequence walk = engine::Sequence::Create();
  // The jump starts at 0.3 s and lasts 1 s, so Arrived is called at 1.3 s, just as the turn below
  // begins. The turn runs on until 1.55 s, with taps already open.
  walk.Insert(JUMP_DELAY, engine::DOJump(boss, start->position(), JUMP_HEIGHT, 1, JUMP_SECONDS).OnComplete([self] {
    if (BossPress* p = self.get()) p->Arrived();
  }));
  walk.Insert(TURN_AT, engine::DORotateQuaternion(boss, start->rotation(), TURN_SECONDS));
}

// The boss stands at the press with its hand under the rollers.
void BossPress::Arrived() {
  if (BossModeController* controller = _bossModeController.get())
    if (BossComponent* boss = controller->Boss())
      if (BossView* view = boss->GetComponent<BossView>()) view->OnPress();
  // The tap state is set before OnBossReady is raised, so listeners find the press ready for taps.
  _taps.isCanHit = true;
  _taps.isBossDead = false;
  ShowObject(hand, true);
  RaiseBossReady();
}

void BossPress::Update() {
  if (AcceptTap(_taps, TapThisFrame(), engine::Time::deltaTime(), hitCooldown)) PlayHit();
}

void BossPress::PlayHit() {
  ShowObject(hand, false);
  BossModeController* controller = _bossModeController.get();
  // BossHit must come before BossHealth is read below, so that the damage includes this tap: the
  // first one reads 0.1, not 0. Without a controller the damage stays 0 and the boss is not
  // beaten.
  if (controller && controller->BossHit()) _taps.isBossDead = true;
  ++_presses;
  const float damage = controller ? controller->BossHealth() : 0.0f;
  if (BossAnimation* anim = _bossAnimation.get()) anim->SetPressAnimation(damage);
  Vibrate(VibrationPlace::BossPressDown);
  // Targets are taken from the track's start, not from where the last move was cut short:
  // ten taps bring the boss exactly to the end and the flat copy exactly 3 m out.
  const bool beaten = damage >= 1.0f;
  if (engine::Transform* boss = _bossTransform.get()) {
    const engine::Vec3 from = bossStartPoint ? bossStartPoint->position() : boss->position();
    // The damage is the fraction of the track covered: at 0.3 the boss goes 30 percent of the way.
    // The cap matters when hits do not add up to exactly 1; at 0.3 per hit the fourth gives 1.2,
    // which would overshoot the end.
    engine::Tween step = engine::DOMove(boss, from + _direction * std::min(damage, 1.0f), STEP_SECONDS);
    // Finish hides the boss, so it waits for this last 0.15 s move to complete.
    if (beaten) {
      engine::Ref<BossPress> self = this;
      step.OnComplete([self] {
        if (BossPress* p = self.get()) p->Finish();
      });
    }
  } else if (beaten) {
    // Without a boss there is no move to wait for, so the ending is played at once.
    Finish();
  }
  // The copy advances by the number of presses, not by the damage: the fourth tap puts it 1.2 m
  // from its start, whatever one hit is worth.
  if (engine::GameObject* copy = slim.get())
    engine::DOLocalMoveZ(copy->transform(), _slimStartZ + SLIM_STEP * static_cast<float>(_presses), SLIM_SECONDS);
}

// The boss has gone into the press: its flat copy flies off.
void BossPress::Finish() {
  // More than one tap can see the boss as beaten and attach this callback, and the ending must
  // play once.
  if (_finished) return;
  _finished = true;
  if (engine::Transform* boss = _bossTransform.get()) boss->gameObject()->SetActive(false);
  if (engine::GameObject* copy = slim.get())
    if (auto* animator = copy->GetComponentInChildren<engine::Animator>(true)) animator->SetEnabled(true);
  // The controller's win delay has been running since the killing tap. With the default of 1 s,
  // about 0.85 s is left for this shot before OnBossWin.
  if (auto* camera = engine::FindObjectOfType<CameraHandler>()) camera->LookAtPress(slimHit.get());
  Vibrate(VibrationPlace::BossFlyFromPress);
}

void BossPress::VisitFields(engine::FieldVisitor& v) {
  v("hand", hand);
  v("bossWaitPoint", bossWaitPoint);
  v("bossStartPoint", bossStartPoint);
  v("bossEndPoint", bossEndPoint);
  v("playerPoint", playerPoint);
  v("slim", slim);
  v("slimHit", slimHit);
  v("hitCooldown", hitCooldown);
}

PLIMSETT_REGISTER_COMPONENT(BossPress)

}  // namespace game
