#pragma once
// Tweening, everything in one include: handles and sequences (TweenHandle.h), Transform
// tweens (TransformTweens.h), tweens of any value (ValueTweens.h), material properties
// (MaterialTweens.h) and the easing curves.
//
// Defaults: ease OutQuad, one loop, scaled time, no delay. A tween starts on the next tween
// update (stage 6 of the frame) and reads its start value then.

#include "engine/tween/Ease.h"
#include "engine/tween/MaterialTweens.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/TweenSystem.h"
#include "engine/tween/TweenTypes.h"
#include "engine/tween/ValueTweens.h"

namespace engine {

// Reserves room for `tweens` simultaneous tweens and `sequences` simultaneous sequences, so
// that running that many allocates nothing. Call it at start.
inline void SetTweensCapacity(int tweens, int sequences) { TweenSystem::Get().SetCapacity(tweens, sequences); }

// Kills every tween and sequence (completing them first with `complete`).
inline void KillAllTweens(bool complete = false) {
  if (TweenSystem* t = TweenSystem::TryGet()) t->KillAll(complete);
}

}  // namespace engine
