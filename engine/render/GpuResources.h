#pragma once
// Renderers keep GPU copies of meshes and textures keyed by the CPU object. The CPU objects
// tell every listening renderer when they die so the copies are freed with them.

namespace engine {

class Mesh;
class Texture;

class GpuResourceListener {
 public:
  virtual ~GpuResourceListener() = default;
  virtual void OnMeshDestroyed(const Mesh* mesh) = 0;
  virtual void OnTextureDestroyed(const Texture* texture) = 0;
};

class GpuResources {
 public:
  static void AddListener(GpuResourceListener* listener);
  static void RemoveListener(GpuResourceListener* listener);
  // Engine use: called from the destructors.
  static void NotifyMeshDestroyed(const Mesh* mesh);
  static void NotifyTextureDestroyed(const Texture* texture);
};

}  // namespace engine
