#pragma once
// The boss's animated body: the switch into a ragdoll when the boss is beaten, thrown by the
// killing blow or, at the scanner, collapsing slowly where it stands.

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "game/core/Countdown.h"

namespace engine {
class PuppetMaster;
class Rigidbody;
}  // namespace engine

namespace game {

class BossBody : public engine::Component {
  PLIMSETT_COMPONENT(BossBody)

 public:
  static constexpr float DEAD_RIG_SECONDS = 0.5f;  // scaled time until the hips let go too
  static constexpr float COLLAPSE_SECONDS = 1.5f;  // the slow collapse's fade of the muscles

  // The killing blow: `hitPoint` is the blow's direction (swing or slap), `deltaMagnitude`
  // its strength. Without impulse the boss just drops.
  void KillBoss(const engine::Vec3& hitPoint, float deltaMagnitude, bool withoutImpulse);
  // The slow collapse: the limbs lose their strength over COLLAPSE_SECONDS.
  void KillBoss();

  bool isKilled() const { return _killed; }
  // The impulse of the last killing blow, in the body's own frame (zero without one).
  const engine::Vec3& lastImpulse() const { return _lastImpulse; }

  void Awake() override;
  void Update() override;
  void FixedUpdate() override;

 private:
  engine::PuppetMaster* BecomeRagdoll();

  engine::Ref<engine::GameObject> _ragdoll;
  engine::Ref<engine::PuppetMaster> _puppet;
  engine::Ref<engine::Rigidbody> _body;
  Countdown _deadRigTimer;  // scaled
  engine::Vec3 _launch{0, 0, 0};  // m/s for the limbs, applied at the next physics step
  bool _launchPending = false;
  bool _killed = false;
  engine::Vec3 _lastImpulse{0, 0, 0};
};

}  // namespace game
