/*
 * Keeps the list of listeners and passes each mesh or texture destruction on to them. The list
 * stores bare pointers, so a listener must be removed before it dies, and not from inside a
 * callback, which would invalidate the loop.
 */
#include "engine/render/GpuResources.h"

#include <algorithm>
#include <vector>

namespace engine {

namespace {
std::vector<GpuResourceListener*>& Listeners() {
  static auto* l = new std::vector<GpuResourceListener*>();  // outlives static destructors
  return *l;
}
}  // namespace

void GpuResources::AddListener(GpuResourceListener* listener) { Listeners().push_back(listener); }

void GpuResources::RemoveListener(GpuResourceListener* listener) { std::erase(Listeners(), listener); }

void GpuResources::NotifyMeshDestroyed(const Mesh* mesh) {
  for (auto* l : Listeners()) l->OnMeshDestroyed(mesh);
}

void GpuResources::NotifyTextureDestroyed(const Texture* texture) {
  for (auto* l : Listeners()) l->OnTextureDestroyed(texture);
}

}  // namespace engine
