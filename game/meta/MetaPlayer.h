#pragma once
// The avatar of the office: walks where the on-screen joystick points (turning towards the
// stick while it walks), opens its money bag while it collects a money point, buys a place
// or receives the chest reward, and picks the walking or standing animation with or without
// the open bag. It does not walk through walls and furniture: a step that would overlap one
// slides along it.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/tasks/Task.h"

namespace engine {
class Animator;
class Collider;
class Transform;
namespace ui {
class Joystick;
}
}  // namespace engine

namespace game {

class MetaBuyPlaceFX;
class MetaMoneyPoint;

class MetaPlayer : public engine::Component {
  PLIMSETT_COMPONENT(MetaPlayer)

 public:
  static constexpr float BODY_RADIUS = 0.3f;    // metres, for walls and furniture
  static constexpr float BODY_HEIGHT = 0.9f;    // metres above the feet where the body is tested
  static constexpr float BUY_LEAD_IN = 0.2f;    // seconds, bag opening before the particles
  static constexpr float BUY_FLOW = 1.5f;       // seconds of particles flowing to the place
  static constexpr float REWARD_FLOW = 0.5f;    // seconds of particles flowing to the avatar

  // About 1.7 seconds: the bag opens and bucks stream to the place.
  engine::Task BuyPlace(engine::Transform* place);
  void PlayRewardAnimation();
  void CollectMoney(MetaMoneyPoint* point);

  bool IsRunning() const { return _isRun; }
  bool IsCollecting() const { return _isCollect; }
  float Speed() const { return _speed; }

  void VisitFields(engine::FieldVisitor& v) override;
  void Awake() override;
  void Update() override;
  void OnTriggerEnter(engine::Collider& other) override;

 private:
  engine::Task Collect(engine::Ref<MetaMoneyPoint> point);
  engine::Task BagAction(engine::Transform* target, float flowSeconds);
  void OpenBag();
  void CloseBag();
  void Trigger(const char* name);
  void Step(const engine::Vec3& delta);
  bool Blocked(const engine::Vec3& feet) const;

  float _speed = 5.0f;  // metres per second at full deflection; also the turn rate
  engine::Ref<MetaBuyPlaceFX> _buyPlaceFX;
  engine::Ref<engine::ui::Joystick> _joystick;
  engine::Ref<engine::Animator> _animationController;
  bool _isRun = false;
  bool _isCollect = false;
  int _joystickSearchFrame = 0;
};

}  // namespace game
