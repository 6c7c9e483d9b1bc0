// The boss level's end of the walk (the rest is in PlayerMovement.cpp): after the last group
// the character walks into the boss room, throws its weapon at the boss (or, in the weapon
// fight, lets the boss turn round) and takes up its fighting position.

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/time/Time.h"
#include "game/boss/BossModeController.h"
#include "game/core/GameEvents.h"
#include "game/player/PlayerMovement.h"
#include "game/player/SwordMove.h"

namespace game {

using engine::Vec3;

namespace {
constexpr float RESUME_AFTER_LANDING = 0.5f;  // scaled seconds
constexpr float ARRIVED = 0.1f;               // metres of path left at the fighting position
}  // namespace

void PlayerMovement::FindBossRoom() { _bossModeController = engine::FindObjectOfType<BossModeController>(true); }

// Only asks for the route; no walking flag is set yet. UpdateBossTimers raises _isMoveToBossRoom
// once the agent has a path, because UpdateBossWalk relies on the remaining distance of that path.
void PlayerMovement::BossRoomStep() {
  engine::NavMeshAgent* agent = _navAgent.get();
  engine::Transform* entry = _bossMoveToPoint.get();
  if (!agent || !entry) return;
  agent->SetEnabled(true);
  // The route to the last enemy is dropped first, so hasPath() cannot answer for the old walk.
  agent->ResetPath();
  agent->SetDestination(entry->position());
  _waitingBossPath = true;
}

void PlayerMovement::UpdateBossTimers(float dt) {
  if (_waitingBossPath) {
    engine::NavMeshAgent* agent = _navAgent.get();
    if (agent && agent->hasPath()) {
      _waitingBossPath = false;
      _isMoveToBossRoom = true;
    }
  }
  // Ends the halt that ThrowStep began, once the countdown started by MoveToBoss has run out.
  if (_moveToBoss.Tick(dt))
    if (engine::NavMeshAgent* agent = _navAgent.get()) agent->SetStopped(false);
}

// Runs the two legs in turn: to the room's entry, then to the fighting position. The frame that
// finishes a leg still returns true.
bool PlayerMovement::UpdateBossWalk() {
  engine::NavMeshAgent* agent = _navAgent.get();
  if (!agent) return false;
  if (_isMoveToBossRoom) {
    if (agent->remainingDistance() < StopDistance()) {
      BossModeController* boss = _bossModeController.get();
      if (boss && boss->Mode() == BossMode::Weapon) {
        boss->RotateBoss();
        GoToBossStep();
      } else {
        ThrowStep();
      }
    }
    return true;
  }
  if (_isMoveToBoss) {
    if (engine::Transform* at = _bossPosition.get()) FaceHorizontally(at->position(), TURN_RATE);
    // Just after SetDestination the distance may not belong to the new route yet, so a pending
    // path must not count as arrival.
    if (!agent->pathPending() && agent->remainingDistance() < ARRIVED) {
      _isMoveToBoss = false;
      // Cleared before the event is raised, so listeners to OnBossMode already see isAtBoss() as
      // true when a fighting position was found.
      _isActive = false;
      agent->SetEnabled(false);
      if (GameEvents* events = GameEvents::Instance()) events->OnBossMode.Raise();
    }
    return true;
  }
  return false;
}

// Without a fighting position the agent keeps its old destination, the room's entry, and the
// second leg ends there.
void PlayerMovement::GoToBossStep() {
  _isMoveToBossRoom = false;
  _isMoveToBoss = true;
  BossModeController* boss = _bossModeController.get();
  _bossPosition = boss ? boss->GetPlayerPoint() : nullptr;
  engine::NavMeshAgent* agent = _navAgent.get();
  if (!agent) return;
  if (engine::Transform* at = _bossPosition.get()) agent->SetDestination(at->position());
  // A stopping distance above ARRIVED would halt the agent before UpdateBossWalk could see it
  // arrive.
  agent->stoppingDistance = 0.0f;
}

void PlayerMovement::ThrowStep() {
  // The destination is set before the agent is stopped, so the walk only has to be released later.
  // That happens through SwordMove::StopThrow, which calls MoveToBoss.
  GoToBossStep();
  if (SwordMove* sword = _swordMove.get()) sword->ThrowInBoss();
  if (engine::NavMeshAgent* agent = _navAgent.get()) agent->SetStopped(true);
}

void PlayerMovement::MoveToBoss() {
  engine::NavMeshAgent* agent = _navAgent.get();
  if (agent && agent->isActiveAndEnabled()) _moveToBoss.Start(RESUME_AFTER_LANDING);
}

void PlayerMovement::FaceBoss(const Vec3& point) {
  Vec3 d = point - transform()->position();
  // The character may tilt up towards the point but not down: a point 3 m ahead and 1 m below is
  // faced level.
  if (d.y <= 0.0f) d.y = 0.0f;
  if (glm::dot(d, d) < 1e-10f) return;
  // At 60 frames a second this is 4/60, about 0.07 of the remaining turn; the cap matters for
  // frames longer than 0.25 s.
  const float t = std::min(1.0f, engine::Time::deltaTime() * TURN_RATE);
  transform()->SetRotation(glm::slerp(transform()->rotation(), engine::LookRotation(glm::normalize(d)), t));
}

}  // namespace game
