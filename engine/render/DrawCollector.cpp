/*
 * Collects the visible draws of one view and orders them by a single 64-bit key. Begin stores the
 * view and empties the buffers, Add filters each draw and packs its key, and Sort fills the
 * pointer list that sorted returns. Those pointers refer into the item buffer, so Sort must run
 * again after further Adds.
 */
#include "engine/render/DrawCollector.h"

#include <algorithm>
#include <bit>
#include <cstring>

#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/RendererComponent.h"

namespace engine {

namespace {

// Transparent queues start here (as in the common editors: 2500 and up sort back to front).
constexpr int TRANSPARENT_FROM_QUEUE = 2500;

// Maps a float to an integer with the same order, negatives included: -1 becomes 0x407fffff, 1
// becomes 0xbf800000 and 2 becomes 0xc0000000.
uint32_t OrderedBits(float f) {
  const auto u = std::bit_cast<uint32_t>(f);
  return (u & 0x80000000u) ? ~u : (u | 0x80000000u);
}

}  // namespace

void DrawCollector::Begin(const Frustum& frustum, const Vec3& viewPosition, const Vec3& viewForward, uint32_t layerMask,
                          Purpose purpose) {
  _frustum = frustum;
  _position = viewPosition;
  _forward = viewForward;
  _layerMask = layerMask;
  _purpose = purpose;
  _items.clear();
  _keys.clear();
  _sorted.clear();
  _culled = 0;
}

void DrawCollector::Add(const RendererComponent& owner, const Mesh* mesh, const Material* material, const Mat4& model,
                        const Aabb& worldBounds) {
  if (!mesh || !material || mesh->indices.empty()) return;
  const int layer = owner.gameObject()->layer();
  // Layers outside 0 to 31 have no bit in the mask and pass unfiltered.
  if (layer >= 0 && layer < 32 && !(_layerMask & (1u << layer))) return;
  const ShaderDesc& shader = material->shader();
  if (_purpose == Purpose::ShadowCasters && (!owner.castShadows || !shader.castsShadows)) return;
  if (!_frustum.Intersects(worldBounds)) {
    ++_culled;
    return;
  }
  DrawItem item;
  item.mesh = mesh;
  item.material = material;
  item.shader = &shader;
  item.model = model;
  item.viewDepth = glm::dot(worldBounds.center() - _position, _forward);
  item.receiveShadows = owner.receiveShadows;
  const auto queue = static_cast<uint64_t>(std::clamp(material->renderQueue(), 0, 4095));
  // The queue fills the top 12 bits, so it outranks everything below it.
  uint64_t key = queue << 52;
  if (material->renderQueue() < TRANSPARENT_FROM_QUEUE || _purpose == Purpose::ShadowCasters) {
    key |= (static_cast<uint64_t>(shader.index & 0xfffu) << 40) | (static_cast<uint64_t>(material->serial() & 0xfffffu) << 20) |
           static_cast<uint64_t>(mesh->serial() & 0xfffffu);
  } else {
    // Sorting order is shifted to be unsigned (0 becomes 32768) and outranks depth. Inverting the
    // depth bits makes farther items sort first.
    const auto order = static_cast<uint64_t>(std::clamp(owner.sortingOrder + 32768, 0, 65535));
    key |= (order << 36) | (static_cast<uint64_t>(~OrderedBits(item.viewDepth)) << 4);
  }
  item.sortKey = key;
  _items.push_back(item);
}

void DrawCollector::Sort() {
  _keys.clear();
  for (uint32_t i = 0; i < _items.size(); ++i) _keys.push_back(Key{_items[i].sortKey, i});
  std::sort(_keys.begin(), _keys.end(), [](const Key& a, const Key& b) {
    // std::sort is not stable; the index keeps equal keys in the order they were added.
    return a.key != b.key ? a.key < b.key : a.index < b.index;
  });
  _sorted.clear();
  for (const Key& k : _keys) _sorted.push_back(&_items[k.index]);
}

}  // namespace engine
