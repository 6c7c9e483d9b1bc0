/*
 * Keeps three process-wide lists of raw pointers that it does not own, so whatever registers must
 * remove itself before it dies. Renderers carry their own slot number, which makes removal a swap
 * with the last; cameras and lights are searched for and keep their order.
 */
#include "engine/render/RenderRegistry.h"

#include <algorithm>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/RendererComponent.h"

namespace engine {

namespace {
struct Lists {
  std::vector<RendererComponent*> renderers;
  std::vector<Camera*> cameras;
  std::vector<Light*> lights;
};
// Never freed, so components destroyed during static teardown can still remove themselves.
Lists& L() {
  static auto* l = new Lists();
  return *l;
}
template <class T>
void AddOnce(std::vector<T*>& v, T* x) {
  if (std::find(v.begin(), v.end(), x) == v.end()) v.push_back(x);
}
}  // namespace

const std::vector<RendererComponent*>& RenderRegistry::renderers() { return L().renderers; }
const std::vector<Camera*>& RenderRegistry::cameras() { return L().cameras; }
const std::vector<Light*>& RenderRegistry::lights() { return L().lights; }

void RenderRegistry::Add(RendererComponent* r) {
  if (r->_registryIndex >= 0) return;
  r->_registryIndex = static_cast<int>(L().renderers.size());
  L().renderers.push_back(r);
}

void RenderRegistry::Remove(RendererComponent* r) {
  auto& v = L().renderers;
  const int i = r->_registryIndex;
  // A renderer already out has index -1 and stops here, so OnDisable followed by the destructor is
  // harmless.
  if (i < 0 || i >= static_cast<int>(v.size()) || v[static_cast<size_t>(i)] != r) return;
  // Removing B from [A, B, C] leaves [A, C] with C's index now 1.
  v[static_cast<size_t>(i)] = v.back();
  v[static_cast<size_t>(i)]->_registryIndex = i;
  v.pop_back();
  r->_registryIndex = -1;
}

// Cameras and lights are few: keep them in enable order (the first light is the sun).
void RenderRegistry::Add(Camera* c) { AddOnce(L().cameras, c); }
void RenderRegistry::Remove(Camera* c) { std::erase(L().cameras, c); }
void RenderRegistry::Add(Light* l) { AddOnce(L().lights, l); }
void RenderRegistry::Remove(Light* l) { std::erase(L().lights, l); }

}  // namespace engine
