/*
 * Accumulates pointer drag into a wanted displacement and wanted yaw and pitch, then eases the
 * weapon's pose towards them. Press has to come before the first Hold of a drag, since Hold
 * measures from the last stored pointer position. The angles carry over from one drag to the next,
 * while Press and Release take the displacement afresh from the actual pose.
 */
#include "game/player/SwingControl.h"

#include <algorithm>
#include <cmath>

namespace game {

using engine::Vec2;
using engine::Vec3;

void SwingControl::SetScreenWidth(float pixels) {
  // Both divisors are the width on purpose: the two drag axes share one unit.
  _screenWidth = _screenHeight = pixels > 0.0f ? pixels : 1.0f;
}

void SwingControl::Press(const Vec2& pointer, const WeaponPose& current) {
  _mousePosOld = Vec3(pointer, 0.0f);
  xPos = current.localPosition.x;
  yPos = current.localPosition.y;
}

WeaponPose SwingControl::Hold(const Vec2& pointer, const WeaponPose& current, float dt, const SwingSettings& s) {
  const Vec3 pos(pointer, 0.0f);
  _deltaMouse = pos - _mousePosOld;

  const float yaw = s.rotationVelocity * (_deltaMouse.x / _screenHeight);
  const float pitch = (_deltaMouse.y / _screenWidth) * s.rotationVelocity;
  _rotationVelocity = Vec2(yaw, pitch);
  // Positive y drag lowers the pitch value: 0.1 of the width at 300 degrees gives -30 from 0, and
  // 0.2 more stops at -65. Ordering the limits matters because std::clamp is undefined when the
  // lower bound exceeds the upper.
  _deltaY = std::clamp(_deltaY - pitch, std::min(s.minDeltaY, s.maxDeltaY), std::max(s.minDeltaY, s.maxDeltaY));
  _deltaX = std::clamp(_deltaX + yaw, std::min(s.minDeltaX, s.maxDeltaX), std::max(s.minDeltaX, s.maxDeltaX));
  _mousePosOld = pos;

  xPos += (_deltaMouse.x / _screenWidth) * s.moveVelocity;
  yPos += s.moveVelocity * (_deltaMouse.y / _screenHeight);

  Vec3 wanted(xPos, yPos, current.localPosition.z);
  const float len = glm::length(wanted);
  // Shortens only the wanted position, keeping its direction; xPos and yPos hold the full sum.
  // With a limit of 0.5, (0.8, 0, 0) becomes (0.5, 0, 0).
  if (len > s.movePositionMaxLenght && len > 0.0f) wanted *= s.movePositionMaxLenght / len;

  const float t = std::clamp(dt * s.lerpSpeed, 0.0f, 1.0f);
  WeaponPose next;
  next.localPosition = current.localPosition + (wanted - current.localPosition) * t;
  const engine::Quat target = engine::QuatFromEuler(Vec3(_deltaY, _deltaX, _originalRotation.z));
  // Linear interpolation along the shorter arc, renormalised.
  engine::Quat to = target;
  // A quaternion and its negative are the same rotation; a negative dot product means the blend
  // would take the long way round.
  if (glm::dot(current.localRotation, to) < 0.0f) to = -to;
  next.localRotation = glm::normalize(glm::lerp(current.localRotation, to, t));

  // Rescaled only now, because the steps above need pixels: 108 px on a width of 1080 becomes 100.
  _deltaMouse.x = _deltaMouse.x / _screenWidth * 1000.0f;
  _deltaMouse.y = _deltaMouse.y / _screenHeight * 1000.0f;
  _deltaMouse.z *= 1000.0f;
  return next;
}

void SwingControl::Release(const WeaponPose& current) {
  _deltaMouse = Vec3(0.0f);
  xPos = current.localPosition.x;
  yPos = current.localPosition.y;
}

}  // namespace game
