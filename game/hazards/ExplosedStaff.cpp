/*
 * Swaps a whole object for its prepared pieces in a single call. PlayExplode hides the mesh, gives
 * each piece its physics, switches on the pushing volume for a moment and disables the object's
 * own capsule. The _exploded flag makes it a one-time change.
 */
#include "game/hazards/ExplosedStaff.h"

#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/RefField.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/hazards/ExplodePiece.h"

namespace game {

void ExplosedStaff::Start() { _meshRenderer = GetComponent<engine::MeshRenderer>(); }

void ExplosedStaff::PlayExplode() {
  // Two contacts in one physics step (a limb and the weapon) must not build the pieces twice.
  if (_exploded) return;
  _exploded = true;
  // Looked up again in case the break comes before Start has run.
  if (!_meshRenderer) _meshRenderer = GetComponent<engine::MeshRenderer>();
  if (engine::MeshRenderer* r = _meshRenderer.get()) r->SetEnabled(false);
  // Empty references are skipped, so a missing piece does not stop the others.
  for (const auto& ref : _vasePieces) {
    ExplodePiece* piece = ref.get();
    if (!piece) continue;
    engine::GameObject* go = piece->gameObject();
    go->SetActive(true);
    // Body and hull are added only now, after activation; until the break a piece costs no
    // physics.
    auto* body = go->AddComponent<engine::Rigidbody>();
    body->SetMass(PIECE_MASS);
    auto* hull = go->AddComponent<engine::MeshCollider>();
    if (auto* look = go->GetComponent<engine::MeshRenderer>(); look && look->mesh()) {
      std::vector<engine::Vec3> points;
      points.reserve(look->mesh()->vertices.size());
      // The hull is built from the piece's own mesh vertices. A piece without a renderer or mesh
      // keeps a collider with no points set here.
      for (const auto& v : look->mesh()->vertices) points.push_back(v.position);
      hull->SetPoints(std::move(points));
    }
  }
  if (engine::GameObject* sphere = _explosionSphere.get()) {
    sphere->SetActive(true);
    // The volume is destroyed after 0.1 s, so it pushes the pieces apart briefly rather than
    // holding them off.
    engine::Destroy(sphere, PUSH_SECONDS);
  }
  // Nothing touches the whole object again.
  if (auto* capsule = GetComponent<engine::CapsuleCollider>()) capsule->SetEnabled(false);
}

void ExplosedStaff::VisitFields(engine::FieldVisitor& v) {
  v("_vasePieces", _vasePieces);
  v("_explosionSphere", _explosionSphere);
}

// ExplodePiece is a bare marker, so it is registered beside the code that uses it.
PLIMSETT_REGISTER_COMPONENT(ExplosedStaff)
PLIMSETT_REGISTER_COMPONENT(ExplodePiece)

}  // namespace game
