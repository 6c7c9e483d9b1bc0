#pragma once
// A floppy weapon (a rubber bat, a noodle): a chain of bodies hanging from this object, which
// the game parents to a hand. The link bones are children of this object and show the
// simulated wobble; their bodies live in a puppet object at the scene root, built when the
// chain first wakes and removed with it.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "engine/ragdoll/RagdollBuilder.h"

namespace engine {

class GameObject;
class PuppetMaster;

class BodyChain : public Component {
  PLIMSETT_COMPONENT(BodyChain)

 public:
  const ChainSettings& settings() const { return _settings; }
  // Takes effect at the next Rebuild (or when the chain is built).
  void SetSettings(const ChainSettings& settings) { _settings = settings; }
  void Rebuild();

  PuppetMaster* puppet() const;
  // The animated bone of link `index` (0 at this object), or null.
  Transform* link(int index) const;

  void VisitFields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  void Build();
  void Clear();

  ChainSettings _settings;
  Ref<GameObject> _puppet;
  Ref<Transform> _firstLink;
};

}  // namespace engine
