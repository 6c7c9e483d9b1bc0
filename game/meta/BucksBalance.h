#pragma once
// Animated changes of the bucks balance (Saves::HardCurrency): a purchase, the chest reward,
// a money point's payout. Each change counts its own amount into the balance as it runs,
// adding to whatever the balance is at that moment, so two changes that overlap in time both
// arrive in full. The balance is written at most once a frame, with the integer reached:
// every write flushes the preference store, and a price of thousands counted bill by bill
// would mean thousands of file syncs within half a second.

#include "engine/tween/Tween.h"

namespace game::bucks {

// Counts `delta` bucks (negative: spends) into the balance over `duration` seconds of scaled
// time. Survives scene loads; a zero delta starts nothing.
engine::Tween AnimateChange(int delta, float duration);
// The balance once every running change has arrived.
int ProjectedBalance();
// Lands every running change at once: nothing counted halfway is lost when the office is
// left or the game closes.
void CompleteAll();

}  // namespace game::bucks
