#pragma once
// Taps at the scanner and the press: a tap is a press of the primary pointer that began this
// frame (not on a button); after an accepted tap the next one waits out the fixture's
// cooldown, and a tap is accepted only in a frame after the one in which the cooldown ran out.

namespace game {

struct TapState {
  bool isCanHit = false;   // a tap is accepted now
  float timer = 0.0f;      // seconds since the last accepted tap
  bool isBossDead = true;  // taps are ignored (before the fight and after the kill)
};

// One frame of tap handling; true when this frame's tap is accepted.
bool AcceptTap(TapState& state, bool tapped, float dt, float cooldown);

// A press of the primary pointer began this frame, away from the user interface.
bool TapThisFrame();

}  // namespace game
