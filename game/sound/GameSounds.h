#pragma once
// The one call the rest of the game makes for a sound effect: name the occasion.
//   GameSounds::Play(SoundPlace::BreakGlass);
// Nothing happens without a sound controller (tests, tools) or while the player's sound
// switch is off. See SoundPlace.h for the occasions that need no call.

#include "game/services/VibrationPlace.h"
#include "game/sound/SoundPlace.h"

namespace game::GameSounds {

// Plays the occasion's sound; false when it stayed silent (off, too soon, no sound for it).
bool Play(SoundPlace place);
// The sound of a haptic occasion, if the sound table gives it one.
bool PlayForVibration(VibrationPlace place);

}  // namespace game::GameSounds
