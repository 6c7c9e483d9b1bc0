#pragma once
// The push a weapon hit gives a loose office object. The swing's sideways part (in thousandths
// of the screen width per frame) and the horizontal direction from the object to the weapon
// are mapped onto the world's axes by the quarter of the compass the player faces, so that a
// swing to the right sends the object to the player's right whichever way the corridor runs.

#include "engine/core/Math.h"

namespace game {

// `towardsWeapon`: horizontal unit vector from the object to the weapon (zero when they are
// on top of each other); `swingX`: the swing vector's x; `magnitude`: the swing length, already
// capped; `scale`: impulse per unit of swing; `headingDegrees`: the player's yaw, any value.
// Returns a world-space impulse, N·s.
engine::Vec3 StaffHitImpulse(const engine::Vec3& towardsWeapon, float swingX, float magnitude, float scale,
                             float headingDegrees);

// Horizontal unit vector from `from` to `to`, or zero when they are closer than 1e-5 apart.
engine::Vec3 HorizontalDirection(const engine::Vec3& from, const engine::Vec3& to);

}  // namespace game
