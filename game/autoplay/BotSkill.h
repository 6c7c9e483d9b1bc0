#pragma once
// How well the bot plays, from 0 (someone trying the game for the first time) to 1 (the
// expert, the default): how long it takes to react to an enemy coming into reach, how fast and
// how steadily it swipes, and how far its swipes wander up or down off the enemy.

#include <algorithm>

namespace game {

struct BotSkill {
  float level = 1.0f;  // [0, 1]

  float Clamped() const { return std::clamp(level, 0.0f, 1.0f); }
  // Real seconds between something coming into reach and the finger going down.
  double ReactionSeconds() const { return 0.05 + 0.3 * (1.0 - Clamped()); }
  // Screen widths the finger travels per frame while swiping (0.05 = a strength of 50).
  float SwingSpeed() const { return 0.05f * (0.55f + 0.45f * Clamped()); }
  // Real seconds the finger rests after each sweep across the screen.
  double RestSeconds() const { return 0.35 * (1.0 - Clamped()); }
  // Largest drift of a swipe up or down, screen heights per frame: the weapon tilts off the
  // enemy's body as it goes.
  float MaxDrift() const { return 0.003f * (1.0f - Clamped()); }
};

}  // namespace game
