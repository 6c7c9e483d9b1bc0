/*
 * Runs the scanner fight from placing the boss to the printed portrait. Setup either switches the
 * object off or puts the boss in place, the boss-start event runs StartFight, and only at its end
 * do the flags in _taps let taps through. From then on Update asks AcceptTap in each frame, an
 * accepted tap swings the lid, and the lid's arrival in Slammed reports the hit. The answer of
 * BossModeController, not the count in _slams, decides when DeathSequence begins.
 */
#include "game/boss/BossScanner.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/RefField.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/physics/MeshCollider.h"
#include "engine/tasks/Task.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "game/boss/BossAnimation.h"
#include "game/boss/BossBody.h"
#include "game/boss/BossComponent.h"
#include "game/boss/BossFixtures.h"
#include "game/boss/BossModeController.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/player/CameraHandler.h"

namespace game {

namespace {
const int PLAY = engine::Animator::StringToHash("Play");

void Vibrate(VibrationPlace place) {
  if (GameManager* gm = GameManager::Instance()) gm->PlayVibration(place);
}
}  // namespace

void BossScanner::Awake() {
  _bossModeController = gameObject()->GetComponentInParent<BossModeController>(true);
  _bossAnimation = BossAnimationBelow(_bossModeController.get());
  _meshCollider = GetComponentInChildren<engine::MeshCollider>(true);
  // The machine's solid shape is only for the collapsing boss to land on.
  if (engine::MeshCollider* c = _meshCollider.get()) c->SetEnabled(false);
  if (GameEvents* events = GameEvents::Instance()) {
    events->OnBossStart.Subscribe(this, &BossScanner::OnBossStart);
    // Remembers that the subscription was made, so OnDestroy does not try to undo one that never
    // was.
    _subscribed = true;
  }
}

void BossScanner::OnDestroy() {
  if (!_subscribed) return;
  _subscribed = false;
  if (GameEvents* events = GameEvents::Instance()) events->OnBossStart.Unsubscribe(this, &BossScanner::OnBossStart);
}

void BossScanner::Setup(BossMode bossMode) {
  if (bossMode != BossMode::Scanner) {
    // Switched off, the object also fails the activeInHierarchy test in OnBossStart, so this
    // fixture stays out of another kind's fight.
    gameObject()->SetActive(false);
    return;
  }
  if (engine::Transform* boss = BossTransformOf(_bossModeController.get()))
    if (engine::Transform* at = bossPoint.get()) boss->SetPositionAndRotation(at->position(), at->rotation());
  if (BossAnimation* anim = _bossAnimation.get()) anim->SetScannerIdle();
  if (engine::GameObject* machine = bossXerox.get()) machine->transform()->SetPosition(transform()->position());
}

void BossScanner::OnWeaponThrow() {
  if (BossAnimation* anim = _bossAnimation.get()) anim->HitWeapon(BossMode::Scanner);
}

void BossScanner::OnBossStart(BossMode mode) {
  if (mode != BossMode::Scanner || !gameObject()->activeInHierarchy()) return;
  engine::RunTask(StartFight(), engine::DestroyToken(*this));
}

engine::Task BossScanner::StartFight() {
  ShowObject(hand, true);
  if (engine::GameObject* rig = BossRagdollOf(_bossModeController.get())) rig->SetActive(false);
  if (BossAnimation* anim = _bossAnimation.get()) anim->ScannerBegin();
  if (engine::Transform* lid = scannerCap.get()) lid->SetLocalEulerAngles({0, 0, LID_OPEN});
  co_await engine::Delay(START_SECONDS);
  RaiseBossReady();
  ShowObject(hand, false);
  // Until now isBossDead has held its initial true and AcceptTap has refused everything, so both
  // flags must be set to open the fight.
  _taps.isCanHit = true;
  _taps.isBossDead = false;
}

void BossScanner::Update() {
  // AcceptTap must run in frames without a tap too, since it is what advances the cooldown.
  if (AcceptTap(_taps, TapThisFrame(), engine::Time::deltaTime(), hitCooldown)) PlayHit();
}

void BossScanner::PlayHit() {
  if (BossAnimation* anim = _bossAnimation.get()) anim->ScannerHit();
  engine::Transform* lid = scannerCap.get();
  if (!lid) {
    // With no lid to swing, the hit lands at once.
    Slammed();
    return;
  }
  // The tween may finish after this component is gone, so its callback holds a Ref and asks again
  // instead of keeping `this`.
  engine::Ref<BossScanner> self = this;
  engine::DOLocalRotate(lid, {0, 0, LID_SLAMMED}, SLAM_SECONDS).OnComplete([self] {
    if (BossScanner* s = self.get()) s->Slammed();
  });
}

// The lid reached the boss's head.
void BossScanner::Slammed() {
  ++_slams;
  BossModeController* controller = _bossModeController.get();
  if (controller && controller->BossHit()) Death();
  Vibrate(VibrationPlace::BossOnScannerHit);
  if (engine::ParticleSystem* sparks = sparksFx.get()) {
    sparks->Stop(true);
    sparks->Play();
  }
  if (engine::Transform* lid = scannerCap.get())
    engine::DOLocalRotate(lid, {0, 0, LID_OPEN}, SLAM_SECONDS).SetDelay(REOPEN_DELAY);
}

void BossScanner::Death() {
  // Slams after the killing one still count, but the collapse happens once.
  if (_taps.isBossDead) return;
  // Also makes AcceptTap refuse further taps; a lid already on its way still reaches Slammed.
  _taps.isBossDead = true;
  engine::RunTask(DeathSequence(), engine::DestroyToken(*this));
}

// Counted from the killing slam: camera on the head at 0.5 s, scan at 1.5 s, collapse at 2.75 s,
// paper at 3.75 s and the camera on the print at 4 s.
engine::Task BossScanner::DeathSequence() {
  if (engine::MeshCollider* c = _meshCollider.get()) c->SetEnabled(true);
  engine::Ref<CameraHandler> camera = engine::FindObjectOfType<CameraHandler>();
  BossModeController* controller = _bossModeController.get();
  BossComponent* boss = controller ? controller->Boss() : nullptr;
  // Kept as a Ref because the boss is used again after the waits, during which it could be
  // destroyed and leave the raw pointer dangling.
  engine::Ref<BossComponent> bossRef = boss;
  co_await engine::Delay(0.5f);
  if (camera && bossRef) camera->LookAtScanner(bossRef->Head.get());
  co_await engine::Delay(1.0f);
  if (engine::GameObject* area = scanAreaFx.get()) {
    area->SetActive(true);
    if (auto* animator = area->GetComponentInChildren<engine::Animator>()) animator->SetTrigger(PLAY);
  }
  co_await engine::Delay(1.25f);
  ShowObject(stunFx, true);
  // The animator is stopped before KillBoss so that it does not go on posing a body that is to
  // collapse.
  if (BossAnimation* anim = _bossAnimation.get())
    if (auto* animator = anim->GetComponent<engine::Animator>()) animator->SetEnabled(false);
  ShowObject(capsule, false);
  if (camera) camera->ScannerMoveBack();
  if (bossRef)
    if (BossBody* body = bossRef->GetComponentInChildren<BossBody>(true)) body->KillBoss();
  co_await engine::Delay(1.0f);
  ShowObject(paper, true);
  co_await engine::Delay(0.25f);
  Vibrate(VibrationPlace::BossScannerPaper);
  if (camera) camera->LookAtPapper(photoHip.get());
}

void BossScanner::VisitFields(engine::FieldVisitor& v) {
  v("hand", hand);
  v("bossXerox", bossXerox);
  v("scannerCap", scannerCap);
  v("bossPoint", bossPoint);
  v("playerPoint", playerPoint);
  v("capsule", capsule);
  v("hitCooldown", hitCooldown);
  v("stunFx", stunFx);
  v("scanAreaFx", scanAreaFx);
  v("sparksFx", sparksFx);
  v("paper", paper);
  v("photoHip", photoHip);
}

PLIMSETT_REGISTER_COMPONENT(BossScanner)

}  // namespace game
