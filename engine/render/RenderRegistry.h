#pragma once
// The enabled renderers, cameras and lights, kept in flat lists by their OnEnable/OnDisable
// (swap-remove, so adding and removing cost O(1) and a frame allocates nothing).

#include <vector>

namespace engine {

class RendererComponent;
class Camera;
class Light;

class RenderRegistry {
 public:
  static const std::vector<RendererComponent*>& renderers();
  static const std::vector<Camera*>& cameras();
  static const std::vector<Light*>& lights();

  static void Add(RendererComponent* r);
  static void Remove(RendererComponent* r);
  static void Add(Camera* c);
  static void Remove(Camera* c);
  static void Add(Light* l);
  static void Remove(Light* l);
};

}  // namespace engine
