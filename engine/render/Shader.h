#pragma once
// Shaders by name. A shader is one GLSL source pair written for both desktop GL 3.3 core and
// GLES 3.0 (the renderer puts the version line in front), plus its fixed render states and
// the default values of the material properties it reads.
//
// Material properties reach the shader as uniforms of the same name ("_Color", "_Alpha",
// "_MainTex"...): a game shader registered here may read any float, colour or texture a
// material sets, "_Length" included.
//
// Built in: "Lit", "Lit/Transparent", "Unlit", "Unlit/Transparent", "Particles/Alpha",
// "Particles/Additive", "Trail", "Trail/Additive". All read "_Color", "_TintColor" (both
// multiply), "_Alpha" and "_MainTex"; lit ones "_EmissionColor"; particles "_Round" (a soft
// dot without a texture); trails "_Length" (the part of the trail shown from its head, [0, 1]).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

enum class BlendMode { Opaque, Alpha, Additive };
enum class CullMode { Back, Front, Off };

// Queues: lower draws first. Opaque geometry sorts by state, transparent back to front.
inline constexpr int RENDER_QUEUE_OPAQUE = 2000;
inline constexpr int RENDER_QUEUE_TRANSPARENT = 3000;

struct ShaderPropertyDefault {
  std::string name;
  enum class Type { Color, Float, Texture } type = Type::Float;
  Color color{1, 1, 1, 1};
  float value = 0.0f;
};

struct ShaderDesc {
  std::string name;
  std::string vertexSource;    // GLSL body, no #version line
  std::string fragmentSource;  // GLSL body, no #version line
  BlendMode blend = BlendMode::Opaque;
  CullMode cull = CullMode::Back;
  bool depthWrite = true;
  bool castsShadows = true;  // opaque lit geometry goes into the shadow map
  int renderQueue = RENDER_QUEUE_OPAQUE;
  std::vector<ShaderPropertyDefault> defaults;
  // Assigned at registration: sorting key and index into renderer tables.
  uint32_t index = 0;
};

class ShaderLibrary {
 public:
  // Adds or replaces a shader; returns its entry.
  static const ShaderDesc& Register(ShaderDesc desc);
  // Null when unknown.
  static const ShaderDesc* Find(const std::string& name);
  static const ShaderDesc& Default();  // "Lit"
  static std::vector<std::string> Names();
  // Grows when a shader is replaced, so renderers recompile.
  static uint64_t revision();
};

}  // namespace engine
