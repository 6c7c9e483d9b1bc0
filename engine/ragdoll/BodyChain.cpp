/*
 * Has RagdollBuilder make the link bones and their puppet, then keeps references to the puppet and
 * the first link. The first OnEnable builds; later ones only switch the existing puppet back on,
 * so changed settings need a Rebuild while the component is enabled. Further links are found by
 * name, the object's name plus "Link" and the index, so renaming the object breaks the lookup of a
 * built chain.
 */
#include "engine/ragdoll/BodyChain.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/FieldVisitor.h"
#include "engine/ragdoll/PuppetMaster.h"

namespace engine {

PLIMSETT_REGISTER_COMPONENT(BodyChain)

namespace {
std::string LinkPrefix(const GameObject& go) { return go.name() + "Link"; }
}  // namespace

PuppetMaster* BodyChain::puppet() const {
  GameObject* p = _puppet.get();
  return p ? p->GetComponent<PuppetMaster>() : nullptr;
}

Transform* BodyChain::link(int index) const {
  // For an object named Bat, link(2) starts at the first link and steps to its child BatLink1,
  // then to BatLink2. A missing link ends the walk with null.
  if (index < 0) return nullptr;
  const std::string prefix = LinkPrefix(*gameObject());
  Transform* t = _firstLink.get();
  for (int i = 1; t && i <= index; ++i) {
    Transform* next = nullptr;
    for (Transform* c : t->children())
      if (c->gameObject()->name() == prefix + std::to_string(i)) next = c;
    t = next;
  }
  return t;
}

void BodyChain::Clear() {
  if (GameObject* p = _puppet.get()) {
    p->SetActive(false);
    Destroy(p);
  }
  _puppet.Reset();
  // Bones of an earlier build (or copied along by Instantiate) go too.
  const std::string first = LinkPrefix(*gameObject()) + "0";
  // Walks a copy, since destroying children may change the live list.
  for (Transform* child : std::vector<Transform*>(transform()->children())) {
    if (child->gameObject()->name() == first) {
      // Switched off as well as destroyed: the new first link has the same name, and Build tells
      // the two apart by activeSelf.
      child->gameObject()->SetActive(false);
      Destroy(child->gameObject());
    }
  }
  _firstLink.Reset();
}

void BodyChain::Build() {
  Clear();
  PuppetMaster* master = RagdollBuilder::BuildChain(*transform(), _settings, nullptr, gameObject()->name());
  // Both references are empty after Clear, so a failed build is tried again at the next OnEnable.
  if (!master) return;
  _puppet.Reset(master->gameObject());
  const std::string first = LinkPrefix(*gameObject()) + "0";
  for (Transform* child : transform()->children())
    if (child->gameObject()->name() == first && child->gameObject()->activeSelf()) _firstLink.Reset(child);
}

void BodyChain::Rebuild() {
  if (isActiveAndEnabled()) Build();
}

void BodyChain::OnEnable() {
  if (GameObject* p = _puppet.get()) {
    p->SetActive(true);
  } else {
    Build();
  }
}

void BodyChain::OnDisable() {
  // The puppet is not a child of this object, so it has to be switched off, and in OnDestroy
  // removed, explicitly.
  if (GameObject* p = _puppet.get()) p->SetActive(false);
}

void BodyChain::OnDestroy() {
  if (GameObject* p = _puppet.get()) Destroy(p);
}

void BodyChain::VisitFields(FieldVisitor& v) {
  v("linkCount", _settings.linkCount);
  v("linkLength", _settings.linkLength);
  v("radius", _settings.radius);
  v("totalMass", _settings.totalMass);
  v("stiffness", _settings.stiffness);
  v("swingLimit", _settings.swingLimit);
  v("twistLimit", _settings.twistLimit);
  v("direction", _settings.direction);
  v("layer", _settings.layer);
}

}  // namespace engine
