#pragma once
// Base of everything that puts geometry on screen (mesh renderers, particle systems, trails).
// Active renderers register themselves while enabled, so a frame walks a flat list instead
// of the scene.

#include <cstdint>

#include "engine/core/Component.h"
#include "engine/render/Aabb.h"

namespace engine {

class DrawCollector;

class RendererComponent : public Component {
 public:
  ~RendererComponent() override;

  bool castShadows = true;
  bool receiveShadows = true;
  // Among transparent draws at the same distance, higher orders draw later (on top).
  int sortingOrder = 0;

  // Once per rendered frame, before any view: refresh world bounds, rebuild dynamic meshes.
  virtual void PrepareForRender() = 0;
  // Adds this renderer's draws; the collector culls them against the view.
  virtual void CollectDraws(DrawCollector& collector) const = 0;
  // World-space box of what this renderer draws, as of the last PrepareForRender.
  const Aabb& worldBounds() const { return _worldBounds; }
  bool isVisibleToRendering() const { return _registryIndex >= 0; }

  void OnEnable() override;
  void OnDisable() override;

 protected:
  Aabb _worldBounds;

 private:
  friend class RenderRegistry;
  int _registryIndex = -1;
};

}  // namespace engine
