/*
 * Turns mouse input into one slap at a time at the boss's head. Update runs the countdowns first,
 * then reads the pointer, and a swipe or tap ends in BeginSlap, which poses the hand and starts
 * _blow. When _blow runs out, HitBoss passes the hit to the boss controller and _recover starts;
 * _isSlap blocks new input until that ends too. A hit for which BossHit() returns true sets
 * _isBossDead, and from then on Ready() refuses further input.
 */
#include "game/player/HandMoveController.h"

#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/RefField.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "game/boss/BossAnimation.h"
#include "game/boss/BossBody.h"
#include "game/boss/BossComponent.h"
#include "game/boss/BossModeController.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerComponent.h"

namespace game {

using engine::Input;
using engine::Vec3;

namespace {
const int SLAP = engine::Animator::StringToHash("Slap");
constexpr float FX_SCALE_MIN = 0.4f;
constexpr float FX_SCALE_MAX = 0.5f;

// The length check avoids dividing by almost nothing: (3, 4, 0) gives (0.6, 0.8, 0), while a
// vector of 1e-5 or shorter gives zero.
Vec3 UnitOrZero(const Vec3& v) {
  const float len = glm::length(v);
  return len > 1e-5f ? v / len : Vec3(0.0f);
}
}  // namespace

// Without a boss controller the other references stay empty and Ready() keeps input off.
void HandMoveController::Start() {
  _bossModeController = engine::FindObjectOfType<BossModeController>(true);
  BossModeController* controller = _bossModeController.get();
  if (!controller) return;
  if (auto* player = engine::FindObjectOfType<PlayerComponent>(true)) _cam = player->GetComponentInChildren<engine::Camera>(true);
  _handAnim = GetComponentInChildren<engine::Animator>(true);
  if (BossComponent* boss = controller->Boss()) _bossAnimation = boss->GetComponentInChildren<BossAnimation>(true);
}

bool HandMoveController::Ready() const {
  const BossModeController* controller = _bossModeController.get();
  if (!controller || controller->Mode() != BossMode::Hand || _isBossDead) return false;
  const BossComponent* boss = controller->Boss();
  return boss && boss->Head;
}

void HandMoveController::Update() {
  const float dt = engine::Time::deltaTime();
  // Both countdowns run before the Ready() check, so a slap already begun still lands and recovers
  // if the fight's mode changes meanwhile.
  if (_blow.Tick(dt)) {
    PlayHitReaction();
    HitBoss();
    _recover.Start(RECOVER);
  }
  if (_recover.Tick(dt)) _isSlap = false;
  if (!Ready()) return;
  engine::Transform* head = _bossModeController->Boss()->Head.get();
  if (_isSlap) transform()->LookAt(head->position(), engine::VEC3_UP);

  const engine::Vec2 p = Input::mousePosition();
  const Vec3 pointer(p, 0.0f);
  if (Input::GetMouseButtonDown(0)) {
    // A press on a button belongs to the interface for its whole length.
    _pressOnUi = engine::ui::EventSystem::pressStartedOnUI();
    _posOld = pointer;
  }
  // The frame that releases a press begun on the interface clears the flag but still returns, so
  // that release is not taken for a tap.
  if (_isSlap || _pressOnUi) {
    if (!Input::GetMouseButton(0)) _pressOnUi = false;
    return;
  }
  if (Input::GetMouseButton(0) && !Input::GetMouseButtonDown(0)) {
    // The angle counts from straight down: a drag from (100, 100) to (110, 100) gives atan2(10, 0)
    // = 90 degrees, a mirrored hand and direction (1, 0, 0).
    if (glm::distance(pointer, _posOld) > SWIPE_PIXELS) {
      const float angle = glm::degrees(std::atan2(pointer.x - _posOld.x, _posOld.y - pointer.y));
      BeginSlap(angle, pointer.x < _posOld.x, UnitOrZero(pointer - _posOld));
    }
  } else if (Input::GetMouseButtonUp(0) && glm::distance(pointer, _posOld) < SWIPE_PIXELS) {
    engine::Camera* cam = _cam.get();
    // A tap is treated as a swipe from the pointer to the head's place on the screen. With no
    // camera both points coincide, so the angle and the direction are zero.
    const Vec3 h = cam ? cam->WorldToScreenPoint(head->position()) : pointer;
    const float angle = glm::degrees(std::atan2(h.x - pointer.x, pointer.y - h.y));
    BeginSlap(angle, pointer.x > h.x, UnitOrZero(h - pointer));
  }
}

void HandMoveController::BeginSlap(float angleDegrees, bool unmirrored, const Vec3& direction) {
  _isSlap = true;
  ++_slaps;
  const float s = engine::Random::Range(FX_SCALE_MIN, FX_SCALE_MAX);
  if (engine::Transform* visual = hand2.get()) {
    visual->SetLocalEulerAngles({0.0f, 0.0f, angleDegrees});
    visual->SetLocalScale(unmirrored ? Vec3(1, 1, 1) : Vec3(-1, 1, 1));
  }
  // The effect takes the same mirroring as the hand, through a negative x scale, with a random
  // size from 0.4 to 0.5.
  if (engine::ParticleSystem* fx = slapFX.get()) fx->transform()->SetLocalScale(unmirrored ? Vec3(s, s, s) : Vec3(-s, s, s));
  Direction = direction;
  if (engine::Animator* anim = _handAnim.get()) anim->SetTrigger(SLAP);
  _blow.Start(HIT_AFTER);
}

void HandMoveController::PlayHitReaction() {
  if (BossAnimation* anim = _bossAnimation.get()) anim->PlayHit(Direction);
}

void HandMoveController::HitBoss() {
  BossModeController* controller = _bossModeController.get();
  // Once the boss is dead a further call does nothing, so the kill branch below runs at most once.
  if (!controller || _isBossDead) return;
  if (engine::ParticleSystem* fx = slapFX.get()) {
    fx->Stop(true);
    fx->Play();
  }
  GameManager* gm = GameManager::Instance();
  if (controller->BossHit()) {
    _isBossDead = true;
    PlayHitReaction();
    if (auto* body = controller->GetComponentInChildren<BossBody>(true)) body->KillBoss(Direction, KILL_STRENGTH, false);
    if (gm) gm->PlayVibration(VibrationPlace::BossHandKill);
  } else {
    PlayHitReaction();
    if (gm) gm->PlayVibration(VibrationPlace::BossHitHand);
  }
}

// Just these two references come from outside; Start looks up the others.
void HandMoveController::VisitFields(engine::FieldVisitor& v) {
  v("hand2", hand2);
  v("slapFX", slapFX);
}

PLIMSETT_REGISTER_COMPONENT(HandMoveController)

}  // namespace game
