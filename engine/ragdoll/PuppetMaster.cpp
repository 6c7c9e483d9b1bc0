#include "engine/ragdoll/PuppetMaster.h"

#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <cmath>

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/RefField.h"
#include "engine/log/Log.h"
#include "engine/physics/BulletMath.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/ConstraintSource.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ragdoll/MuscleConstraint.h"
#include "engine/ragdoll/PinConstraint.h"
#include "engine/ragdoll/PuppetSystem.h"
#include "engine/time/Time.h"

namespace engine {

PLIMSETT_REGISTER_COMPONENT(PuppetMaster)

namespace {

// Groups that keep a rig's limbs from colliding with each other, one per puppet.
uint32_t g_nextCollisionGroup = 0x40000000u;

Rigidbody* LimbOf(const std::vector<Muscle>& muscles, size_t i) {
  return i < muscles.size() ? muscles[i].rigidbody.get() : nullptr;
}

// Pulls a limb to its bone (and a root limb to its bone's rotation).
class PinDrive final : public ConstraintSource {
 public:
  PinDrive(const std::vector<Muscle>& muscles, size_t index) : _muscles(muscles), _index(index) {}
  Rigidbody* constraintBodyA() const override { return LimbOf(_muscles, _index); }
  Rigidbody* constraintBodyB() const override { return nullptr; }
  bool constraintWanted() const override { return !suspended; }
  bool disablesCollisionBetweenBodies() const override { return false; }
  std::unique_ptr<btTypedConstraint> BuildConstraint(btRigidBody& a, btRigidBody*, const btTransform& objectToBodyA,
                                                     const btTransform&) override {
    return std::make_unique<PinConstraint>(a, objectToBodyA.inverse(), target);
  }
  PinTarget target;
  // Out of the world while the rig is limp: a drive at weight 0 adds nothing but solver
  // bookkeeping.
  bool suspended = false;

 private:
  const std::vector<Muscle>& _muscles;
  size_t _index;
};

// Turns a limb towards its bone's rotation relative to the parent limb.
class MuscleDrive final : public ConstraintSource {
 public:
  MuscleDrive(const std::vector<Muscle>& muscles, size_t index) : _muscles(muscles), _index(index) {}
  Rigidbody* constraintBodyA() const override { return LimbOf(_muscles, _index); }
  Rigidbody* constraintBodyB() const override {
    const CharacterJoint* j = _index < _muscles.size() ? _muscles[_index].joint.get() : nullptr;
    return j ? j->connectedBody() : nullptr;
  }
  bool constraintWanted() const override { return !suspended && constraintBodyB() != nullptr; }
  bool disablesCollisionBetweenBodies() const override { return false; }
  std::unique_ptr<btTypedConstraint> BuildConstraint(btRigidBody& a, btRigidBody* b, const btTransform& objectToBodyA,
                                                     const btTransform& objectToBodyB) override {
    if (!b) return nullptr;
    return std::make_unique<MuscleConstraint>(a, *b, objectToBodyA.inverse(), objectToBodyB.inverse(), target);
  }
  MuscleTarget target;
  bool suspended = false;  // as PinDrive's

 private:
  const std::vector<Muscle>& _muscles;
  size_t _index;
};

}  // namespace

struct PuppetMaster::MuscleRuntime {
  MuscleRuntime(const std::vector<Muscle>& muscles, size_t index) : pin(muscles, index), drive(muscles, index) {}
  PinDrive pin;
  MuscleDrive drive;
  // The bone's animated local pose, kept while it is mapped onto the limb.
  Vec3 animatedLocalPosition{0, 0, 0};
  Quat animatedLocalRotation{1, 0, 0, 0};
  bool stored = false;
  Vec3 previousTargetPosition{0, 0, 0};
  Quat previousTargetRotation{1, 0, 0, 0};
  bool hasPrevious = false;
  // Muscle index of the limb the joint hangs from, kept while the joint's body stays the same.
  const Rigidbody* parentBody = nullptr;
  int parent = -1;
  // Muscle whose bone is this bone's parent (mapped earlier in the same pass), or -1.
  const Transform* parentBone = nullptr;
  int parentBoneMuscle = -1;
  // World pose the bone was given by the current mapping pass.
  Vec3 mappedPosition{0, 0, 0};
  Quat mappedRotation{1, 0, 0, 0};
  bool mapped = false;
  // What the last full mapping of the bone read and wrote: while the limb (and the pose the
  // bone hangs from) stay the same, the bone gets the same local pose without the maths.
  bool mapKnown = false;
  bool mapReused = false;  // this pass gave the bone its last pose again
  uint64_t mapLimbStamp = 0;
  uint64_t mapUpStamp = 0;
  Vec3 mapUpScale{1, 1, 1};
  Vec3 mapLocalPosition{0, 0, 0};
  Quat mapLocalRotation{1, 0, 0, 0};
};

PuppetMaster::PuppetMaster() = default;
PuppetMaster::~PuppetMaster() = default;

void PuppetMaster::SetMuscles(std::vector<Muscle> muscles) {
  RestoreTargets();
  _muscles = std::move(muscles);
  BuildRuntime();
  if (isActiveAndEnabled()) {
    ApplyLimits();
    ApplyCollisionGroup();
  }
}

int PuppetMaster::MuscleIndex(const std::string& name) const {
  for (size_t i = 0; i < _muscles.size(); ++i) {
    if (_muscles[i].name == name) return static_cast<int>(i);
    if (const Transform* t = _muscles[i].target.get(); t && t->gameObject()->name() == name) return static_cast<int>(i);
  }
  return -1;
}

int PuppetMaster::MuscleIndexOf(const Rigidbody* limb) const {
  if (!limb) return -1;
  for (size_t i = 0; i < _muscles.size(); ++i)
    if (_muscles[i].rigidbody.get() == limb) return static_cast<int>(i);
  return -1;
}

void PuppetMaster::SetMusclePinWeight(int index, float weight) {
  if (index >= 0 && static_cast<size_t>(index) < _muscles.size()) _muscles[static_cast<size_t>(index)].pinWeight = Clamp01(weight);
}

void PuppetMaster::SetMuscleWeight(int index, float weight) {
  if (index >= 0 && static_cast<size_t>(index) < _muscles.size())
    _muscles[static_cast<size_t>(index)].muscleWeight = Clamp01(weight);
}

void PuppetMaster::SetMuscleMappingEnabled(int index, bool enabled) {
  if (index >= 0 && static_cast<size_t>(index) < _muscles.size()) _muscles[static_cast<size_t>(index)].mappingEnabled = enabled;
}

void PuppetMaster::SetPinWeight(float weight) { _pinWeight = Clamp01(weight); }
void PuppetMaster::SetMuscleWeight(float weight) { _muscleWeight = Clamp01(weight); }
void PuppetMaster::SetPinPower(float power) { _pinPower = std::max(power, 0.01f); }
void PuppetMaster::SetMuscleStrength(float nm) { _muscleStrength = std::max(nm, 0.0f); }
void PuppetMaster::SetMappingWeight(float weight) { _mappingWeight = Clamp01(weight); }

void PuppetMaster::SetAngularLimits(bool enabled) {
  _angularLimits = enabled;
  if (isActiveAndEnabled()) ApplyLimits();
}

void PuppetMaster::SetInternalCollisions(bool enabled) {
  _internalCollisions = enabled;
  if (isActiveAndEnabled()) ApplyCollisionGroup();
}

void PuppetMaster::SetMode(Mode mode) {
  if (mode == _mode) return;
  _mode = mode;
  if (isActiveAndEnabled()) ApplyMode();
}

void PuppetMaster::BuildRuntime() {
  if (_registered) RegisterDrives(false);
  _runtime.clear();
  for (size_t i = 0; i < _muscles.size(); ++i) {
    _runtime.push_back(std::make_unique<MuscleRuntime>(_muscles, i));
    _runtime.back()->pin.suspended = _runtime.back()->drive.suspended = _limp;
  }
  if (isActiveAndEnabled()) RegisterDrives(true);
}

void PuppetMaster::RegisterDrives(bool add) {
  PhysicsWorld* world = PhysicsWorld::Instance();
  if (!world) return;
  for (auto& r : _runtime) {
    if (add) {
      world->AddConstraintSource(r->pin);
      world->AddConstraintSource(r->drive);
    } else {
      world->RemoveConstraintSource(r->pin);
      world->RemoveConstraintSource(r->drive);
    }
  }
  _registered = add;
}

void PuppetMaster::ApplyLimits() {
  for (Muscle& m : _muscles)
    if (CharacterJoint* j = m.joint.get()) j->SetLimitsEnabled(_angularLimits);
}

void PuppetMaster::ApplyCollisionGroup() {
  if (_collisionGroup == 0) _collisionGroup = ++g_nextCollisionGroup;
  for (Muscle& m : _muscles)
    if (Rigidbody* rb = m.rigidbody.get()) rb->SetCollisionGroup(_internalCollisions ? 0 : _collisionGroup);
}

void PuppetMaster::Teleport() {
  for (size_t i = 0; i < _muscles.size(); ++i) {
    Muscle& m = _muscles[i];
    Transform* target = m.target.get();
    Rigidbody* rb = m.rigidbody.get();
    if (!target || !rb) continue;
    rb->transform()->SetPositionAndRotation(target->position(), target->rotation());
    rb->SetVelocity(Vec3(0));
    rb->SetAngularVelocity(Vec3(0));
    if (i < _runtime.size()) _runtime[i]->hasPrevious = false;
  }
}

void PuppetMaster::ApplyMode() {
  if (_mode == Mode::Disabled) RestoreTargets();
  for (Muscle& m : _muscles) {
    Rigidbody* rb = m.rigidbody.get();
    if (!rb) continue;
    GameObject* limb = rb->gameObject();
    if (limb == gameObject()) {
      Log::Error("PuppetMaster on '{}': limb '{}' must be a child object of the puppet, not the puppet itself",
                 gameObject()->path(), m.name);
      continue;
    }
    if (_mode == Mode::Disabled) {
      limb->SetActive(false);
      continue;
    }
    rb->SetIsKinematic(_mode == Mode::Kinematic);
    if (!limb->activeSelf()) {
      if (Transform* target = m.target.get()) limb->transform()->SetPositionAndRotation(target->position(), target->rotation());
      limb->SetActive(true);
    }
  }
  for (auto& r : _runtime) r->hasPrevious = false;
}

void PuppetMaster::OnEnable() {
  BuildRuntime();
  ApplyLimits();
  ApplyCollisionGroup();
  if (auto* system = PuppetSystem::Instance()) system->Add(*this);
  // Back from inactive: the limbs start on their bones, at rest.
  if (_mode != Mode::Disabled) Teleport();
  ApplyMode();
}

void PuppetMaster::OnDisable() {
  RegisterDrives(false);
  if (auto* system = PuppetSystem::Instance()) system->Remove(*this);
  RestoreTargets();
}

void PuppetMaster::FixedUpdate() {
  if (_runtime.size() != _muscles.size()) BuildRuntime();
  if (_mode != Mode::Active) SetLimp(false);
  if (_mode == Mode::Active) {
    DriveActive();
  } else if (_mode == Mode::Kinematic) {
    DriveKinematic();
  }
}

void PuppetMaster::DriveActive() {
  if (_pinWeight <= 0 && _muscleWeight <= 0) {
    // A limp rig: nothing drives any limb, and no bone is read.
    for (size_t i = 0; i < _muscles.size(); ++i) {
      MuscleRuntime& r = *_runtime[i];
      r.pin.target.linearWeight = r.pin.target.angularWeight = 0;
      r.drive.target.weight = 0;
      // As below: a limb that has a bone and a body forgets its bone's last pose.
      if (r.hasPrevious && _muscles[i].target.get() && _muscles[i].rigidbody.get()) r.hasPrevious = false;
    }
    SetLimp(true);
    SettleIfStill(false);
    return;
  }
  bool pinned = false, driven = false;
  for (size_t i = 0; i < _muscles.size(); ++i) {
    Muscle& m = _muscles[i];
    MuscleRuntime& r = *_runtime[i];
    Transform* target = m.target.get();
    Rigidbody* rb = m.rigidbody.get();
    r.pin.target.linearWeight = r.pin.target.angularWeight = 0;
    r.drive.target.weight = 0;
    if (!target || !rb) continue;
    const float pinBase = Clamp01(_pinWeight * Clamp01(m.pinWeight));
    const float pin = pinBase <= 0 || pinBase >= 1 || _pinPower == 1.0f ? pinBase : std::pow(pinBase, _pinPower);
    pinned = pinned || pin > 0;
    const float muscle = Clamp01(_muscleWeight * Clamp01(m.muscleWeight));
    driven = driven || pin > 0 || muscle > 0;
    if (pin <= 0 && muscle <= 0) {
      // Nothing drives the limb (a knocked-out rig): its bone is not read, and once it drives
      // again the limb counts as moved.
      r.hasPrevious = false;
      continue;
    }
    const Vec3 position = target->position();
    const Quat rotation = target->rotation();
    // Moved by more than 0.1 mm or turned by more than about 0.05°.
    const Vec3 d = position - r.previousTargetPosition;
    const bool moved = !r.hasPrevious || glm::dot(d, d) > 1e-8f ||
                       std::abs(glm::dot(rotation, r.previousTargetRotation)) < 1.0f - 1e-7f;
    r.previousTargetPosition = position;
    r.previousTargetRotation = rotation;
    r.hasPrevious = true;

    const CharacterJoint* joint = m.joint.get();
    const Rigidbody* parentBody = joint ? joint->connectedBody() : nullptr;
    if (parentBody != r.parentBody) {
      r.parentBody = parentBody;
      r.parent = MuscleIndexOf(parentBody);
    }
    const int parent = r.parent;
    r.pin.target.objectPose = ToBt(position, rotation);
    r.pin.target.linearWeight = pin;
    // A limb without a parent limb is the rig's root: its pin holds the rotation too.
    r.pin.target.angularWeight = parent < 0 ? pin : 0;
    r.pin.target.angularStrength = _muscleStrength;
    if (parent >= 0) {
      if (const Transform* parentTarget = _muscles[static_cast<size_t>(parent)].target.get()) {
        r.drive.target.relativeRotation = ToBt(glm::inverse(parentTarget->rotation()) * rotation);
        r.drive.target.weight = muscle;
        r.drive.target.strength = _muscleStrength;
      }
    }
    if ((pin > 0 || muscle > 0) && moved) rb->WakeUp();
  }
  SetLimp(!driven);
  SettleIfStill(pinned);
}

void PuppetMaster::EaseJoints(bool eased) {
  if (eased == _jointsEased) return;
  _jointsEased = eased;
  for (Muscle& m : _muscles)
    if (CharacterJoint* j = m.joint.get()) j->SetSolverIterations(eased ? LIMP_JOINT_ITERATIONS : 0);
}

void PuppetMaster::SetLimp(bool limp) {
  if (limp == _limp) return;
  _limp = limp;
  if (!limp) EaseJoints(false);
  for (auto& r : _runtime) r->pin.suspended = r->drive.suspended = limp;
  if (PhysicsWorld* world = PhysicsWorld::Instance()) world->ConstraintSourceChanged();
}

bool PuppetMaster::isResting() const {
  bool any = false;
  for (const Muscle& m : _muscles) {
    const Rigidbody* rb = m.rigidbody.get();
    if (!rb || !rb->isInWorld()) continue;
    if (!rb->IsSleeping()) return false;
    any = true;
  }
  return any;
}

void PuppetMaster::SettleIfStill(bool pinned) {
  if (pinned) {
    _stillSeconds = 0;
    return;
  }
  float massSum = 0, energy = 0;
  bool awake = false, limbMoving = false;
  for (const Muscle& m : _muscles) {
    const Rigidbody* rb = m.rigidbody.get();
    if (!rb || !rb->isInWorld() || rb->IsSleeping()) continue;
    awake = true;
    // Kinetic energy, spin included as the limb's own inertia weighs it: a thin arm turning
    // about its length (which a jammed joint can keep doing) moves almost nothing.
    energy += rb->kineticEnergy();
    massSum += rb->mass();
    // A light limb still sliding off the body hardly counts in the rig's energy, but frozen
    // mid-slide it would stop visibly.
    const Vec3 v = rb->velocity();
    limbMoving = limbMoving || glm::dot(v, v) > REST_SPEED * REST_SPEED;
  }
  // A rig flying or tumbling hard keeps the world's passes on its joints: with fewer, a hit
  // would pull its limbs visibly apart for a step.
  if (_limp && awake) EaseJoints(energy <= 0.5f * EASED_JOINT_SPEED * EASED_JOINT_SPEED * massSum);
  if (!awake || limbMoving || energy > 0.5f * REST_SPEED * REST_SPEED * massSum) {
    _stillSeconds = 0;
    return;
  }
  _stillSeconds += Time::deltaTime();
  if (_stillSeconds < REST_SECONDS) return;
  // Asked again each step while the rig stays still: the limbs sleep with their island, so a
  // rig lying on another one sleeps when both are still (forcing only this rig's limbs asleep
  // would be undone by the other's, and the heap would never sleep).
  for (Muscle& m : _muscles)
    if (Rigidbody* rb = m.rigidbody.get(); rb && rb->isInWorld()) rb->AllowSleep();
}

void PuppetMaster::DriveKinematic() {
  for (Muscle& m : _muscles) {
    Transform* target = m.target.get();
    Rigidbody* rb = m.rigidbody.get();
    if (!target || !rb) continue;
    rb->MovePosition(target->position());
    rb->MoveRotation(target->rotation());
  }
  for (auto& r : _runtime) {
    r->pin.target.linearWeight = r->pin.target.angularWeight = 0;
    r->drive.target.weight = 0;
  }
}

void PuppetMaster::MapTargets() {
  MapLimbsToBones();
  posed.Raise();
}

void PuppetMaster::MapLimbsToBones() {
  if (_mode != Mode::Active || _mappingWeight <= 0 || _runtime.size() != _muscles.size()) return;
  const float w = _mappingWeight;
  for (auto& r : _runtime) r->mapped = r->mapReused = false;
  // One change pass over the skeleton; a world pose read below a written bone still sees it.
  PoseBatch batch;
  // Parents first: a child bone is placed after its parent. Local poses are set directly (one
  // change per bone), from the pose this pass gave the parent when it is a muscle's bone.
  for (size_t i = 0; i < _muscles.size(); ++i) {
    const Muscle& m = _muscles[i];
    MuscleRuntime& r = *_runtime[i];
    Transform* target = m.target.get();
    // The animated pose, given back at the end of the frame. A bone's local pose changes only
    // when that bone is written, so reading it here, before this pass writes it, reads what
    // the animation left.
    if (target && !r.stored) {
      r.animatedLocalPosition = target->localPosition();
      r.animatedLocalRotation = target->localRotation();
      r.stored = true;
    }
    const Rigidbody* rb = m.rigidbody.get();
    if (!target || !rb || !rb->isInWorld()) continue;
    const Transform* limb = rb->transform();
    const Transform* up = target->parent();
    if (up != r.parentBone) {
      r.parentBone = up;
      r.parentBoneMuscle = -1;
      for (size_t j = 0; j < i; ++j)
        if (up && _muscles[j].target.get() == up) r.parentBoneMuscle = static_cast<int>(j);
    }
    const MuscleRuntime* parentRun = r.parentBoneMuscle >= 0 ? _runtime[static_cast<size_t>(r.parentBoneMuscle)].get() : nullptr;
    const bool fromParent = parentRun && parentRun->mapped;
    // Only full mapping of a limb's pose is remembered: the other cases read the bone itself.
    const bool cacheable = w >= 1.0f && m.mappingEnabled;
    const Vec3 upScale = up ? up->lossyScale() : Vec3(1.0f);
    if (cacheable && r.mapKnown && limb->changeStamp() == r.mapLimbStamp && upScale == r.mapUpScale &&
        (fromParent ? parentRun->mapReused : (!up || up->changeStamp() == r.mapUpStamp))) {
      r.mapped = r.mapReused = true;
      target->SetLocalPositionAndRotation(r.mapLocalPosition, r.mapLocalRotation);
      continue;
    }
    r.mapKnown = false;
    const Quat rotation = w >= 1.0f ? limb->rotation() : glm::slerp(target->rotation(), limb->rotation(), w);
    Vec3 position;
    if (m.mappingEnabled) {
      position = w >= 1.0f ? limb->position() : glm::mix(target->position(), limb->position(), w);
    } else if (parentRun && parentRun->mapped) {
      // The bone keeps its offset from its (moved) parent.
      position = parentRun->mappedPosition + parentRun->mappedRotation * (target->localPosition() * up->lossyScale());
    } else {
      position = target->position();
    }
    r.mappedPosition = position;
    r.mappedRotation = rotation;
    r.mapped = true;
    Vec3 localPosition = position;
    Quat localRotation = rotation;
    if (up) {
      const Vec3 upPosition = fromParent ? parentRun->mappedPosition : up->position();
      const Quat upRotation = fromParent ? parentRun->mappedRotation : up->rotation();
      const Vec3& s = upScale;
      const Vec3 safe(std::abs(s.x) > 1e-9f ? s.x : 1.0f, std::abs(s.y) > 1e-9f ? s.y : 1.0f,
                      std::abs(s.z) > 1e-9f ? s.z : 1.0f);
      const Quat inverse = glm::inverse(upRotation);
      localPosition = (inverse * (position - upPosition)) / safe;
      localRotation = inverse * rotation;
    }
    target->SetLocalPositionAndRotation(localPosition, localRotation);
    if (cacheable) {
      r.mapKnown = true;
      r.mapLimbStamp = limb->changeStamp();
      // Only compared while the parent bone is not mapped in the same pass. Reading the stamp
      // of a bone this pass just wrote would apply the batch's pending changes early (a walk
      // of the bone's whole subtree per limb): left unread, the batch marks the rig once.
      r.mapUpStamp = up && !fromParent ? up->changeStamp() : 0;
      r.mapUpScale = upScale;
      r.mapLocalPosition = localPosition;
      r.mapLocalRotation = localRotation;
    }
  }
}

void PuppetMaster::RestoreTargets() {
  PoseBatch batch;
  for (size_t i = 0; i < _runtime.size() && i < _muscles.size(); ++i) {
    MuscleRuntime& r = *_runtime[i];
    if (!r.stored) continue;
    r.stored = false;
    if (Transform* target = _muscles[i].target.get())
      target->SetLocalPositionAndRotation(r.animatedLocalPosition, r.animatedLocalRotation);
  }
}

void PuppetMaster::VisitFields(FieldVisitor& v) {
  // The list itself is visited (not a copy): references in it are bound after loading.
  const std::vector<Muscle> before = _muscles;
  v("muscles", _muscles);
  float pin = _pinWeight, muscle = _muscleWeight, power = _pinPower, strength = _muscleStrength,
        mapping = _mappingWeight;
  bool limits = _angularLimits, internal = _internalCollisions;
  Mode mode = _mode;
  v("pinWeight", pin);
  v("muscleWeight", muscle);
  v("pinPower", power);
  v("muscleStrength", strength);
  v("mappingWeight", mapping);
  v("angularLimits", limits);
  v("internalCollisions", internal);
  v("mode", mode);
  SetPinWeight(pin);
  SetMuscleWeight(muscle);
  SetPinPower(power);
  SetMuscleStrength(strength);
  SetMappingWeight(mapping);
  if (limits != _angularLimits) SetAngularLimits(limits);
  if (internal != _internalCollisions) SetInternalCollisions(internal);
  if (mode != _mode) SetMode(mode);
  if (!(before == _muscles)) {
    for (Muscle& m : _muscles) {
      m.pinWeight = Clamp01(m.pinWeight);
      m.muscleWeight = Clamp01(m.muscleWeight);
    }
    if (_runtime.size() != _muscles.size()) BuildRuntime();
  }
}

}  // namespace engine
