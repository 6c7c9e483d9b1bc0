#pragma once
// The knocked-out player: a ragdoll double of the character, hidden during play, shown and
// thrown backwards when the player is hit; it stumbles, goes limp and comes to rest.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/core/Countdown.h"

namespace engine {
class PuppetMaster;
class Animator;
class Rigidbody;
}  // namespace engine

namespace game {

class DeadBody;

class FakeBody : public engine::Component {
  PLIMSETT_COMPONENT(FakeBody)

 public:
  engine::Ref<engine::PuppetMaster> _ragdoll;
  engine::Ref<engine::Animator> _animationController;

  void FlyDeadBody();
  void SetPinWeightZero();
  void StopMove();  // freezes every body of the rig where it lies

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  engine::Ref<DeadBody> _deadBody;
  bool _subscribed = false;
};

class DeadBody : public engine::Component {
  PLIMSETT_COMPONENT(DeadBody)

 public:
  static constexpr float FALL_TRIGGER_SECONDS = 0.5f;
  static constexpr float LIMP_SECONDS = 0.5f;
  static constexpr float REST_SECONDS = 1.0f;

  engine::Ref<FakeBody> _fakeBody;
  engine::Ref<engine::GameObject> _skinMesh;

  void FlyDeadBody();
  bool isResting() const { return _stage == 3; }
  bool isFlying() const { return _stage >= 0; }

  void Awake() override;
  void Update() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  engine::Ref<engine::Rigidbody> _body;
  Countdown _fall;  // scaled
  int _stage = -1;  // 0 flying, 1 stumbling, 2 limp, 3 at rest
};

}  // namespace game
