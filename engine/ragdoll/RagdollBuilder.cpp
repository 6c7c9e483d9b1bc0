#include "engine/ragdoll/RagdollBuilder.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include <glm/gtx/quaternion.hpp>

#include "engine/core/GameObject.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/ragdoll/HumanoidSkeleton.h"
#include "engine/ragdoll/PuppetMaster.h"
#include "engine/ragdoll/Ragdoll.h"

namespace engine {

namespace {

enum class LimbShape { Box, Sphere, Capsule };

// One limb of the humanoid rig. Axes are in the character's space (X right, Y up, Z forward);
// twist limits are about `axis`, swing 1 about `swingAxis`, swing 2 about their normal.
struct LimbDef {
  HumanoidBoneIndex bone;
  HumanoidBoneIndex end;  // the bone where the limb's shape ends
  LimbShape shape;
  float massShare;        // of the rig's total mass
  float extension;        // metres the shape reaches past `end` (hands, feet)
  Vec3 axis, swingAxis;
  float lowTwist, highTwist, swing1, swing2;  // degrees
};

const Vec3 X{1, 0, 0}, Y{0, 1, 0}, Z{0, 0, 1};

// Parents first. Bending forward is a negative turn about X for limbs hanging down and a
// positive one for the spine; raising an arm sideways turns it about Z.
const LimbDef HUMANOID_LIMBS[] = {
    {BONE_HIPS, BONE_SPINE, LimbShape::Box, 0.15f, 0, X, Y, 0, 0, 0, 0},
    {BONE_SPINE, BONE_CHEST, LimbShape::Box, 0.12f, 0, X, Y, -20, 35, 25, 20},
    {BONE_CHEST, BONE_HEAD, LimbShape::Box, 0.18f, 0, X, Y, -15, 25, 20, 15},
    {BONE_HEAD, BONE_HEAD, LimbShape::Sphere, 0.10f, 0, X, Y, -40, 45, 60, 30},
    {BONE_UPPER_ARM_L, BONE_LOWER_ARM_L, LimbShape::Capsule, 0.03f, 0, Z, Y, -120, 10, 70, 80},
    {BONE_LOWER_ARM_L, BONE_HAND_L, LimbShape::Capsule, 0.025f, 0.10f, X, Y, -140, 5, 40, 5},
    {BONE_UPPER_ARM_R, BONE_LOWER_ARM_R, LimbShape::Capsule, 0.03f, 0, Z, Y, -10, 120, 70, 80},
    {BONE_LOWER_ARM_R, BONE_HAND_R, LimbShape::Capsule, 0.025f, 0.10f, X, Y, -140, 5, 40, 5},
    {BONE_UPPER_LEG_L, BONE_LOWER_LEG_L, LimbShape::Capsule, 0.11f, 0, X, Y, -110, 25, 30, 40},
    {BONE_LOWER_LEG_L, BONE_FOOT_L, LimbShape::Capsule, 0.06f, 0.08f, X, Y, -5, 140, 10, 5},
    {BONE_UPPER_LEG_R, BONE_LOWER_LEG_R, LimbShape::Capsule, 0.11f, 0, X, Y, -110, 25, 30, 40},
    {BONE_LOWER_LEG_R, BONE_FOOT_R, LimbShape::Capsule, 0.06f, 0.08f, X, Y, -5, 140, 10, 5},
};

int DominantAxis(const Vec3& v) {
  const Vec3 a = glm::abs(v);
  return a.x >= a.y && a.x >= a.z ? 0 : (a.y >= a.z ? 1 : 2);
}

// Puppet object, inactive until every limb and muscle is in place.
GameObject* MakePuppetObject(const std::string& name, Transform* parent) {
  GameObject* puppet = parent ? GameObject::Create(name, parent) : GameObject::Create(name);
  puppet->SetActive(false);
  return puppet;
}

GameObject* MakeLimb(GameObject* puppet, const Transform& bone, int layer) {
  GameObject* limb = GameObject::Create(bone.gameObject()->name(), puppet->transform());
  limb->transform()->SetPositionAndRotation(bone.position(), bone.rotation());
  limb->SetLayer(layer);
  return limb;
}

}  // namespace

PuppetMaster* RagdollBuilder::BuildHumanoid(Transform& skeletonRoot, const RagdollSettings& settings,
                                            Transform* puppetParent) {
  const HumanoidSkeleton skeleton = HumanoidSkeleton::Find(skeletonRoot);
  if (!skeleton.complete()) {
    std::string missing;
    for (size_t i = 0; i < HUMANOID_BONE_COUNT; ++i)
      if (!skeleton.bones[i]) missing += (missing.empty() ? "" : ", ") + std::string(HUMANOID_BONES[i].name);
    Log::Error("RagdollBuilder: skeleton '{}' lacks the bones {}; no ragdoll built", skeletonRoot.gameObject()->path(),
               missing);
    return nullptr;
  }
  if (!(settings.totalMass > 0)) {
    Log::Error("RagdollBuilder: total mass must be positive, got {} for '{}'", settings.totalMass,
               skeletonRoot.gameObject()->path());
    return nullptr;
  }
  const Quat character = skeletonRoot.rotation();
  GameObject* puppet = MakePuppetObject(skeletonRoot.gameObject()->name() + " Puppet", puppetParent);
  std::vector<Muscle> muscles;
  std::array<Rigidbody*, HUMANOID_BONE_COUNT> limbs{};

  for (const LimbDef& def : HUMANOID_LIMBS) {
    const Transform& bone = *skeleton.bones[def.bone];
    GameObject* limb = MakeLimb(puppet, bone, settings.layer);
    const Quat toLocal = glm::inverse(bone.rotation());
    // The shape runs from the bone to the end bone (plus an extension), in limb space.
    Vec3 span = toLocal * (skeleton.bones[def.end]->position() - bone.position());
    if (def.extension > 0 && glm::length(span) > 1e-5f) span += glm::normalize(span) * def.extension;
    const float radius = HUMANOID_BONES[def.bone].radius;
    switch (def.shape) {
      case LimbShape::Box: {
        auto* box = limb->AddComponent<BoxCollider>();
        const float length = glm::length(span);
        const bool isHips = def.bone == BONE_HIPS;
        // The pelvis reaches a little below its bone, towards the hip joints.
        box->SetCenter(isHips ? span * 0.2f : span * 0.5f);
        box->SetSize({2 * radius, isHips ? length + 0.05f : length, 1.2f * radius});
        break;
      }
      case LimbShape::Sphere: {
        auto* sphere = limb->AddComponent<SphereCollider>();
        const float r = radius * 0.92f;
        sphere->SetRadius(r);
        sphere->SetCenter(toLocal * (character * Vec3(0, r, 0)));
        break;
      }
      case LimbShape::Capsule: {
        auto* capsule = limb->AddComponent<CapsuleCollider>();
        capsule->SetDirection(DominantAxis(span));
        capsule->SetRadius(radius);
        capsule->SetHeight(std::max(glm::length(span), 2 * radius));
        capsule->SetCenter(span * 0.5f);
        break;
      }
    }
    auto* rb = limb->AddComponent<Rigidbody>();
    rb->SetMass(settings.totalMass * def.massShare);
    rb->SetAngularDrag(0.5f);
    if (settings.continuousCollision) rb->SetCollisionDetectionMode(CollisionDetectionMode::ContinuousSpeculative);
    limbs[def.bone] = rb;

    Muscle m;
    m.name = HUMANOID_BONES[def.bone].name;
    m.target = Ref<Transform>(skeleton.bones[def.bone]);
    m.rigidbody = Ref<Rigidbody>(rb);
    const int parentBone = HUMANOID_BONES[def.bone].parent;
    if (parentBone >= 0) {
      auto* joint = limb->AddComponent<CharacterJoint>();
      joint->SetConnectedBody(limbs[static_cast<size_t>(parentBone)]);
      joint->SetAxis(toLocal * (character * def.axis));
      joint->SetSwingAxis(toLocal * (character * def.swingAxis));
      joint->SetTwistLimits(def.lowTwist, def.highTwist);
      joint->SetSwingLimits(def.swing1, def.swing2);
      m.joint = Ref<CharacterJoint>(joint);
    }
    muscles.push_back(m);
  }

  auto* master = puppet->AddComponent<PuppetMaster>();
  master->SetMuscles(std::move(muscles));
  master->SetMuscleStrength(settings.muscleStrength);
  master->SetInternalCollisions(settings.internalCollisions);
  puppet->AddComponent<Ragdoll>();
  puppet->SetActive(true);
  return master;
}

PuppetMaster* RagdollBuilder::BuildChain(Transform& anchor, const ChainSettings& settings, Transform* puppetParent,
                                         const std::string& name) {
  if (settings.linkCount < 2 || settings.linkCount > 32 || !(settings.linkLength > 0) || !(settings.radius > 0) ||
      !(settings.totalMass > 0)) {
    Log::Error("RagdollBuilder: chain '{}' needs 2-32 links and positive length, radius and mass "
               "(got {} links, {} m, {} m, {} kg)",
               name, settings.linkCount, settings.linkLength, settings.radius, settings.totalMass);
    return nullptr;
  }
  // Target bones under the anchor: link 0 at the anchor, each next one a link further.
  const Vec3 dir = glm::length(settings.direction) > 1e-6f ? glm::normalize(settings.direction) : Vec3(0, 1, 0);
  const Quat align = glm::rotation(Vec3(0, 1, 0), dir);
  std::vector<Transform*> bones;
  Transform* up = &anchor;
  for (int i = 0; i < settings.linkCount; ++i) {
    GameObject* bone = GameObject::Create(name + "Link" + std::to_string(i), up);
    if (i == 0) {
      bone->transform()->SetLocalRotation(align);
    } else {
      bone->transform()->SetLocalPosition({0, settings.linkLength, 0});
    }
    bones.push_back(bone->transform());
    up = bone->transform();
  }

  GameObject* puppet = MakePuppetObject(name + " Puppet", puppetParent);
  std::vector<Muscle> muscles;
  Rigidbody* previous = nullptr;
  const float swing1 = std::min(settings.swingLimit, CharacterJoint::MAX_SWING1);
  for (int i = 0; i < settings.linkCount; ++i) {
    GameObject* limb = MakeLimb(puppet, *bones[static_cast<size_t>(i)], settings.layer);
    auto* capsule = limb->AddComponent<CapsuleCollider>();
    capsule->SetRadius(settings.radius);
    capsule->SetHeight(std::max(settings.linkLength, 2 * settings.radius));
    capsule->SetCenter({0, settings.linkLength * 0.5f, 0});
    auto* rb = limb->AddComponent<Rigidbody>();
    rb->SetMass(settings.totalMass / static_cast<float>(settings.linkCount));
    rb->SetAngularDrag(0.5f);
    Muscle m;
    m.name = limb->name();
    m.target = Ref<Transform>(bones[static_cast<size_t>(i)]);
    m.rigidbody = Ref<Rigidbody>(rb);
    // The handle is held; the rest is pulled towards the straight pose as hard as it is
    // stiff: per link (Bullet's solver settles a long light chain poorly through joint
    // muscles alone) and along the joints.
    m.pinWeight = i == 0 ? 1.0f : Clamp01(settings.stiffness);
    m.muscleWeight = Clamp01(settings.stiffness);
    if (previous) {
      auto* joint = limb->AddComponent<CharacterJoint>();
      joint->SetConnectedBody(previous);
      joint->SetAxis({0, 1, 0});
      joint->SetSwingAxis({1, 0, 0});
      joint->SetTwistLimits(-settings.twistLimit, settings.twistLimit);
      joint->SetSwingLimits(swing1, settings.swingLimit);
      m.joint = Ref<CharacterJoint>(joint);
    }
    muscles.push_back(m);
    previous = rb;
  }
  auto* master = puppet->AddComponent<PuppetMaster>();
  master->SetMuscles(std::move(muscles));
  master->SetPinPower(1.0f);
  // A weapon's links are light: a modest strength keeps them from snapping straight.
  master->SetMuscleStrength(20.0f * settings.totalMass);
  puppet->SetActive(true);
  return master;
}

}  // namespace engine
