#pragma once
// Turns the primary pointer's drag into the pose of the weapon held before the camera, and
// the drag of the current frame into the swing strength (DeltaMouse). Both drag axes are
// measured in screen widths, so a drag of one screen width gives a DeltaMouse.x of 1000.

#include "engine/core/Math.h"

namespace game {

struct SwingSettings {
  float rotationVelocity = 300.0f;      // degrees of weapon turn per screen width of drag
  float moveVelocity = 4.0f;            // local displacement per screen width of drag
  float lerpSpeed = 8.0f;               // per second: how fast the pose follows the wanted one
  float movePositionMaxLenght = 0.5f;   // radius of the weapon's displacement from the holder
  float minDeltaY = -65.0f;             // pitch limits, degrees (min = fully raised)
  float maxDeltaY = 15.0f;
  float minDeltaX = -55.0f;             // yaw limits, degrees
  float maxDeltaX = 55.0f;
};

struct WeaponPose {
  engine::Vec3 localPosition{0, 0, 0};
  engine::Quat localRotation{1, 0, 0, 0};
};

class SwingControl {
 public:
  // Screen width in pixels; both axes use it.
  void SetScreenWidth(float pixels);
  void SetOriginalRoll(float degrees) { _originalRotation.z = degrees; }

  // The pointer went down this frame; `current` is the weapon's pose now.
  void Press(const engine::Vec2& pointer, const WeaponPose& current);
  // The pointer is held (and was not pressed this frame): returns the new pose.
  WeaponPose Hold(const engine::Vec2& pointer, const WeaponPose& current, float dt, const SwingSettings& s);
  // The pointer was released this frame.
  void Release(const WeaponPose& current);

  // This frame's swing strength, thousandths of the screen width; keeps its last value while
  // no pointer is down.
  const engine::Vec3& DeltaMouse() const { return _deltaMouse; }
  float deltaX() const { return _deltaX; }  // wanted yaw, degrees
  float deltaY() const { return _deltaY; }  // wanted pitch, degrees
  const engine::Vec2& rotationVelocity() const { return _rotationVelocity; }

 private:
  engine::Vec3 _deltaMouse{0, 0, 0};
  engine::Vec3 _mousePosOld{0, 0, 0};
  float xPos = 0.0f;
  float yPos = 0.0f;
  engine::Vec2 _rotationVelocity{0, 0};
  float _deltaY = 0.0f;
  float _deltaX = 0.0f;
  engine::Vec3 _originalRotation{0, 0, 0};
  float _screenWidth = 1.0f;
  float _screenHeight = 1.0f;
};

}  // namespace game
