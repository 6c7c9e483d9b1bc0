#pragma once
// A ribbon behind a moving object (a swung weapon, a flying coin): the object's positions of
// the last `time` seconds, wide at the head and narrowing to the tail, turned to face the
// camera. New points are added when the object has moved minVertexDistance.

#include <memory>
#include <vector>

#include "engine/data/Fields.h"
#include "engine/fx/Gradient.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RendererComponent.h"

namespace engine {

class TrailRenderer : public RendererComponent {
  PLIMSETT_COMPONENT(TrailRenderer)

 public:
  TrailRenderer();

  float time = 0.35f;              // seconds a point stays
  float minVertexDistance = 0.05f; // metres
  float startWidth = 0.2f;         // metres, at the head
  float endWidth = 0.0f;           // metres, at the tail
  Gradient colorGradient = Gradient::Between(Color::White(), Color(1, 1, 1, 0));  // head to tail
  bool emitting = true;            // off: no new points; the trail shortens and vanishes
  bool useUnscaledTime = false;
  int maxPoints = 256;

  // Removes every point (a teleport should not draw a streak).
  void Clear();
  int positionCount() const { return static_cast<int>(_points.size()); }
  Vec3 GetPosition(int index) const { return _points[static_cast<size_t>(index)].position; }

  Material* sharedMaterial() const { return _material.get(); }
  void SetSharedMaterial(std::shared_ptr<Material> material);
  // This component's own material (copied from the shared one on first use).
  Material* material();

  // Records the object's position; LateUpdate calls it with the frame's time.
  void Advance(float dt);

  void OnEnable() override;
  void LateUpdate() override;
  void PrepareForRender() override;
  void CollectDraws(DrawCollector& collector) const override;
  void VisitFields(FieldVisitor& v) override;

 private:
  struct Point {
    Vec3 position;
    float age;  // seconds
  };
  std::vector<Point> _points;      // recorded, oldest first
  std::vector<Point> _drawPoints;  // the recorded ones and the head, rebuilt each frame
  std::shared_ptr<Mesh> _mesh;
  AssetRef<Material> _material;
  bool _instanced = false;
};

}  // namespace engine
