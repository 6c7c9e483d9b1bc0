/*
 * Builds the tweens that move, rotate, scale or hop a Transform. Every builder ends in Make, which
 * creates the slot and lets a callback record the end value and options; the start value is not
 * touched here. The small helpers in between exist because world and local variants differ only in
 * the operation they pass. DOKill is the way back, ending tweens by their target.
 */
#include "engine/tween/TransformTweens.h"

#include <algorithm>

#include "engine/core/Transform.h"
#include "engine/log/Log.h"

namespace engine {

using detail::TweenOp;
using detail::TweenSlot;

namespace {

// Creates a tween of `t` and hands its slot to `fill`; an inactive tween for a null target.
template <class F>
Tween Make(const char* name, Transform* t, TweenOp op, float duration, F&& fill) {
  // Checked before the tween system is touched, so a null target uses up no slot. The name serves
  // only this warning.
  if (!t) {
    Log::Warning("{}: no transform to animate", name);
    return {};
  }
  TweenSystem& tweens = TweenSystem::Get();
  const TweenId id = tweens.Create(op, TweenTarget(t), duration);
  // The callback runs before Make returns, which is why the builders may capture their arguments
  // by reference.
  fill(*tweens.Edit(id));
  return Tween(id);
}

Vec4 V4(const Vec3& v) { return {v.x, v.y, v.z, 0.0f}; }

// The end value goes into the first component whichever axis is meant; `axis` alone selects it.
// DOMoveY to 5 stores axis 1 and (5, 0, 0, 0), not (0, 5, 0, 0).
Tween MoveAxis(const char* name, Transform* t, TweenOp op, unsigned char axis, float end, float duration) {
  return Make(name, t, op, duration, [&](TweenSlot& s) {
    s.axis = axis;
    s.to = Vec4(end, 0, 0, 0);
  });
}

// Keeps the end as Euler angles, exactly as given, because `mode` decides how they are read; an
// angle such as 450 is not wrapped here.
Tween Rotation(const char* name, Transform* t, TweenOp op, const Vec3& end, float duration, RotateMode mode) {
  return Make(name, t, op, duration, [&](TweenSlot& s) {
    s.rotateMode = mode;
    s.to = V4(end);
  });
}

Tween RotationQuat(const char* name, Transform* t, TweenOp op, const Quat& end, float duration) {
  return Make(name, t, op, duration, [&](TweenSlot& s) {
    s.rotateMode = RotateMode::Fast;
    // The end lives in qTo and endIsQuat marks it as the valid one; `to` keeps its default. Code
    // that reads the end of a rotation slot has to look at the flag first.
    s.endIsQuat = true;
    // Callers may pass a quaternion that is not of unit length: (2, 0, 0, 0) is stored as (1, 0,
    // 0, 0).
    s.qTo = glm::normalize(end);
  });
}

Tween Jump(const char* name, Transform* t, TweenOp op, const Vec3& end, float power, int jumps, float duration) {
  return Make(name, t, op, duration, [&](TweenSlot& s) {
    s.to = V4(end);
    s.jumpPower = power;
    // At least one hop, so 0 or -3 both become 1 and the slot never holds a count that cannot be
    // divided by.
    s.jumps = std::max(1, jumps);
  });
}

}  // namespace

Tween DOMove(Transform* t, const Vec3& end, float duration) {
  return Make("DOMove", t, TweenOp::Move, duration, [&](TweenSlot& s) { s.to = V4(end); });
}
Tween DOMoveX(Transform* t, float end, float duration) { return MoveAxis("DOMoveX", t, TweenOp::MoveAxis, 0, end, duration); }
Tween DOMoveY(Transform* t, float end, float duration) { return MoveAxis("DOMoveY", t, TweenOp::MoveAxis, 1, end, duration); }
Tween DOMoveZ(Transform* t, float end, float duration) { return MoveAxis("DOMoveZ", t, TweenOp::MoveAxis, 2, end, duration); }

Tween DOLocalMove(Transform* t, const Vec3& end, float duration) {
  return Make("DOLocalMove", t, TweenOp::LocalMove, duration, [&](TweenSlot& s) { s.to = V4(end); });
}
Tween DOLocalMoveX(Transform* t, float end, float duration) {
  return MoveAxis("DOLocalMoveX", t, TweenOp::LocalMoveAxis, 0, end, duration);
}
Tween DOLocalMoveY(Transform* t, float end, float duration) {
  return MoveAxis("DOLocalMoveY", t, TweenOp::LocalMoveAxis, 1, end, duration);
}
Tween DOLocalMoveZ(Transform* t, float end, float duration) {
  return MoveAxis("DOLocalMoveZ", t, TweenOp::LocalMoveAxis, 2, end, duration);
}

Tween DORotate(Transform* t, const Vec3& endEuler, float duration, RotateMode mode) {
  return Rotation("DORotate", t, TweenOp::Rotate, endEuler, duration, mode);
}
Tween DOLocalRotate(Transform* t, const Vec3& endEuler, float duration, RotateMode mode) {
  return Rotation("DOLocalRotate", t, TweenOp::LocalRotate, endEuler, duration, mode);
}
Tween DORotateQuaternion(Transform* t, const Quat& end, float duration) {
  return RotationQuat("DORotateQuaternion", t, TweenOp::Rotate, end, duration);
}
Tween DOLocalRotateQuaternion(Transform* t, const Quat& end, float duration) {
  return RotationQuat("DOLocalRotateQuaternion", t, TweenOp::LocalRotate, end, duration);
}
Tween DORotateRelative(Transform* t, const Vec3& deltaEuler, float duration) {
  // A change, not an end orientation: it shares the LocalRotate operation with DOLocalRotate, and
  // LocalAxisAdd is what makes the angles count as an addition.
  return Rotation("DORotateRelative", t, TweenOp::LocalRotate, deltaEuler, duration, RotateMode::LocalAxisAdd);
}

Tween DOScale(Transform* t, const Vec3& end, float duration) {
  return Make("DOScale", t, TweenOp::Scale, duration, [&](TweenSlot& s) { s.to = V4(end); });
}
// Uniform scale: 2 becomes (2, 2, 2) and takes the vector path.
Tween DOScale(Transform* t, float end, float duration) { return DOScale(t, Vec3(end), duration); }

Tween DOJump(Transform* t, const Vec3& end, float jumpPower, int numJumps, float duration) {
  return Jump("DOJump", t, TweenOp::Jump, end, jumpPower, numJumps, duration);
}
Tween DOLocalJump(Transform* t, const Vec3& end, float jumpPower, int numJumps, float duration) {
  return Jump("DOLocalJump", t, TweenOp::LocalJump, end, jumpPower, numJumps, duration);
}

int DOKill(const Object* target, bool complete) {
  // Asks with TryGet and treats null as having nothing to kill, so the call returns 0 when there
  // is no tween system.
  TweenSystem* tweens = TweenSystem::TryGet();
  return tweens ? tweens->KillTweensOf(target, complete) : 0;
}

}  // namespace engine
