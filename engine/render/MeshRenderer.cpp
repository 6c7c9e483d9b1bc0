/*
 * Hands one mesh and material to the draw collector. PrepareForRender caches the world matrix and
 * bounds that CollectDraws passes on, so it must run first, and again after the object moves.
 */
#include "engine/render/MeshRenderer.h"

#include "engine/core/Transform.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Fields.h"
#include "engine/render/DrawCollector.h"

namespace engine {

PLIMSETT_REGISTER_COMPONENT(MeshRenderer)

void MeshRenderer::SetMesh(std::shared_ptr<Mesh> mesh) { _mesh = AssetRef<Mesh>(std::move(mesh)); }

void MeshRenderer::SetSharedMaterial(std::shared_ptr<Material> material) {
  _material = AssetRef<Material>(std::move(material));
  // Makes the next material() call copy again; otherwise its changes would reach everyone sharing
  // the new material.
  _instanced = false;
}

Material* MeshRenderer::material() {
  if (!_instanced) {
    auto copy = _material ? _material->Clone() : std::make_shared<Material>();
    // The copy keeps the path of the material it was made from.
    _material.Set(std::move(copy), _material.path());
    _instanced = true;
  }
  return _material.get();
}

void MeshRenderer::PrepareForRender() {
  _model = transform()->localToWorldMatrix();
  _worldBounds = _mesh ? _mesh->bounds().Transformed(_model) : Aabb{};
}

void MeshRenderer::CollectDraws(DrawCollector& collector) const {
  collector.Add(*this, _mesh.get(), _material.get(), _model, _worldBounds);
}

void MeshRenderer::VisitFields(FieldVisitor& v) {
  v("mesh", _mesh);
  v("material", _material);
  v("castShadows", castShadows);
  v("receiveShadows", receiveShadows);
  v("sortingOrder", sortingOrder);
}

}  // namespace engine
