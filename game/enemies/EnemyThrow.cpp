/*
 * Runs a thrower's attack as a chain of countdowns driven by Update. StartThrow turns the enemy,
 * stops the player and starts the wind-up; when that ends, Release spawns the object and aims it.
 * After the last throw a second countdown lets the player walk on. A knocked-out thrower starts no
 * new throw and releases nothing.
 */
#include "game/enemies/EnemyThrow.h"

#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/RefField.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "game/enemies/EnemyAnimations.h"
#include "game/enemies/EnemyBody.h"
#include "game/enemies/EnemyComponent.h"
#include "game/enemies/EnemyMove.h"
#include "game/enemies/ThrowBall.h"
#include "game/player/PlayerMovement.h"

namespace game {

using engine::Vec3;

void EnemyThrow::Awake() {
  _player = engine::FindObjectOfType<PlayerMovement>();
  if (auto* enemy = gameObject()->GetComponentInParent<EnemyComponent>(true))
    _body = enemy->GetComponentInChildren<EnemyBody>(true);
}

void EnemyThrow::OnActivate(EnemyType type) {
  _isActive = true;
  _isSimpleThrow = type == EnemyType::Throw;
}

bool EnemyThrow::ThrowerDown() const {
  const EnemyBody* body = _body.get();
  return body && body->IsEnemyDead();
}

void EnemyThrow::Update() {
  const float dt = engine::Time::deltaTime();
  // Both countdowns tick before the early return below. The last throw has already brought
  // throwCount to 0, so returning first would leave its wind-up and release unfinished.
  if (_windUp.Tick(dt)) Release();
  if (_release.Tick(dt)) {
    // A ball struck back that knocked its thrower out has moved the player on already. One
    // that flew back and missed (the thrower had stepped aside) would hold the player for good.
    ThrowBall* last = _last.get();
    if (!(last && last->IsFlyBack()) || !ThrowerDown())
      if (PlayerMovement* player = _player.get()) player->MoveAfterThrow();
  }
  // A knocked-out thrower throws no more.
  if (!_isActive || throwCount <= 0.0f || ThrowerDown()) return;
  PlayerMovement* player = _player.get();
  const bool near = player && glm::distance(player->transform()->position(), transform()->position()) < throwDistance;
  // The timer also runs while the player is out of range, so a thrower that has waited long enough
  // throws as soon as the player comes near. It starts at 3, and with throwTime at 3 the strict
  // comparison delays the first throw by one frame.
  if (_timer > throwTime && near) {
    StartThrow();
  } else {
    _timer += dt;
  }
}

void EnemyThrow::StartThrow() {
  _timer = 0.0f;
  // Counted at the start of the wind-up, not at the release. A count of 2 gives two throws; 2.5
  // would give three, as 0.5 is still above zero.
  throwCount -= 1.0f;
  PlayerMovement* player = _player.get();
  // The thrower faces the player at once: the walker turns, the body turns with it.
  engine::Transform* turning = transform();
  if (auto* move = gameObject()->GetComponentInParent<EnemyMove>(true)) turning = move->transform();
  if (player) {
    Vec3 d = player->transform()->position() - turning->position();
    d.y = 0.0f;
    // Skipped within 0.1 mm horizontally, where the direction cannot be normalised reliably.
    if (glm::dot(d, d) > 1e-8f) turning->SetRotation(engine::LookRotation(glm::normalize(d)));
  }
  if (EnemyAnimations* anim = enemyAnimations.get()) anim->PlayThrow(_isSimpleThrow);
  if (player) player->StopMoveBeforeThrow();
  _windUp.Start(_isSimpleThrow ? SIMPLE_WIND_UP : RICOCHET_WIND_UP);
}

void EnemyThrow::Release() {
  PlayerMovement* player = _player.get();
  // Knocked out during the wind-up: nothing leaves its hand; the knock-out moves the player on.
  if (ThrowerDown() || !player) return;
  engine::GameObject* tmpl = nullptr;
  if (_isSimpleThrow) {
    if (!throwTemplates.empty())
      tmpl = throwTemplates[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(throwTemplates.size())))].get();
  } else {
    tmpl = ballTemplate.get();
  }
  if (!tmpl) {
    engine::Log::Error("{}: nothing to throw ({})", gameObject()->path(), _isSimpleThrow ? "throwTemplates" : "ballTemplate");
  } else {
    const Vec3 from = spawnPoint ? spawnPoint->position() : transform()->position();
    Vec3 d = player->transform()->position() - from;
    const engine::Quat facing = glm::dot(d, d) > 1e-8f ? engine::LookRotation(glm::normalize(d)) : engine::Quat(1, 0, 0, 0);
    engine::GameObject* thrown = engine::Instantiate(*tmpl, from, facing);
    thrown->SetActive(true);
    ++_thrown;
    // Empty when the spawned object has no ThrowBall; Update then treats the throw as not struck
    // back and moves the player on.
    _last = thrown->GetComponent<ThrowBall>();
    if (ThrowBall* ball = _last.get()) ball->MoveTo(player->transform(), _isSimpleThrow ? nullptr : transform());
    engine::Log::Info("{}: throws {} at frame {}", gameObject()->path(), tmpl->name(), engine::Time::frameCount());
  }
  // Outside the template check on purpose: even when nothing could be thrown, the player stopped
  // by StartThrow must be let go.
  if (throwCount <= 0.0f) _release.Start(RELEASE_SECONDS);
}

void EnemyThrow::VisitFields(engine::FieldVisitor& v) {
  v("throwCount", throwCount);
  v("spawnPoint", spawnPoint);
  v("throwTemplates", throwTemplates);
  v("ballTemplate", ballTemplate);
  v("throwTime", throwTime);
  v("throwDistance", throwDistance);
  v("enemyAnimations", enemyAnimations);
}

PLIMSETT_REGISTER_COMPONENT(EnemyThrow)

}  // namespace game
