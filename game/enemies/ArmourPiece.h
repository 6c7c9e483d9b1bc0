#pragma once
// What the worn armour pieces (helmets, the hand weapon) share: attached and kinematic until
// a hit knocks them off into a loose physics object.

#include "engine/core/Math.h"

namespace engine {
class Rigidbody;
class Transform;
}  // namespace engine

namespace game {

// Knocks the piece off: non-kinematic, detached from the enemy, pushed by an impulse in its
// own frame. False (and nothing done) when it is off already.
bool KnockOffArmour(engine::Rigidbody* body, engine::Transform* piece, const engine::Vec3& direction);

}  // namespace game
