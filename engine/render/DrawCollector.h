#pragma once
// Gathers the draws of one view: culls each against the view volume and the camera's layer
// mask, and keeps them in a buffer that is reused frame after frame.

#include <cstdint>
#include <vector>

#include "engine/render/DrawItem.h"
#include "engine/render/Frustum.h"

namespace engine {

class RendererComponent;

class DrawCollector {
 public:
  enum class Purpose { View, ShadowCasters };

  void Begin(const Frustum& frustum, const Vec3& viewPosition, const Vec3& viewForward, uint32_t layerMask,
             Purpose purpose);
  // Called by renderer components.
  void Add(const RendererComponent& owner, const Mesh* mesh, const Material* material, const Mat4& model,
           const Aabb& worldBounds);
  // Sorts: opaque queues by state (shader, material, mesh), transparent ones back to front.
  void Sort();

  Purpose purpose() const { return _purpose; }
  const std::vector<DrawItem>& items() const { return _items; }
  // The sorted order (valid after Sort).
  const std::vector<const DrawItem*>& sorted() const { return _sorted; }
  size_t culledCount() const { return _culled; }

 private:
  Frustum _frustum;
  Vec3 _position{0, 0, 0};
  Vec3 _forward{0, 0, 1};
  uint32_t _layerMask = ~0u;
  Purpose _purpose = Purpose::View;
  std::vector<DrawItem> _items;
  struct Key {
    uint64_t key;
    uint32_t index;
  };
  std::vector<Key> _keys;
  std::vector<const DrawItem*> _sorted;
  size_t _culled = 0;
};

}  // namespace engine
