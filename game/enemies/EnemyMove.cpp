/*
 * Steers an enemy towards the player and turns it to face them. Activate stores the target and
 * lets Update run; from then on CanMove decides whether a destination is set. That flag is raised
 * by the enemy's trigger, by EnableMove, or by Update itself once the player is near enough.
 * DisableMove stops Update until the death flag is cleared.
 */
#include "game/enemies/EnemyMove.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/RefField.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/time/Time.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerComponent.h"
#include "game/core/PlayerSettings.h"
#include "game/enemies/EnemyAnimations.h"
#include "game/enemies/EnemyHealth.h"

namespace game {

void EnemyMove::Awake() {
  _navAgent = GetComponent<engine::NavMeshAgent>();
  _health = gameObject()->GetComponentInParent<EnemyHealth>();
}

void EnemyMove::SetAnimations(EnemyAnimations* animations) { _enemyAnimations = animations; }

void EnemyMove::Activate(EnemyType runTo) {
  _isArgo = runTo == EnemyType::RunToPlayer;
  _isActive = true;
  PlayerComponent* player = engine::FindObjectOfType<PlayerComponent>();
  _targetPoint = player ? player->transform() : nullptr;
}

void EnemyMove::DisableMove() {
  CanMove = false;
  _isEnemyDie = true;
  _isFirstStep = false;
}

void EnemyMove::EnableMove() {
  CanMove = true;
  _isEnemyDie = false;
  // Cleared so that the next moving Update starts the walk animation again, chosen from the health
  // at that moment.
  _isFirstStep = false;
}

void EnemyMove::Update() {
  engine::NavMeshAgent* agent = _navAgent.get();
  if (!agent || !_isActive || _isEnemyDie) return;
  engine::Transform* target = _targetPoint.get();
  GameManager* gm = GameManager::Instance();
  if (target && GameManager::CanPlay && CanMove && agent->isActiveAndEnabled() && agent->isOnNavMesh())
    agent->SetDestination(target->position());
  if (CanMove && !_isFirstStep) {
    _isFirstStep = true;
    EnemyHealth* health = _health.get();
    if (EnemyAnimations* anim = _enemyAnimations.get()) anim->WalkAnim(!health || health->Value() < 2);
  }
  if (!target) return;
  _distance = glm::distance(transform()->position(), target->position());
  ResolveStall(*agent);
  const PlayerSettings* settings = gm ? gm->PlayerSettings() : nullptr;
  const float stop = settings ? settings->StopDistance() : 8.0f;
  // Comes after the destination step, so an enemy woken here gets its first destination a frame
  // later. Without settings it wakes within 8.1 m.
  if (_isArgo || _distance <= stop + 0.1f) {
    CanMove = true;
    FaceTarget(target->position());
  }
}

void EnemyMove::ResolveStall(engine::NavMeshAgent& agent) {
  const bool held = CanMove && _distance < CLOSE_IN_DISTANCE && _distance > agent.stoppingDistance + 0.3f &&
                    glm::length(agent.velocity()) < STALL_SPEED;
  // Only an unbroken stall counts: one frame of movement puts the timer back to 0. Avoidance, once
  // dropped, stays off until the distance reaches CLOSE_IN_DISTANCE.
  _stalled = held ? _stalled + engine::Time::deltaTime() : 0.0f;
  if (_stalled >= STALL_SECONDS) agent.avoidance = false;
  if (_distance >= CLOSE_IN_DISTANCE) agent.avoidance = true;
}

void EnemyMove::FaceTarget(const engine::Vec3& destination) {
  engine::Vec3 d = destination - transform()->position();
  d.y = 0.0f;
  // Directly above or below the target there is no heading, and normalising a zero vector gives
  // NaN.
  if (glm::dot(d, d) < 1e-10f) return;
  const engine::Quat want = engine::LookRotation(glm::normalize(d));
  // A share of the remaining turn: a 0.02 s frame covers 0.08 of it. The cap stops frames over
  // 0.25 s from overshooting.
  const float t = std::min(1.0f, engine::Time::deltaTime() * TURN_RATE);
  transform()->SetRotation(glm::slerp(transform()->rotation(), want, t));
}

void EnemyMove::VisitFields(engine::FieldVisitor& v) { v("_enemyAnimations", _enemyAnimations); }

PLIMSETT_REGISTER_COMPONENT(EnemyMove)

}  // namespace game
