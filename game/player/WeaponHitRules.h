#pragma once
// When a touch of the swinging weapon counts, and the short lock that keeps one swing from
// hitting twice. Strength is the length of DeltaMouse (thousandths of the screen width per
// frame).

#include "engine/core/Math.h"

namespace game {

inline constexpr float ENEMY_HIT_MIN_STRENGTH = 10.0f;  // an ordinary enemy needs at least this
inline constexpr float DWARF_KILL_STRENGTH = 10.0f;     // a flying dwarf needs more than this
inline constexpr float BOSS_HIT_MIN_STRENGTH = 5.0f;    // a boss needs at least this
inline constexpr double HIT_LOCK_SECONDS = 0.4;         // scaled time after an accepted hit
inline constexpr float DWARF_HIT_STRENGTH = 100.0f;     // strength passed when a dwarf is killed

inline bool AcceptsEnemyHit(float strength) { return strength >= ENEMY_HIT_MIN_STRENGTH; }
inline bool AcceptsDwarfKill(float strength) { return strength > DWARF_KILL_STRENGTH; }
inline bool AcceptsBossHit(float strength) { return strength >= BOSS_HIT_MIN_STRENGTH; }

// Unit vector of the swing, or zero when the swing is too short to have a direction.
engine::Vec3 SwingDirection(const engine::Vec3& deltaMouse);

// The weapon's hit lock. Kept as an end time rather than a running timer, so that a weapon
// deactivated while locked (the player knocked out mid-swing) cannot stay locked forever.
class HitLock {
 public:
  void Engage(double scaledNow) { _until = scaledNow + HIT_LOCK_SECONDS; }
  bool IsActive(double scaledNow) const { return scaledNow < _until; }
  void Clear() { _until = -1.0; }

 private:
  double _until = -1.0;  // scaled seconds
};

}  // namespace game
