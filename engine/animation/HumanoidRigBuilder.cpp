/*
 * Creates the humanoid bones as child objects of a character, or finds them again by name in an
 * existing hierarchy. Both walk the layout table in index order and take each bone's parent from
 * the rig filled in so far, so a parent must come before its children in the table.
 */
#include "engine/animation/HumanoidRigBuilder.h"

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/data/Asset.h"

namespace engine {

bool HumanoidRig::complete() const {
  for (const Transform* t : bones)
    if (!t) return false;
  return true;
}

// The table holds character-space positions, so the parent's is subtracted: UpperArm.L at (-0.22,
// 1.46, 0) under Chest at (0, 1.33, 0) gives (-0.22, 0.13, 0).
Vec3 HumanoidRigBuilder::RestLocalPosition(int bone) {
  const HumanoidBone& b = HUMANOID_BONES[static_cast<size_t>(bone)];
  return b.parent < 0 ? b.restPosition : b.restPosition - HUMANOID_BONES[static_cast<size_t>(b.parent)].restPosition;
}

HumanoidRig HumanoidRigBuilder::Build(GameObject& character) {
  HumanoidRig rig;
  // The layout lists every parent before its children.
  for (int i = 0; i < HUMANOID_BONE_COUNT; ++i) {
    const HumanoidBone& b = HUMANOID_BONES[static_cast<size_t>(i)];
    Transform* parent = b.parent < 0 ? character.transform() : rig.bones[static_cast<size_t>(b.parent)];
    GameObject* bone = GameObject::Create(b.name, parent);
    bone->SetLayer(character.layer());
    bone->transform()->SetLocalPosition(RestLocalPosition(i));
    rig.bones[static_cast<size_t>(i)] = bone->transform();
  }
  return rig;
}

Animator* HumanoidRigBuilder::BuildAnimated(GameObject& character, const std::string& controllerPath, HumanoidRig* rig) {
  HumanoidRig built = Build(character);
  if (rig) *rig = built;
  Animator* animator = character.AddComponent<Animator>();
  if (!controllerPath.empty()) animator->SetController(AssetDatabase::Load<AnimatorController>(controllerPath));
  return animator;
}

HumanoidRig HumanoidRigBuilder::Find(const GameObject& character) {
  HumanoidRig rig;
  for (int i = 0; i < HUMANOID_BONE_COUNT; ++i) {
    const HumanoidBone& b = HUMANOID_BONES[static_cast<size_t>(i)];
    Transform* parent = b.parent < 0 ? character.transform() : rig.bones[static_cast<size_t>(b.parent)];
    // A missing bone leaves everything below it null too, since the search looks only at direct
    // children of the expected parent.
    if (!parent) continue;
    for (Transform* child : parent->children()) {
      if (child->gameObject()->name() == b.name) {
        rig.bones[static_cast<size_t>(i)] = child;
        break;
      }
    }
  }
  return rig;
}

}  // namespace engine
