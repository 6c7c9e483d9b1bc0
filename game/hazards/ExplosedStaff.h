#pragma once
// An office object that shatters into its prepared pieces when the weapon, a flying enemy or a
// flying office object hits it: the whole mesh hides, the pieces appear as loose bodies and a
// short-lived volume in the middle pushes them apart.

#include <vector>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class MeshRenderer;
class Collider;
}  // namespace engine

namespace game {

class ExplodePiece;

class ExplosedStaff : public engine::Component {
  PLIMSETT_COMPONENT(ExplosedStaff)

 public:
  static constexpr float PIECE_MASS = 5.0f;         // kg
  static constexpr float PUSH_SECONDS = 0.1f;       // the pushing volume's life, scaled time

  std::vector<engine::Ref<ExplodePiece>> _vasePieces;
  engine::Ref<engine::GameObject> _explosionSphere;

  void PlayExplode();
  bool isExploded() const { return _exploded; }

  void Start() override;
  void VisitFields(engine::FieldVisitor& v) override;

 private:
  engine::Ref<engine::MeshRenderer> _meshRenderer;
  bool _exploded = false;
};

}  // namespace game
