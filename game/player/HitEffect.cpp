/*
 * Moves the effect object to the point first, then makes its particle systems, inactive ones
 * included, emit 18 particles each.
 */
#include "game/player/HitEffect.h"

#include "engine/core/GameObject.h"
#include "engine/fx/ParticleSystem.h"

namespace game {

namespace {
constexpr int SPARKS = 18;  // particles of one hit
}

void PlayHitEffectAt(engine::GameObject& effect, const engine::Vec3& point) {
  effect.transform()->SetPosition(point);
  for (auto* ps : effect.GetComponentsInChildren<engine::ParticleSystem>(true)) ps->Emit(SPARKS);
}

}  // namespace game
