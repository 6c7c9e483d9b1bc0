#pragma once
// Tweens of a Transform. Each reads its start value on its first update and dies silently
// with the transform's object. Durations in seconds; angles in degrees; a null transform
// gives an inactive tween (and a warning).

#include "engine/core/Math.h"
#include "engine/tween/TweenHandle.h"

namespace engine {

class Transform;

Tween DOMove(Transform* t, const Vec3& end, float duration);
Tween DOMoveX(Transform* t, float end, float duration);
Tween DOMoveY(Transform* t, float end, float duration);
Tween DOMoveZ(Transform* t, float end, float duration);
Tween DOLocalMove(Transform* t, const Vec3& end, float duration);
Tween DOLocalMoveX(Transform* t, float end, float duration);
Tween DOLocalMoveY(Transform* t, float end, float duration);
Tween DOLocalMoveZ(Transform* t, float end, float duration);

// `end` in Euler angles; see RotateMode.
Tween DORotate(Transform* t, const Vec3& endEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween DOLocalRotate(Transform* t, const Vec3& endEuler, float duration, RotateMode mode = RotateMode::Fast);
Tween DORotateQuaternion(Transform* t, const Quat& end, float duration);
Tween DOLocalRotateQuaternion(Transform* t, const Quat& end, float duration);
// Adds `deltaEuler` about the object's own axes (any amount: 450 turns one and a quarter).
Tween DORotateRelative(Transform* t, const Vec3& deltaEuler, float duration);

Tween DOScale(Transform* t, const Vec3& end, float duration);
Tween DOScale(Transform* t, float end, float duration);

// Moves to `end` while hopping `numJumps` times, each `jumpPower` units high; lands exactly
// on `end` (world or local position).
Tween DOJump(Transform* t, const Vec3& end, float jumpPower, int numJumps, float duration);
Tween DOLocalJump(Transform* t, const Vec3& end, float jumpPower, int numJumps, float duration);

// Kills the tweens animating `target` (or linked to it); returns how many.
int DOKill(const Object* target, bool complete = false);

// References work too.
inline Tween DOMove(Transform& t, const Vec3& end, float d) { return DOMove(&t, end, d); }
inline Tween DOLocalMove(Transform& t, const Vec3& end, float d) { return DOLocalMove(&t, end, d); }
inline Tween DOMoveX(Transform& t, float end, float d) { return DOMoveX(&t, end, d); }
inline Tween DOMoveY(Transform& t, float end, float d) { return DOMoveY(&t, end, d); }
inline Tween DOMoveZ(Transform& t, float end, float d) { return DOMoveZ(&t, end, d); }
inline Tween DOLocalMoveX(Transform& t, float end, float d) { return DOLocalMoveX(&t, end, d); }
inline Tween DOLocalMoveY(Transform& t, float end, float d) { return DOLocalMoveY(&t, end, d); }
inline Tween DOLocalMoveZ(Transform& t, float end, float d) { return DOLocalMoveZ(&t, end, d); }
inline Tween DORotateQuaternion(Transform& t, const Quat& q, float d) { return DORotateQuaternion(&t, q, d); }
inline Tween DOLocalRotateQuaternion(Transform& t, const Quat& q, float d) { return DOLocalRotateQuaternion(&t, q, d); }
inline Tween DORotate(Transform& t, const Vec3& e, float d, RotateMode m = RotateMode::Fast) { return DORotate(&t, e, d, m); }
inline Tween DOLocalRotate(Transform& t, const Vec3& e, float d, RotateMode m = RotateMode::Fast) {
  return DOLocalRotate(&t, e, d, m);
}
inline Tween DORotateRelative(Transform& t, const Vec3& e, float d) { return DORotateRelative(&t, e, d); }
inline Tween DOScale(Transform& t, const Vec3& end, float d) { return DOScale(&t, end, d); }
inline Tween DOScale(Transform& t, float end, float d) { return DOScale(&t, end, d); }
inline Tween DOJump(Transform& t, const Vec3& end, float p, int n, float d) { return DOJump(&t, end, p, n, d); }
inline Tween DOLocalJump(Transform& t, const Vec3& end, float p, int n, float d) { return DOLocalJump(&t, end, p, n, d); }

}  // namespace engine
