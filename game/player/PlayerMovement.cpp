#include "game/player/PlayerMovement.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/Physics.h"
#include "engine/time/Time.h"
#include "game/boss/BossModeController.h"
#include "game/core/EnemyPack.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerComponent.h"
#include "game/core/PlayerSettings.h"
#include "game/enemies/EnemyBody.h"
#include "game/enemies/EnemyComponent.h"
#include "game/enemies/EnemyPart.h"
#include "game/player/CameraHandler.h"
#include "game/player/PlayerGlassFlor.h"
#include "game/player/PlayerLookDown.h"
#include "game/player/SwordMove.h"

namespace game {

using engine::Vec3;

void PlayerMovement::Awake() {
  _body = GetComponent<engine::Rigidbody>();
  _navAgent = GetComponent<engine::NavMeshAgent>();
  _playerComponent = gameObject()->GetComponentInParent<PlayerComponent>();
  _swordMove = GetComponentInChildren<SwordMove>(true);
  _cameraHandler = GetComponentInChildren<CameraHandler>(true);
  FindBossRoom();
}

float PlayerMovement::StopDistance() const {
  GameManager* gm = GameManager::Instance();
  const PlayerSettings* s = gm ? gm->PlayerSettings() : nullptr;
  return s ? s->StopDistance() : 8.0f;
}

void PlayerMovement::Start() {
  GameManager* gm = GameManager::Instance();
  const PlayerSettings* s = gm ? gm->PlayerSettings() : nullptr;
  if (engine::NavMeshAgent* agent = _navAgent.get(); agent && s) {
    agent->speed = s->MoveSpeed();
    agent->acceleration = s->MoveAcceleration();
    agent->angularSpeed = s->AngularSpeed();
    agent->stoppingDistance = s->StopDistance();
  }
  if (!_bossModeController) FindBossRoom();  // a room added after the character (scenes built in code)
  if (BossModeController* boss = _bossModeController.get()) _bossMoveToPoint = boss->BossMoveToStartPoint();
}

void PlayerMovement::OnEnable() {
  GameEvents* events = GameEvents::Instance();
  if (!events) return;
  events->OnEnemyDie.Subscribe(this, &PlayerMovement::OnEnemyDie);
  events->OnPlayerGetHit.Subscribe(this, &PlayerMovement::Death);
  events->OnGameStart.Subscribe(this, &PlayerMovement::OnGameStart);
  _subscribed = true;
}

void PlayerMovement::OnDisable() {
  if (!_subscribed) return;
  _subscribed = false;
  GameEvents* events = GameEvents::Instance();
  if (!events) return;
  events->OnEnemyDie.Unsubscribe(this, &PlayerMovement::OnEnemyDie);
  events->OnPlayerGetHit.Unsubscribe(this, &PlayerMovement::Death);
  events->OnGameStart.Unsubscribe(this, &PlayerMovement::OnGameStart);
}

bool PlayerMovement::TakeNextPack() {
  PlayerComponent* player = _playerComponent.get();
  if (!player) return false;
  // A group without enemies has nobody to walk to: it is passed over.
  while (const EnemyPack* pack = player->ActivateNextEnemy()) {
    if (pack->Enemies().empty()) continue;
    _targetPoint.clear();
    for (const auto& e : pack->Enemies()) _targetPoint.emplace_back(e.Enemy());
    _moveIndex = 0;
    return true;
  }
  return false;
}

void PlayerMovement::OnGameStart() {
  TakeNextPack();
  _isActive = true;
}

EnemyComponent* PlayerMovement::currentTarget() const {
  if (_moveIndex < 0 || _moveIndex >= static_cast<int>(_targetPoint.size())) return nullptr;
  return _targetPoint[static_cast<size_t>(_moveIndex)].get();
}

Vec3 PlayerMovement::HipsOf(const EnemyComponent* enemy) const {
  if (!enemy) return transform()->position();
  // A ragdoll that is switched off (an enemy nobody has touched yet, or one knocked back and
  // getting up) leaves its limbs where they were: the animated body is where the enemy is.
  const engine::GameObject* rig = enemy->ragdoll();
  EnemyPart* hips = enemy->EnemyPuppetHips.get();
  if (hips && rig && rig->activeInHierarchy()) return hips->transform()->position();
  if (engine::Transform* animated = enemy->AnimatedHips.get()) return animated->position();
  if (hips) return hips->transform()->position();
  return enemy->transform()->position();
}

Vec3 PlayerMovement::GetKillerPosition() const {
  if (EnemyComponent* dwarf = EnemyDwarf.get()) return HipsOf(dwarf);
  return HipsOf(currentTarget());
}

void PlayerMovement::Update() {
  const float dt = engine::Time::deltaTime();
  // Knock-outs are counted, not matched to targets: each one advances the index once.
  for (size_t i = 0; i < _advanceTimers.size();) {
    _advanceTimers[i] -= dt;
    if (_advanceTimers[i] <= 1e-6f) {
      _advanceTimers.erase(_advanceTimers.begin() + static_cast<long>(i));
      AdvanceTarget();
    } else {
      ++i;
    }
  }
  if (_nextGroup.Tick(dt)) NextGroupStep();
  UpdateBossTimers(dt);

  if (!_isActive) {
    if (_bossPosition) FaceBoss(_bossModeController ? _bossModeController->LookPoint() : _bossPosition->position());
    return;
  }
  if (UpdateBossWalk()) return;
  const bool playerDead = GameManager::PlayerDead;
  if (EnemyComponent* dwarf = EnemyDwarf.get()) {
    if (!playerDead) FaceDwarf(HipsOf(dwarf));
    return;
  }
  if (_isThrow) {
    if (!playerDead) FaceHorizontally(HipsOf(currentTarget()), TURN_RATE);
    return;
  }
  engine::NavMeshAgent* agent = _navAgent.get();
  if (!agent || !agent->isActiveAndEnabled()) return;
  EnemyComponent* target = currentTarget();
  if (!target) return;
  if (GameManager::CanPlay && _canMoveNextEnemy) {
    engine::NavMeshAgent* enemyAgent = target->Agent();
    const Vec3 goal = enemyAgent ? enemyAgent->transform()->position() : target->transform()->position();
    _distance = glm::distance(transform()->position(), goal);
    const Vec3 diff = agent->nextPosition() - goal;
    if (glm::dot(diff, diff) >= 1e-10f) {
      agent->ResetPath();
      agent->SetDestination(goal);
    }
  }
  if (_distance < StopDistance() && _canMoveNextEnemy) {
    _canMoveNextEnemy = false;
    agent->SetStopped(true);
    engine::Log::Info("{}: stops at ({:.1f}, {:.1f}) before {} at frame {}", gameObject()->path(), transform()->position().x,
                      transform()->position().z, target->gameObject()->path(), engine::Time::frameCount());
  }
  if (_canMoveNextEnemy) return;
  FaceHorizontally(HipsOf(target), TURN_RATE);
}

void PlayerMovement::FaceHorizontally(const Vec3& point, float rate) {
  Vec3 d = point - transform()->position();
  d.y = 0.0f;
  if (glm::dot(d, d) < 1e-10f) return;
  const float t = std::min(1.0f, engine::Time::deltaTime() * rate);
  transform()->SetRotation(glm::slerp(transform()->rotation(), engine::LookRotation(glm::normalize(d)), t));
}

void PlayerMovement::FaceDwarf(const Vec3& point) {
  Vec3 d = point - transform()->position();
  const float len = glm::length(d);
  d = len > 1e-5f ? d / len : Vec3(0.0f);
  d.y = std::clamp(d.y, 0.0f, 0.25f);
  if (glm::dot(d, d) < 1e-10f) return;
  const float t = std::min(1.0f, engine::Time::deltaTime() * DWARF_TURN_RATE);
  transform()->SetRotation(glm::slerp(transform()->rotation(), engine::LookRotation(d), t));
}

bool PlayerMovement::IsDown(const EnemyComponent* enemy) {
  if (!enemy) return true;
  const EnemyBody* body = enemy->GetComponentInChildren<EnemyBody>(true);
  return body && body->IsEnemyDead();
}

int PlayerMovement::FirstStandingTarget() const {
  for (size_t i = 0; i < _targetPoint.size(); ++i)
    if (!IsDown(_targetPoint[i].get())) return static_cast<int>(i);
  return -1;
}

// Knock-outs do not come in the group's order (a thrower's ball struck back, a runner that
// arrives first): the character goes on to the first enemy of the group still standing, and
// to the next group once nobody is. Walking to the next index whatever it holds would leave it
// facing a knocked-out enemy while the one still standing waits out of reach, for good.
void PlayerMovement::OnEnemyDie() {
  if (FirstStandingTarget() >= 0) {
    _advanceTimers.push_back(NEXT_TARGET_SECONDS);
  } else if (!_nextGroup.running()) {
    _nextGroup.Start(NEXT_TARGET_SECONDS);
  }
}

void PlayerMovement::AdvanceTarget() {
  _isThrow = false;
  if (engine::NavMeshAgent* agent = _navAgent.get()) agent->SetStopped(false);
  _canMoveNextEnemy = true;
  // A dwarf that was not the last of its group: the character stops facing it.
  if (EnemyDwarf) {
    EnemyDwarf.Reset();
    if (engine::NavMeshAgent* agent = _navAgent.get()) agent->SetEnabled(true);
    if (CameraHandler* cam = _cameraHandler.get()) cam->ResetSpecialPoint(true);
  }
  const int next = FirstStandingTarget();
  if (next < 0) {
    _nextGroup.Stop();
    NextGroupStep();
    return;
  }
  _moveIndex = next;
}

void PlayerMovement::NextGroupStep() {
  _advanceTimers.clear();  // advances counted for the finished group do not carry over
  if (!TakeNextPack()) {
    _targetPoint.clear();
    _moveIndex = 0;
    if (!_bossMoveToPoint) {
      if (!_won) {
        _won = true;
        if (GameEvents* events = GameEvents::Instance()) events->OnWinFinish.Raise();
      }
      return;
    }
    BossRoomStep();
  }
  if (EnemyDwarf) {
    EnemyDwarf.Reset();
    if (CameraHandler* cam = _cameraHandler.get()) cam->ResetSpecialPoint(true);
  }
  _isThrow = false;
  if (engine::NavMeshAgent* agent = _navAgent.get()) {
    agent->SetEnabled(true);
    agent->SetStopped(false);
  }
  _canMoveNextEnemy = true;
}

void PlayerMovement::Death() {
  // Knocked out: the character neither walks nor turns again (a stopped agent would still
  // brake over a few steps; out of the crowd it stays where it is).
  if (engine::NavMeshAgent* agent = _navAgent.get()) agent->SetEnabled(false);
  SetEnabled(false);
}

void PlayerMovement::StopMoveBeforeThrow() {
  if (engine::NavMeshAgent* agent = _navAgent.get()) agent->SetStopped(true);
  _isThrow = true;
}

void PlayerMovement::MoveAfterThrow() {
  if (engine::NavMeshAgent* agent = _navAgent.get()) agent->SetStopped(false);
  _canMoveNextEnemy = true;
  _isThrow = false;
}

void PlayerMovement::StopForDwarf(EnemyComponent* dwarf) {
  if (engine::NavMeshAgent* agent = _navAgent.get()) {
    agent->SetStopped(true);
    agent->SetEnabled(false);
  }
  EnemyDwarf = dwarf;
}

void PlayerMovement::StartFall() {
  if (_isFlyDown) return;
  _isFlyDown = true;
  if (engine::NavMeshAgent* agent = _navAgent.get()) {
    agent->SetStopped(true);
    agent->SetEnabled(false);
  }
  _fallDelay.Start(0.1f);
}

void PlayerMovement::FixedUpdate() {
  if (_fallDelay.Tick(engine::Time::fixedDeltaTime())) {
    if (engine::Rigidbody* body = _body.get()) {
      body->SetIsKinematic(false);
      body->SetUseGravity(true);
      body->SetConstraints(engine::RigidbodyConstraints::None);
      // The turning of the walk is no spin to keep in the air.
      body->SetAngularVelocity(Vec3(0.0f));
    }
    _fallSteps = 0;
    return;
  }
  // One physics step later the fall starts at once at gravity speed.
  if (_fallSteps >= 0 && ++_fallSteps == 1) {
    _fallSteps = -1;
    if (engine::Rigidbody* body = _body.get()) body->SetVelocity(engine::Physics::gravity());
  }
}

void PlayerMovement::Land() {
  _isFlyDown = false;
  if (engine::NavMeshAgent* agent = _navAgent.get()) agent->SetEnabled(true);
  if (engine::Rigidbody* body = _body.get()) {
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
    body->SetConstraints(engine::RigidbodyConstraints::FreezeAll);
  }
  // The fall may have tipped the character over: it lands upright, facing the way it faced.
  Vec3 forward = transform()->forward();
  forward.y = 0.0f;
  if (glm::dot(forward, forward) > 1e-8f) transform()->SetRotation(engine::LookRotation(glm::normalize(forward)));
  if (engine::NavMeshAgent* agent = _navAgent.get()) agent->SetStopped(false);
}

void PlayerMovement::BreakGlassFloor(PlayerGlassFlor& floor) {
  // Cracked where the character stands; it drops through a moment later (StartFall).
  engine::Log::Info("{}: breaks through {} at frame {}", gameObject()->path(), floor.gameObject()->path(),
                    engine::Time::frameCount());
  floor.BreakGlass(transform()->position());
  StartFall();
}

void PlayerMovement::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject* go = other.gameObject();
  if (auto* floor = go->GetComponent<PlayerGlassFlor>()) BreakGlassFloor(*floor);
  if (_isFlyDown && go->CompareTag("Flor")) Land();
  if (go->GetComponent<PlayerLookDown>())
    if (CameraHandler* cam = _cameraHandler.get()) cam->LookDown(true);
}

PLIMSETT_REGISTER_COMPONENT(PlayerMovement)

}  // namespace game
