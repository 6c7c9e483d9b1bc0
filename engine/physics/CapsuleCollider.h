#pragma once

#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
  PLIMSETT_COMPONENT(CapsuleCollider)

 public:
  static constexpr int X_AXIS = 0, Y_AXIS = 1, Z_AXIS = 2;

  const Vec3& center() const { return _center; }  // local space, metres
  void SetCenter(const Vec3& center);
  float radius() const { return _radius; }  // metres
  void SetRadius(float radius);
  // Metres, end to end including both caps; never less than twice the radius.
  float height() const { return _height; }
  void SetHeight(float height);
  int direction() const { return _direction; }  // local axis of the capsule: 0 X, 1 Y, 2 Z
  void SetDirection(int axis);

  void VisitFields(FieldVisitor& v) override;
  std::unique_ptr<btCollisionShape> CreateShape(const Vec3& lossyScale) const override;
  Vec3 localCenter() const override { return _center; }
  float Volume(const Vec3& lossyScale) const override;
  // A capsule lying on a flat face would otherwise start rolling on its own in Bullet.
  float rollingResistance() const override { return ROLLING_RESISTANCE; }
  static constexpr float ROLLING_RESISTANCE = 0.01f;

 private:
  // Radius and cylinder length at a scale.
  void Scaled(const Vec3& lossyScale, float& radius, float& cylinder) const;

  Vec3 _center{0, 0, 0};
  float _radius = 0.5f;
  float _height = 2.0f;
  int _direction = Y_AXIS;
};

}  // namespace engine
