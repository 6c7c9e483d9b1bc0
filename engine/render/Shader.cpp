/*
 * Holds the built-in GLSL sources and a library of shader descriptions keyed by name. The first
 * use of Lib creates the library and adds the built-ins through Put, the path that Register takes
 * too. Sources are joined from shared pieces: the vertex inputs go before each vertex body, the
 * camera position and optional fog before each fragment body. Entries are never removed, and a
 * replacement keeps its address and index, so pointers handed out stay valid while `revision`
 * tells that contents changed.
 */
#include "engine/render/Shader.h"

#include <atomic>
#include <map>
#include <memory>
#include <mutex>

namespace engine {

namespace {

// Every shader sees the same vertex inputs (see MeshVertex).
constexpr const char* VERTEX_INPUTS = R"(
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 2) in vec2 a_uv;
layout(location = 3) in vec4 a_color;
uniform mat4 u_model;
uniform mat3 u_normalMatrix;
uniform mat4 u_view;
uniform mat4 u_proj;
uniform mat4 u_viewProj;
uniform vec3 u_cameraPos;
)";

// Uses u_cameraPos, so that declaration has to come first. The blend is a smooth curve over
// distance: with start 25 and end 90, a point at 41.25 m has f = 0.25 and takes about 16% fog
// colour, one at 57.5 m takes half.
constexpr const char* FOG = R"(
uniform vec3 u_fogColor;
uniform vec3 u_fogParams;  // start metres, end metres, on (1) / off (0)
vec3 ApplyFog(vec3 color, vec3 worldPos) {
  if (u_fogParams.z < 0.5) return color;
  float d = length(worldPos - u_cameraPos);
  float f = clamp((d - u_fogParams.x) / max(u_fogParams.y - u_fogParams.x, 0.001), 0.0, 1.0);
  return mix(color, u_fogColor, f * f * (3.0 - 2.0 * f));
}
)";

// Serves the lit and the unlit shaders, so its outputs must match the inputs of both fragment
// bodies. v_normal need not have unit length after the matrix and interpolation; the lit fragment
// normalizes it.
constexpr const char* LIT_VERTEX = R"(
out vec3 v_worldPos;
out vec3 v_normal;
out vec2 v_uv;
out vec4 v_color;
void main() {
  vec4 wp = u_model * vec4(a_position, 1.0);
  v_worldPos = wp.xyz;
  v_normal = u_normalMatrix * a_normal;
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = u_viewProj * wp;
}
)";

// ShadowFactor shifts the point along its normal, then averages nine depth comparisons; points
// outside the map's sides or beyond its far end count as lit. With strength 0.65 and three of nine
// taps lit, about 0.57 of the light remains. Shadow scales only the direct light, not ambient or
// emission, and surfaces facing away skip the lookup because ndl is already 0. Back faces flip the
// normal so that both sides are lit properly.
constexpr const char* LIT_FRAGMENT = R"(
in vec3 v_worldPos;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
uniform vec4 _Color;
uniform vec4 _TintColor;
uniform vec4 _EmissionColor;
uniform float _Alpha;
uniform sampler2D _MainTex;
uniform vec3 u_lightDir;       // the way the light travels, world space
uniform vec3 u_lightColor;     // colour x intensity
uniform vec3 u_ambientSky;
uniform vec3 u_ambientGround;
uniform mat4 u_shadowMatrix;   // world -> shadow map [0, 1]^3
uniform highp sampler2DShadow u_shadowMap;
uniform vec4 u_shadowParams;   // strength (0 = off), depth bias, normal offset metres, filter radius texels
uniform vec2 u_shadowTexel;
uniform float u_receiveShadows;

float ShadowFactor(vec3 wp, vec3 n) {
  if (u_shadowParams.x <= 0.0 || u_receiveShadows < 0.5) return 1.0;
  vec4 sc = u_shadowMatrix * vec4(wp + n * u_shadowParams.z, 1.0);
  vec3 p = sc.xyz / sc.w;
  if (p.x <= 0.0 || p.x >= 1.0 || p.y <= 0.0 || p.y >= 1.0 || p.z >= 1.0) return 1.0;
  float sum = 0.0;
  vec2 step = u_shadowTexel * u_shadowParams.w;
  for (int x = -1; x <= 1; ++x)
    for (int y = -1; y <= 1; ++y)
      sum += texture(u_shadowMap, vec3(p.xy + vec2(float(x), float(y)) * step, p.z - u_shadowParams.y));
  return mix(1.0, sum / 9.0, u_shadowParams.x);
}

void main() {
  vec3 n = normalize(v_normal);
  if (!gl_FrontFacing) n = -n;
  vec4 albedo = _Color * _TintColor * v_color * texture(_MainTex, v_uv);
  float ndl = max(dot(n, -u_lightDir), 0.0);
  float shadow = ndl > 0.0 ? ShadowFactor(v_worldPos, n) : 1.0;
  vec3 ambient = mix(u_ambientGround, u_ambientSky, n.y * 0.5 + 0.5);
  vec3 color = albedo.rgb * (ambient + u_lightColor * (ndl * shadow)) + _EmissionColor.rgb;
  o_color = vec4(ApplyFog(color, v_worldPos), clamp(albedo.a * _Alpha, 0.0, 1.0));
}
)";

// Ignores light and shadow but still takes fog, so unlit objects fade with distance like lit ones.
constexpr const char* UNLIT_FRAGMENT = R"(
in vec3 v_worldPos;
in vec3 v_normal;
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
uniform vec4 _Color;
uniform vec4 _TintColor;
uniform float _Alpha;
uniform sampler2D _MainTex;
void main() {
  vec4 c = _Color * _TintColor * v_color * texture(_MainTex, v_uv);
  o_color = vec4(ApplyFog(c.rgb, v_worldPos), clamp(c.a * _Alpha, 0.0, 1.0));
}
)";

// Particles: a_position is the particle centre, a_normal.xy its corner offset in view space
// (size and spin already applied).
constexpr const char* PARTICLE_VERTEX = R"(
out vec3 v_worldPos;
out vec2 v_uv;
out vec4 v_color;
void main() {
  vec4 viewPos = u_view * vec4(a_position, 1.0);
  viewPos.xy += a_normal.xy;
  v_worldPos = a_position;
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = u_proj * viewPos;
}
)";

// The round dot needs UVs running from 0 to 1 across the quad: d is 0 at the centre and 1 at the
// middle of an edge, so the corners vanish. In additive mode the colour is multiplied by alpha
// here, so fading a particle dims the light it adds.
constexpr const char* PARTICLE_FRAGMENT = R"(
in vec3 v_worldPos;
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
uniform vec4 _Color;
uniform vec4 _TintColor;
uniform float _Alpha;
uniform float _Round;   // 1: a soft round dot (no texture needed), 0: the texture's shape
uniform float _Additive;
uniform sampler2D _MainTex;
void main() {
  vec4 c = _Color * _TintColor * v_color * texture(_MainTex, v_uv);
  float d = length(v_uv * 2.0 - 1.0);
  c.a *= mix(1.0, 1.0 - smoothstep(0.55, 1.0, d), _Round) * _Alpha;
  if (_Additive > 0.5) c.rgb *= c.a;
  o_color = vec4(c.rgb, clamp(c.a, 0.0, 1.0));
}
)";

// Trails: a_position is a point of the trail, a_normal its direction scaled by half the
// width, a_uv.y 0 or 1 for the two edges. The strip turns to face the camera.
constexpr const char* TRAIL_VERTEX = R"(
out vec3 v_worldPos;
out vec2 v_uv;
out vec4 v_color;
void main() {
  float halfWidth = length(a_normal);
  vec3 t = halfWidth > 0.0 ? a_normal / halfWidth : vec3(0.0, 1.0, 0.0);
  vec3 toCamera = normalize(u_cameraPos - a_position);
  vec3 side = cross(t, toCamera);
  float len = length(side);
  side = len > 1e-4 ? side / len : vec3(0.0, 1.0, 0.0);
  vec3 wp = a_position + side * halfWidth * (a_uv.y * 2.0 - 1.0);
  v_worldPos = wp;
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = u_viewProj * vec4(wp, 1.0);
}
)";

// The fourth power keeps most of the width solid: halfway from centre to edge the alpha is still
// 0.94, at the edge 0. A _Length of 0.5 fades the trail out between u = 0.3 and u = 0.5.
constexpr const char* TRAIL_FRAGMENT = R"(
in vec3 v_worldPos;
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
uniform vec4 _Color;
uniform vec4 _TintColor;
uniform float _Alpha;
uniform float _Additive;
uniform float _Length;  // the part of the trail shown, from the head: 1 all of it
uniform sampler2D _MainTex;
void main() {
  vec4 c = _Color * _TintColor * v_color * texture(_MainTex, v_uv);
  float edge = abs(v_uv.y * 2.0 - 1.0);
  float len = clamp(_Length, 0.0, 1.0);
  c.a *= (1.0 - edge * edge * edge * edge) * (1.0 - smoothstep(len * 0.6, len, v_uv.x)) * _Alpha;
  if (_Additive > 0.5) c.rgb *= c.a;
  o_color = vec4(c.rgb, clamp(c.a, 0.0, 1.0));
}
)";

using Type = ShaderPropertyDefault::Type;

ShaderPropertyDefault C(const char* name, Color c) { return {name, Type::Color, c, 0.0f}; }
ShaderPropertyDefault F(const char* name, float v) { return {name, Type::Float, {}, v}; }
ShaderPropertyDefault T(const char* name) { return {name, Type::Texture, {}, 0.0f}; }

std::string Vertex(const char* body) { return std::string(VERTEX_INPUTS) + body; }
std::string Fragment(const char* body, bool fog) {
  // u_cameraPos is declared ahead of FOG, which reads it; a body must therefore not declare it
  // again.
  return std::string("uniform vec3 u_cameraPos;\n") + (fog ? FOG : "") + body;
}

// `mutex` guards the map and `nextIndex`; `revision` is atomic so that it can be read without the
// lock.
struct Library {
  std::recursive_mutex mutex;
  std::map<std::string, std::unique_ptr<ShaderDesc>> shaders;
  uint32_t nextIndex = 0;
  std::atomic<uint64_t> revision{1};
};

void AddBuiltIns(Library& lib);

// AddBuiltIns is handed the library because calling Lib again while this static is being
// initialised would be undefined behaviour. The library is never freed, so descriptions outlast
// static teardown.
Library& Lib() {
  static auto* lib = [] {
    auto* l = new Library();
    AddBuiltIns(*l);
    return l;
  }();
  return *lib;
}

// Adds a description or replaces the one of the same name. Registering "Lit" again keeps its index
// 0 and raises the revision from 1 to 2; a new name leaves the revision alone, as nobody can hold
// an outdated copy of it.
const ShaderDesc& Put(Library& lib, ShaderDesc desc) {
  std::lock_guard lock(lib.mutex);
  auto& slot = lib.shaders[desc.name];
  // An empty slot means the name is new. The old index has to be read before the entry is
  // overwritten below.
  desc.index = slot ? slot->index : lib.nextIndex++;
  if (slot) {
    *slot = std::move(desc);  // entries stay put: materials hold pointers to them
    ++lib.revision;
  } else {
    slot = std::make_unique<ShaderDesc>(std::move(desc));
  }
  return *slot;
}

// The alpha-blended variant of an opaque shader: drawn after the opaque ones, back to front.
ShaderDesc Transparent(ShaderDesc d, const char* name) {
  d.name = name;
  d.blend = BlendMode::Alpha;
  d.depthWrite = false;
  d.castsShadows = false;
  d.renderQueue = RENDER_QUEUE_TRANSPARENT;
  return d;
}

// The order of the Put calls fixes the indices, from 0 for "Lit" to 7 for "Trail/Additive". Put
// takes its description by value, so the local ones can be changed and used again for the next
// variant.
void AddBuiltIns(Library& lib) {
  const std::vector<ShaderPropertyDefault> common = {C("_Color", Color::White()), C("_TintColor", Color::White()),
                                                     F("_Alpha", 1.0f), T("_MainTex")};
  auto lit = common;
  lit.push_back(C("_EmissionColor", Color::Black()));

  ShaderDesc d;
  d.name = "Lit";
  d.vertexSource = Vertex(LIT_VERTEX);
  d.fragmentSource = Fragment(LIT_FRAGMENT, true);
  d.defaults = lit;
  Put(lib, d);

  Put(lib, Transparent(d, "Lit/Transparent"));

  ShaderDesc u;
  u.name = "Unlit";
  u.vertexSource = Vertex(LIT_VERTEX);
  u.fragmentSource = Fragment(UNLIT_FRAGMENT, true);
  u.defaults = common;
  Put(lib, u);

  Put(lib, Transparent(u, "Unlit/Transparent"));

  auto particle = common;
  particle.push_back(F("_Round", 1.0f));
  ShaderDesc p;
  p.name = "Particles/Alpha";
  p.vertexSource = Vertex(PARTICLE_VERTEX);
  p.fragmentSource = Fragment(PARTICLE_FRAGMENT, false);
  p.blend = BlendMode::Alpha;
  p.cull = CullMode::Off;
  p.depthWrite = false;
  p.castsShadows = false;
  p.renderQueue = RENDER_QUEUE_TRANSPARENT;
  p.defaults = particle;
  p.defaults.push_back(F("_Additive", 0.0f));
  Put(lib, p);

  p.name = "Particles/Additive";
  p.blend = BlendMode::Additive;
  // Starts again from the shared list; otherwise the _Additive 0 of the alpha variant would stay
  // in it beside the new 1.
  p.defaults = particle;
  p.defaults.push_back(F("_Additive", 1.0f));
  Put(lib, p);

  // Takes over the particle's culling, depth, shadow and queue settings; whatever differs, blend
  // and defaults included, must be set again below.
  ShaderDesc t = p;
  t.name = "Trail";
  t.vertexSource = Vertex(TRAIL_VERTEX);
  t.fragmentSource = Fragment(TRAIL_FRAGMENT, false);
  t.blend = BlendMode::Alpha;
  t.defaults = common;
  t.defaults.push_back(F("_Length", 1.0f));
  t.defaults.push_back(F("_Additive", 0.0f));
  Put(lib, t);

  t.name = "Trail/Additive";
  t.blend = BlendMode::Additive;
  t.defaults = common;
  t.defaults.push_back(F("_Length", 1.0f));
  t.defaults.push_back(F("_Additive", 1.0f));
  Put(lib, t);
}

}  // namespace

const ShaderDesc& ShaderLibrary::Register(ShaderDesc desc) { return Put(Lib(), std::move(desc)); }

// Gives null for an unknown name. The pointer stays good after the lock is released, even if the
// name is registered again.
const ShaderDesc* ShaderLibrary::Find(const std::string& name) {
  auto& lib = Lib();
  std::lock_guard lock(lib.mutex);
  auto it = lib.shaders.find(name);
  return it == lib.shaders.end() ? nullptr : it->second.get();
}

// Looking it up once is enough: "Lit" is among the built-ins, and a replacement is written into
// the same object.
const ShaderDesc& ShaderLibrary::Default() {
  static const ShaderDesc* lit = Find("Lit");
  return *lit;
}

std::vector<std::string> ShaderLibrary::Names() {
  auto& lib = Lib();
  std::lock_guard lock(lib.mutex);
  std::vector<std::string> names;
  // The map is ordered, so the names come out sorted.
  for (const auto& [n, s] : lib.shaders) names.push_back(n);
  return names;
}

// Starts at 1 and rises with each replacement. The relaxed load only tells that something changed;
// it does not order reads of the descriptions themselves.
uint64_t ShaderLibrary::revision() { return Lib().revision.load(std::memory_order_relaxed); }

}  // namespace engine
