#pragma once
// Impulses that send a struck enemy or a piece of its armour flying. All are expressed in the
// struck body's own local frame; `hitPoint` / `direction` is the swing direction of the weapon
// (a unit vector in screen-drag space: x right, y up). Its z is never used.

#include "engine/core/Math.h"

namespace game {

struct KnockoutSettings {
  float enemyMinMagnitude = 100.0f;       // lower clamp of a fatal hit's strength
  float enemyMaxMagnitude = 300.0f;       // upper clamp of a fatal hit's strength
  float enemyHitImpulse = 2.5f;           // multiplier of the fatal impulse
  float enemyHitYMaxValue = 10.0f;        // cap of the fatal impulse's vertical part
  float enemyDoubleHitMagnitude = 50.0f;  // strength of a non-fatal knock-back
  float coneHitMagnitude = 5.0f;          // strength with which armour is knocked off
};

// The fatal hit: thrown backwards (local -z) and sideways against the swing, lifted at most
// enemyHitYMaxValue.
engine::Vec3 FatalHitImpulse(const engine::Vec3& hitPoint, float deltaMagnitude, const KnockoutSettings& s);
// The knock-back of a hit the enemy survives.
engine::Vec3 NotFatalHitImpulse(const engine::Vec3& hitPoint, const KnockoutSettings& s);
// A helmet or hand weapon knocked off; `direction` as passed to its OnHit.
engine::Vec3 ArmourImpulse(const engine::Vec3& direction, const KnockoutSettings& s);

}  // namespace game
