/*
 * Creates the humanoid bones or looks them up by name, and returns their transforms in the order
 * of HUMANOID_BONES. Create fills every slot, while Find can leave nulls, which complete()
 * reports.
 */
#include "engine/ragdoll/HumanoidSkeleton.h"

#include <vector>

#include "engine/core/GameObject.h"

namespace engine {

HumanoidSkeleton HumanoidSkeleton::Create(const std::string& name, Transform* parent) {
  HumanoidSkeleton s;
  GameObject* root = parent ? GameObject::Create(name, parent) : GameObject::Create(name);
  s.root = root->transform();
  for (size_t i = 0; i < HUMANOID_BONE_COUNT; ++i) {
    const HumanoidBone& b = HUMANOID_BONES[i];
    // Relies on the table listing a parent before its children: the parent's slot must already be
    // filled.
    Transform* up = b.parent < 0 ? s.root : s.bones[static_cast<size_t>(b.parent)];
    const Vec3 parentRest = b.parent < 0 ? Vec3(0) : HUMANOID_BONES[static_cast<size_t>(b.parent)].restPosition;
    GameObject* bone = GameObject::Create(b.name, up);
    // Rest positions share one space, so a bone at height 1.25 under a parent at 1.0 gets the
    // local height 0.25.
    bone->transform()->SetLocalPosition(b.restPosition - parentRest);
    s.bones[i] = bone->transform();
  }
  return s;
}

HumanoidSkeleton HumanoidSkeleton::Find(Transform& root) {
  HumanoidSkeleton s;
  s.root = &root;
  std::vector<Transform*> stack{&root};
  while (!stack.empty()) {
    Transform* t = stack.back();
    stack.pop_back();
    // The first match keeps the slot. Children are popped last to first, so of two equally named
    // siblings the later one wins.
    for (size_t i = 0; i < HUMANOID_BONE_COUNT; ++i)
      if (!s.bones[i] && t->gameObject()->name() == HUMANOID_BONES[i].name) s.bones[i] = t;
    for (Transform* c : t->children()) stack.push_back(c);
  }
  return s;
}

bool HumanoidSkeleton::complete() const {
  for (Transform* b : bones)
    if (!b) return false;
  return true;
}

}  // namespace engine
