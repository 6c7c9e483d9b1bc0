#pragma once
// One draw of a mesh with a material, as the renderers receive it.

#include <cstdint>

#include "engine/core/Math.h"

namespace engine {

class Mesh;
class Material;
struct ShaderDesc;

struct DrawItem {
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;
  const ShaderDesc* shader = nullptr;
  Mat4 model{1.0f};
  uint64_t sortKey = 0;
  float viewDepth = 0.0f;  // metres along the camera's forward
  bool receiveShadows = true;
};

}  // namespace engine
