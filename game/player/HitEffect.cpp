#include "game/player/HitEffect.h"

#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"

namespace game {

void PlayHitEffectAt(engine::GameObject& effect, const engine::Vec3& point) {
  effect.transform()->SetPosition(point);
  for (auto* ps : effect.GetComponentsInChildren<engine::ParticleSystem>(true)) ps->Play();
}

}  // namespace game
