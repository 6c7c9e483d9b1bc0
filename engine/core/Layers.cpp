/*
 * Maps layer numbers to names through one shared table, in which an unnamed layer is an empty
 * string.
 */
#include "engine/core/Layers.h"

#include <array>

namespace engine {

namespace {
// Built on first call, so it is ready even during static initialization.
std::array<std::string, Layers::COUNT>& Names() {
  static std::array<std::string, Layers::COUNT> names = [] {
    std::array<std::string, Layers::COUNT> n{};
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
    return n;
  }();
  return names;
}
}  // namespace

int Layers::NameToLayer(const std::string& name) {
  // Without this, an empty name would match the first unnamed slot, layer 3.
  if (name.empty()) return -1;
  const auto& n = Names();
  for (int i = 0; i < COUNT; ++i)
    if (n[static_cast<size_t>(i)] == name) return i;
  return -1;
}

const std::string& Layers::LayerToName(int layer) {
  static const std::string none;
  if (layer < 0 || layer >= COUNT) return none;
  return Names()[static_cast<size_t>(layer)];
}

void Layers::SetName(int layer, const std::string& name) {
  if (layer >= 0 && layer < COUNT) Names()[static_cast<size_t>(layer)] = name;
}

// {"Default", "UI"} gives 1 | 32 = 33; unknown names add no bit.
uint32_t Layers::GetMask(std::initializer_list<const char*> names) {
  uint32_t mask = 0;
  for (const char* n : names) {
    const int l = NameToLayer(n);
    if (l >= 0) mask |= 1u << l;
  }
  return mask;
}

}  // namespace engine
