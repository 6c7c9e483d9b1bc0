#pragma once
// The floppy weapon: the shape cut into pieces that trail behind the swing like a wet noodle.
// The pieces are a chain of points integrated every frame (inertia, a little gravity, fixed
// piece length) and pulled back towards the straight pose with `stiffness`; each piece is a
// kinematic body whose collider reports hits like the rigid weapon's.

#include <memory>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/player/WeaponShape.h"

namespace engine {
class Material;
}

namespace game {

class RubberWeapon : public engine::Component {
  PLIMSETT_COMPONENT(RubberWeapon)

 public:
  static constexpr int MAX_SEGMENTS = 12;
  float stiffness = 9.0f;  // per second: how fast the chain straightens
  float damping = 0.86f;   // share of the velocity kept per frame at 60 frames a second
  float sag = 1.5f;        // m/s², the pull that makes a resting weapon droop

  bool IsRubberWeapon = false;

  void ShowShape(const WeaponShape& shape, std::shared_ptr<engine::Material> material);
  int segmentCount() const { return _count; }
  // World position of the free end (tests, the trail).
  engine::Vec3 tipPosition() const { return _points.empty() ? transform()->position() : _points.back(); }

  void Start() override;
  void OnEnable() override;
  void LateUpdate() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  void ResetChain();

  std::vector<engine::Ref<engine::GameObject>> _segments;  // created once, MAX_SEGMENTS of them
  std::vector<engine::Vec3> _points;                       // world, count + 1
  std::vector<engine::Vec3> _previous;
  int _count = 0;
  float _segmentLength = 0.1f;
};

}  // namespace game
