#pragma once
// Draws a mesh with a material at its object's transform. Characters are built of several
// of these on their bone objects: each part follows its bone's Transform.
//
// Data file fields: "mesh": "mesh:capsule", "material": "materials/skin.json",
// "castShadows", "receiveShadows", "sortingOrder".

#include <memory>

#include "engine/data/Asset.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RendererComponent.h"

namespace engine {

class MeshRenderer : public RendererComponent {
  PLIMSETT_COMPONENT(MeshRenderer)

 public:
  Mesh* mesh() const { return _mesh.get(); }
  const std::shared_ptr<Mesh>& sharedMesh() const { return _mesh.shared(); }
  void SetMesh(std::shared_ptr<Mesh> mesh);

  // The material shared with other renderers.
  Material* sharedMaterial() const { return _material.get(); }
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // This renderer's own material: the first call replaces the shared one with a copy, so
  // changes touch this renderer only.
  Material* material();
  bool hasInstanceMaterial() const { return _instanced; }

  void PrepareForRender() override;
  void CollectDraws(DrawCollector& collector) const override;
  void VisitFields(FieldVisitor& v) override;

 private:
  AssetRef<Mesh> _mesh;
  AssetRef<Material> _material;
  bool _instanced = false;
  Mat4 _model{1.0f};
};

}  // namespace engine
