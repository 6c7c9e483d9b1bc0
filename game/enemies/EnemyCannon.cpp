/*
 * Turns an armed cannon after the player and fires it once the player comes close enough. Activate
 * arms it, and Update then aims every frame until the range test passes, which disarms it, starts
 * the shot timer and sends the dwarf off. The timer later runs Shoot, which plays the animations
 * and the muzzle flash. The dwarf counts down its own delays alongside, so the two stay in step
 * only through their constants.
 */
#include "game/enemies/EnemyCannon.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/RefField.h"
#include "engine/fx/ParticleSystem.h"
#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "game/core/PlayerComponent.h"
#include "game/enemies/EnemyDwarf.h"

namespace game {

void EnemyCannon::Awake() {
  _playerComponent = engine::FindObjectOfType<PlayerComponent>();
  _enemyDwarf = GetComponentInChildren<EnemyDwarf>(true);
}

// Looks the player up again when Awake found none. Without a player the cannon is armed but Update
// returns before aiming.
void EnemyCannon::Activate() {
  PlayerComponent* player = _playerComponent ? _playerComponent.get() : engine::FindObjectOfType<PlayerComponent>();
  _player = player ? player->transform() : nullptr;
  _isActive = true;
}

void EnemyCannon::Update() {
  // Ticked ahead of the early return, because deciding to fire clears _isActive and the countdown
  // would otherwise never finish.
  if (_shotTimer.Tick(engine::Time::deltaTime())) Shoot();
  engine::Transform* player = _player.get();
  if (!_isActive || !player) return;
  // The barrel follows the player across the floor; it does not dip to the player's feet.
  engine::Vec3 d = player->position() - transform()->position();
  // Flattening can leave a zero vector when the player is straight above or below, and normalizing
  // that would give an invalid rotation; the guard keeps the last aim instead.
  d.y = 0.0f;
  if (glm::dot(d, d) > 1e-8f) transform()->SetRotation(engine::LookRotation(glm::normalize(d)));
  // Unlike the aim, the range counts height too.
  if (glm::distance(player->position(), transform()->position()) >= shotDistance) return;
  // Disarming here makes the decision happen once and freezes the barrel's aim for the shot.
  _isActive = false;
  // The dwarf's LEAVE_SECONDS of 0.2 plus its LEAP_DELAY of 0.4 add up to these 0.6 seconds, so
  // the leap begins about when the flash plays.
  _shotTimer.Start(SHOT_SECONDS);
  if (EnemyDwarf* dwarf = _enemyDwarf.get())
    if (PlayerComponent* target = _playerComponent.get()) dwarf->Fly(target);
}

void EnemyCannon::Shoot() {
  _fired = true;
  engine::Log::Info("{}: fires at frame {}", gameObject()->path(), engine::Time::frameCount());
  if (engine::Animator* a = animCannon.get()) a->SetTrigger("Shoot");
  if (engine::ParticleSystem* flash = ps.get()) flash->Play();
  if (engine::Animator* a = animDwarf.get()) a->SetTrigger("Fly");
}

void EnemyCannon::VisitFields(engine::FieldVisitor& v) {
  v("shotDistance", shotDistance);
  v("animDwarf", animDwarf);
  v("animCannon", animCannon);
  v("ps", ps);
}

PLIMSETT_REGISTER_COMPONENT(EnemyCannon)

}  // namespace game
