#pragma once
// The back-end's own shaders (shadow depth, gradient sky, UI overlay); material shaders come
// from ShaderLibrary. Bodies only: the renderer adds the version line.

namespace engine::gl_shaders {

inline constexpr const char* SHADOW_VERTEX = R"(
layout(location = 0) in vec3 a_position;
uniform mat4 u_model;
uniform mat4 u_viewProj;
void main() { gl_Position = u_viewProj * (u_model * vec4(a_position, 1.0)); }
)";

inline constexpr const char* SHADOW_FRAGMENT = R"(
void main() {}
)";

// A triangle over the whole view; the ray through each pixel picks the sky colour.
inline constexpr const char* SKY_VERTEX = R"(
uniform mat4 u_invViewProj;
out vec3 v_dir;
void main() {
  vec2 p = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2)) * 2.0 - 1.0;
  vec4 a = u_invViewProj * vec4(p, -1.0, 1.0);
  vec4 b = u_invViewProj * vec4(p, 1.0, 1.0);
  v_dir = b.xyz / b.w - a.xyz / a.w;
  gl_Position = vec4(p, 1.0, 1.0);
}
)";

inline constexpr const char* SKY_FRAGMENT = R"(
in vec3 v_dir;
out vec4 o_color;
uniform vec3 u_skyTop;
uniform vec3 u_skyHorizon;
uniform vec3 u_skyBottom;
void main() {
  vec3 d = normalize(v_dir);
  vec3 c = d.y >= 0.0 ? mix(u_skyHorizon, u_skyTop, pow(clamp(d.y, 0.0, 1.0), 0.6))
                      : mix(u_skyHorizon, u_skyBottom, pow(clamp(-d.y, 0.0, 1.0), 0.45));
  // Half a step of noise hides the bands of an 8-bit gradient.
  float n = fract(sin(dot(gl_FragCoord.xy, vec2(12.9898, 78.233))) * 43758.5453);
  o_color = vec4(c + (n - 0.5) / 255.0, 1.0);
}
)";

inline constexpr const char* UI_VERTEX = R"(
layout(location = 0) in vec2 a_position;
layout(location = 1) in vec2 a_uv;
layout(location = 2) in vec4 a_color;
uniform vec2 u_screen;
out vec2 v_uv;
out vec4 v_color;
void main() {
  v_uv = a_uv;
  v_color = a_color;
  gl_Position = vec4(a_position / u_screen * 2.0 - 1.0, 0.0, 1.0);
}
)";

inline constexpr const char* UI_FRAGMENT = R"(
in vec2 v_uv;
in vec4 v_color;
out vec4 o_color;
uniform sampler2D u_texture;
uniform float u_alphaTexture;  // 1: the texture is coverage in alpha (font atlas)
void main() {
  vec4 t = texture(u_texture, v_uv);
  o_color = u_alphaTexture > 0.5 ? vec4(v_color.rgb, v_color.a * t.a) : v_color * t;
}
)";

}  // namespace engine::gl_shaders
