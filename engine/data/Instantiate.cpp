/*
 * Clones a GameObject with its whole subtree in two passes. CopyTree first creates the objects and
 * components and records in a remap which new one stands for which original; InstantiateDetached
 * then copies the field values through that remap. The passes stay apart because a field can refer
 * to something later in the tree, which has no counterpart until the tree is complete. Both
 * Instantiate overloads attach the result to the world last, so fields and pose are set before it
 * wakes.
 */
#include <functional>

#include "engine/core/GameObject.h"
#include "engine/core/World.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/FieldCopy.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

struct Pair {
  Component* source;
  Component* copy;
};

// Builds the copy's objects and components (asleep, detached), filling the remap.
GameObject* CopyTree(const GameObject& src, World& world, ObjectRemap& remap, std::vector<Pair>& pairs) {
  GameObject* dst = world.CreateObject(src.name());
  dst->SetTag(src.tag());
  dst->SetLayer(src.layer());
  dst->SetActive(src.activeSelf());  // detached: no callbacks yet
  remap[src.id().index] = dst;
  const auto& comps = src.components();
  for (size_t i = 0; i < comps.size(); ++i) {
    Component* sc = comps[i].get();
    Component* dc = nullptr;
    // CreateObject's result already has a Transform, so the first component replaces it or reuses
    // it and is not added. If the subclass cannot be created, the plain Transform stays and is
    // still paired.
    if (i == 0) {
      // The Transform (or a subclass) is always first.
      if (std::string(sc->TypeName()) != Transform::TYPE_NAME) {
        auto t = ComponentRegistry::Create(sc->TypeName());
        if (auto* tt = dynamic_cast<Transform*>(t.get())) {
          // Ownership leaves `t` only once the cast has succeeded; otherwise `t` destroys the
          // instance.
          t.release();
          dst->ReplaceTransformWith(std::unique_ptr<Transform>(tt));
        }
      }
      dc = dst->transform();
    } else {
      auto made = ComponentRegistry::Create(sc->TypeName());
      if (!made) {
        Log::Error("Instantiate: component type '{}' on '{}' is not registered; the copy lacks it", sc->TypeName(),
                   src.path());
        // No remap entry and no pair are made, so the field pass passes over this component.
        continue;
      }
      made->SetEnabled(sc->enabled());
      dc = dst->AddComponentInstance(std::move(made));
    }
    remap[sc->id().index] = dc;
    pairs.push_back({sc, dc});
  }
  for (Transform* child : src.transform()->children()) {
    GameObject* c = CopyTree(*child->gameObject(), world, remap, pairs);
    world.LinkChild(dst, c);
  }
  return dst;
}

}  // namespace

GameObject* InstantiateDetached(const GameObject& original) {
  World& world = World::Get();
  ObjectRemap remap;
  std::vector<Pair> pairs;
  GameObject* copy = CopyTree(original, world, remap, pairs);
  for (const Pair& p : pairs) {
    CopyFieldsErased([&](FieldVisitor& v) { p.source->VisitFields(v); }, [&](FieldVisitor& v) { p.copy->VisitFields(v); },
                     remap);
  }
  return copy;
}

GameObject* Instantiate(const GameObject& original, Transform* parent) {
  World& world = World::Get();
  GameObject* copy = InstantiateDetached(original);
  // The copy keeps the original's local pose (it was copied with the Transform's fields).
  world.AttachDetached(copy, parent, world.activeScene());
  return copy;
}

GameObject* Instantiate(const GameObject& original, const Vec3& position, const Quat& rotation, Transform* parent) {
  World& world = World::Get();
  GameObject* copy = InstantiateDetached(original);
  if (parent) {
    // Place in world space before waking, so Awake sees the final pose.
    const Quat parentRot = parent->rotation();
    // World rotation is parentRot * local, hence the inverse: under a parent turned 90 degrees
    // about Y, a wanted 120 about Y becomes a local 30.
    copy->transform()->SetLocalPositionAndRotation(parent->InverseTransformPoint(position),
                                                   glm::inverse(parentRot) * rotation);
  } else {
    copy->transform()->SetLocalPositionAndRotation(position, rotation);
  }
  world.AttachDetached(copy, parent, world.activeScene());
  return copy;
}

}  // namespace engine
