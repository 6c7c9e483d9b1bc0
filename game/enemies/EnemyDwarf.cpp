/*
 * Carries a dwarf from its cannon to the player in timed stages. Fly starts a short countdown,
 * Update then calls MoveToPlayer, and that detaches the dwarf and builds a tween sequence ending
 * in Land. The rigidbody is kinematic during the leap and handed back to physics on landing. OnHit
 * cuts the sequence short.
 */
#include "game/enemies/EnemyDwarf.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/log/Log.h"
#include "engine/physics/Rigidbody.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerComponent.h"
#include "game/enemies/EnemyBody.h"
#include "game/enemies/EnemyComponent.h"
#include "game/enemies/EnemyMove.h"

namespace game {

void EnemyDwarf::Awake() {
  _enemyMove = GetComponentInChildren<EnemyMove>(true);
  _enemyComponent = GetComponent<EnemyComponent>();
  _body = GetComponentInChildren<engine::Rigidbody>(true);
}

// The completion callback captures this, so the sequence must not outlive the component.
void EnemyDwarf::OnDestroy() { _sequence.Kill(); }

void EnemyDwarf::Fly(PlayerComponent* player) {
  _target = player;
  _leave.Start(LEAVE_SECONDS);
}

void EnemyDwarf::Update() {
  if (_leave.Tick(engine::Time::deltaTime())) MoveToPlayer(_target.get());
}

void EnemyDwarf::MoveToPlayer(PlayerComponent* player) {
  _left = true;
  transform()->SetParent(nullptr, true);
  if (engine::Rigidbody* body = _body.get()) {
    // The tween moves the transform, so physics and gravity must not pull against it; Land
    // reverses both settings.
    body->SetIsKinematic(true);
    body->SetUseGravity(false);
  }
  if (EnemyMove* move = _enemyMove.get()) move->EnableMove();
  if (!player) return;
  // The landing point is taken once, before the leap delay, and the jump is built towards that
  // point.
  const engine::Vec3 p = player->OnDwarfShot(_enemyComponent.get());
  // Keeps the speed constant whatever the range: with the default 10 metres and 1 second, a 5
  // metre leap lasts 0.5 seconds.
  const float duration = glm::distance(p, transform()->position()) / baseDistance * flyTime;
  engine::Log::Info("{}: leaps at the player at frame {} ({:.2f} s)", gameObject()->path(), engine::Time::frameCount(),
                    duration);
  _sequence = engine::Sequence::Create();
  _sequence.AppendInterval(LEAP_DELAY)
      .Append(engine::DOJump(transform(), p, flyMagnitude, 1, duration).SetEase(engine::Ease::Linear))
      .OnComplete([this] { Land(); });
}

void EnemyDwarf::Land() {
  _landed = true;
  // Knocked out by a swing too weak to stop its leap, it arrives as a limp body: no blow.
  const EnemyBody* body = GetComponentInChildren<EnemyBody>(true);
  // The blow needs play to be on and a dwarf that is still conscious. The landing flag and the
  // return to physics happen either way.
  if (GameManager::CanPlay && !(body && body->IsEnemyDead())) {
    engine::Log::Info("{}: lands on the player at frame {}", gameObject()->path(), engine::Time::frameCount());
    if (GameEvents* events = GameEvents::Instance()) events->OnPlayerGetHit.Raise();
  }
  if (engine::Rigidbody* body = _body.get()) {
    body->SetIsKinematic(false);
    body->SetUseGravity(true);
  }
}

void EnemyDwarf::OnHit() { _sequence.Kill(); }

void EnemyDwarf::VisitFields(engine::FieldVisitor& v) {
  v("baseDistance", baseDistance);
  v("flyTime", flyTime);
  v("flyMagnitude", flyMagnitude);
}

PLIMSETT_REGISTER_COMPONENT(EnemyDwarf)

}  // namespace game
