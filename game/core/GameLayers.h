#pragma once
// The game's physics layers. Trigger volumes that only the player and the weapon need to meet
// (enemy wake zones, the zones that ready a ragdoll, look-down bands) live on ZONES, which the
// static office (DEFAULT) never touches: without that, every zone would be tested against
// every floor piece, wall and desk in every physics step.

namespace game {

struct GameLayers {
  static constexpr int ZONES = 8;
  static constexpr int PLAYER = 9;  // the character's volume and its weapon
  // Objects thrown at the player: unlike the static office they meet the zones, so that a
  // ball struck back wakes its thrower's limbs before it arrives.
  static constexpr int FLYING = 10;
  // Sets the collision matrix for these layers (idempotent).
  static void Apply();
};

}  // namespace game
