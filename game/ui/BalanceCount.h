#pragma once
// Counts a saved balance up by `amount` over `seconds`, writing every integer on the way (the
// counters show each one) and vibrating GetCoins at each step. The store is flushed once per
// frame of the count and at its end rather than once per integer: a pay-out of 1250 would
// otherwise sync the file to disk 1250 times in half a second.

#include "engine/tween/TweenHandle.h"

namespace engine {
class Component;
}

namespace game {

class PrefsInt;

engine::Tween CountInto(PrefsInt& balance, int amount, engine::Component* owner, float seconds);

}  // namespace game
