#include "game/enemies/HitPlayer.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/RefField.h"
#include "engine/log/Log.h"
#include "engine/physics/Collider.h"
#include "engine/time/Time.h"
#include "game/core/GameEvents.h"
#include "game/core/GameManager.h"
#include "game/core/PlayerComponent.h"
#include "game/enemies/EnemyAnimations.h"
#include "game/enemies/EnemyBody.h"
#include "game/enemies/EnemyComponent.h"

namespace game {

void HitPlayer::Awake() {
  if (auto* enemy = gameObject()->GetComponentInParent<EnemyComponent>(true))
    _body = enemy->GetComponentInChildren<EnemyBody>(true);
}

void HitPlayer::OnTriggerEnter(engine::Collider& other) {
  if (_isFirstHit || !other.gameObject()->GetComponent<PlayerComponent>()) return;
  // A knocked-out cleaner's machine is harmless, and a player already knocked out (or a level
  // already over) is not knocked out again.
  if (EnemyBody* body = _body.get(); body && body->IsEnemyDead()) return;
  if (!GameManager::CanPlay) return;
  _isFirstHit = true;
  engine::Log::Info("{}: touches the player at frame {}", gameObject()->path(), engine::Time::frameCount());
  if (GameEvents* events = GameEvents::Instance()) events->OnPlayerGetHit.Raise();
  GameManager::CanPlay = false;
  if (EnemyAnimations* anim = _enemyAnimations.get()) anim->SetHitSpeed();
  _lose.Start(LOSE_SECONDS);
}

void HitPlayer::Update() {
  if (!_lose.Tick(engine::Time::deltaTime())) return;
  // The game manager answers the hit with a lost level of its own 3 s later; a second report
  // would log the level as lost twice and open the lose panel twice.
  if (GameManager::Instance()) return;
  if (GameEvents* events = GameEvents::Instance()) events->OnGameLose.Raise();
}

void HitPlayer::VisitFields(engine::FieldVisitor& v) { v("_enemyAnimations", _enemyAnimations); }

PLIMSETT_REGISTER_COMPONENT(HitPlayer)

}  // namespace game
