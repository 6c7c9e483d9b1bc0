#pragma once
// An active ragdoll: limb bodies joined with angular limits that follow an animated skeleton.
// Pins pull each limb towards its bone's position (and the root towards its rotation);
// muscles drive each joint towards the bone's rotation relative to its parent. With pins and
// muscles at 1 the rig follows the animation closely; with both at 0 it is a limp ragdoll.
// After animation the bones are mapped onto the limbs, so the character shows what the
// physics did; the animated pose is put back at the end of the frame for the next steps.
//
// The puppet's object holds the limbs as children. Deactivating it takes every body out of
// the world; activating it again places the limbs on their bones. Its own object should not
// be moved while active: limbs are simulated in world space.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/data/FieldVisitor.h"
#include "engine/events/Event.h"
#include "engine/ragdoll/Muscle.h"

namespace engine {

class PuppetMaster : public Component {
  PLIMSETT_COMPONENT(PuppetMaster)

 public:
  enum class Mode {
    Active,     // simulated, following its targets as hard as the weights say
    Kinematic,  // limbs are kinematic bodies placed on their targets (they push, feel nothing)
    Disabled,   // limbs are out of the world; the bones animate untouched
  };

  PuppetMaster();
  ~PuppetMaster() override;

  const std::vector<Muscle>& muscles() const { return _muscles; }
  // Replaces the muscle list; parents must come before their children.
  void SetMuscles(std::vector<Muscle> muscles);
  // Index of the muscle with that name (or whose target bone has it), -1 when none.
  int MuscleIndex(const std::string& name) const;
  int MuscleIndexOf(const Rigidbody* limb) const;
  void SetMusclePinWeight(int index, float weight);
  void SetMuscleWeight(int index, float weight);
  void SetMuscleMappingEnabled(int index, bool enabled);

  // Rig-wide multipliers of the muscles' own weights, [0, 1].
  float pinWeight() const { return _pinWeight; }
  void SetPinWeight(float weight);
  float muscleWeight() const { return _muscleWeight; }
  void SetMuscleWeight(float weight);
  // Exponent on the pin weight: above 1, pins fade quickly as the weight drops.
  float pinPower() const { return _pinPower; }
  void SetPinPower(float power);
  // N·m a muscle may apply at weight 1.
  float muscleStrength() const { return _muscleStrength; }
  void SetMuscleStrength(float newtonMetres);
  // [0, 1]: how far the bones are moved onto the limbs after animation.
  float mappingWeight() const { return _mappingWeight; }
  void SetMappingWeight(float weight);
  bool angularLimits() const { return _angularLimits; }
  void SetAngularLimits(bool enabled);
  // Whether limbs that are not directly joined collide with each other.
  bool internalCollisions() const { return _internalCollisions; }
  void SetInternalCollisions(bool enabled);
  Mode mode() const { return _mode; }
  void SetMode(Mode mode);

  // Places every limb on its bone, at rest (after a teleport of the character).
  void Teleport();
  // An unpinned rig that stays nearly still for half a second is let sleep as a whole (with
  // what it lies on or against): Bullet would keep a heap of jointed limbs twitching. Touching
  // it wakes it. At the rest speed a limb drifts under 8 cm in that time, and the energy
  // bound is an average: a rig still sliding or rolling stays above it.
  static constexpr float REST_SPEED = 0.15f;   // m/s: still below the energy of every limb moving at it
  static constexpr float REST_SECONDS = 0.5f;  // scaled time
  bool isResting() const;
  // A rig in Active mode with no limb pinned or driven is limp: its pin and muscle drives
  // leave the world (at weight 0 they only cost the solver's bookkeeping). Once it moves
  // slowly (its energy below every limb moving at EASED_JOINT_SPEED) its joints get fewer
  // solver passes than the world's: nothing fights them but gentle contacts, and a settling
  // heap of limbs holds together with far fewer. Faster again, driven again, or in another
  // mode, the joints get the world's count and the drives come back.
  static constexpr int LIMP_JOINT_ITERATIONS = 4;
  static constexpr float EASED_JOINT_SPEED = 1.0f;  // m/s
  bool isLimp() const { return _limp; }
  bool jointsEased() const { return _jointsEased; }

  void VisitFields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void FixedUpdate() override;

  // Called by the puppet system after animation and at the end of the frame.
  void MapTargets();
  // Raised after each mapping pass (after every LateUpdate), mapped or not: the bones have the
  // pose the frame is drawn with. Whatever rides on a bone and must face somewhere in the
  // drawn frame (a camera on the head) turns here; turned in LateUpdate it would be carried
  // off by the mapping.
  Event<> posed;
  void RestoreTargets();

 private:
  struct MuscleRuntime;
  void BuildRuntime();
  void RegisterDrives(bool add);
  void ApplyLimits();
  void ApplyCollisionGroup();
  void ApplyMode();
  void DriveActive();
  void DriveKinematic();
  void MapLimbsToBones();
  void SettleIfStill(bool pinned);
  void SetLimp(bool limp);
  void EaseJoints(bool eased);

  std::vector<Muscle> _muscles;
  float _pinWeight = 1.0f;
  float _muscleWeight = 1.0f;
  float _pinPower = 4.0f;
  float _muscleStrength = 500.0f;
  float _mappingWeight = 1.0f;
  bool _angularLimits = true;
  bool _internalCollisions = false;
  Mode _mode = Mode::Active;
  std::vector<std::unique_ptr<MuscleRuntime>> _runtime;
  uint32_t _collisionGroup = 0;
  float _stillSeconds = 0;
  bool _registered = false;
  bool _limp = false;
  bool _jointsEased = false;
};

}  // namespace engine

PLIMSETT_ENUM_NAMES(engine::PuppetMaster::Mode, {engine::PuppetMaster::Mode::Active, "Active"},
                    {engine::PuppetMaster::Mode::Kinematic, "Kinematic"},
                    {engine::PuppetMaster::Mode::Disabled, "Disabled"})
