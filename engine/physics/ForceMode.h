#pragma once

namespace engine {

// How Rigidbody::AddForce and AddTorque read their vector.
enum class ForceMode {
  Force,           // N (N·m for torque), applied over the next physics step, scaled by mass
  Acceleration,    // m/s² (rad/s²), applied over the next step, ignores mass
  Impulse,         // N·s (N·m·s), changes velocity now, scaled by mass
  VelocityChange,  // m/s (rad/s), changes velocity now, ignores mass
};

}  // namespace engine
