#pragma once
// What the bot sees of a boss fight: which gesture the fight on the screen asks for now.

namespace game {

enum class BossGesture {
  None,   // no fight on the screen, or nothing to do yet
  Tap,    // the scanner or the press waits for taps
  Swipe,  // the giant hand is up and ready to slap
  Swing,  // the boss stands within the weapon's reach
};

BossGesture BossGestureInSight();

}  // namespace game
