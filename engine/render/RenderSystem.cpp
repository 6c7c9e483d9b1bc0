/*
 * Turns the registered renderers, cameras and lights into one frame of calls on the active
 * back-end. OnRender first swaps in the final renderer if it is due, may then skip the frame, and
 * otherwise hands over to RenderFrame. That prepares the renderers, works out lighting and shadow
 * casters, draws the cameras by depth and ends with the overlays. `_active` points at either
 * `_owned` or `_null`, and the collectors and lists are members so that their storage is reused
 * from frame to frame.
 */
#include "engine/render/RenderSystem.h"

#include <glm/gtc/matrix_transform.hpp>
#include <imgui.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/Screen.h"
#include "engine/core/Transform.h"
#include "engine/debug/DebugOverlay.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/NullRenderer.h"
#include "engine/render/PngFile.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderRegistry.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RendererComponent.h"
#include "engine/time/Time.h"

namespace engine {

PLIMSETT_REGISTER_SYSTEM(RenderSystem, 900)

namespace {

// Casters this far behind the shadowed volume (towards the light) still cast into it.
constexpr float SHADOW_CASTER_REACH = 40.0f;  // metres

Vec3 Rgb(const Color& c, float scale = 1.0f) { return Vec3(c.r, c.g, c.b) * scale; }

// The last answer of Get (asked several times a frame) and the engine it came from; a render
// system leaving clears it, so it never names a destroyed one.
const Engine* g_foundIn = nullptr;
RenderSystem* g_found = nullptr;

}  // namespace

// These settings are static and outlive an engine, so each new render system puts them back to
// their defaults.
RenderSystem::RenderSystem() : _null(std::make_unique<NullRenderer>()), _active(_null.get()) {
  RenderSettings::Reset();
  QualitySettings::Reset();
  DebugOverlay::Reset();
  _statsWindow = DebugOverlay::AddWindow("Rendering", [this] {
    const RenderStats& s = stats();
    const ImGuiIO& io = ImGui::GetIO();
    ImGui::Text("%s back-end, %dx%d", _active->name(), Screen::width(), Screen::height());
    ImGui::Text("%.1f fps (%.2f ms)", io.Framerate, io.Framerate > 0 ? 1000.0f / io.Framerate : 0.0f);
    ImGui::Text("draws %d, shadow draws %d, triangles %lld", s.drawCalls, s.shadowDrawCalls,
                static_cast<long long>(s.triangles));
    ImGui::Text("overlay commands %d, vertices %d", s.overlayCommands, s.overlayVertices);
    bool shadows = QualitySettings::shadows();
    if (ImGui::Checkbox("Shadows", &shadows)) QualitySettings::SetShadows(shadows);
    bool fog = RenderSettings::current().fog;
    if (ImGui::Checkbox("Fog", &fog)) RenderSettings::current().fog = fog;
  });
}

RenderSystem::~RenderSystem() {
  // The window's callback captures `this`, so it has to go before the object does.
  DebugOverlay::RemoveWindow(_statsWindow);
  // Clears the cache only when it names this object; another render system's entry stays.
  if (g_found == this) {
    g_found = nullptr;
    g_foundIn = nullptr;
  }
}

RenderSystem* RenderSystem::Get() {
  Engine* e = Engine::TryGet();
  if (!e) return nullptr;
  // An engine's systems are only ever added to, so the first render system stays the first.
  if (g_found && g_foundIn == e) return g_found;
  g_found = e->GetSystem<RenderSystem>();
  // A miss is not remembered, so a render system added later is found by the next call.
  g_foundIn = g_found ? e : nullptr;
  return g_found;
}

// Destroys the back-end owned until now, so references taken earlier from renderer() or stats()
// must not be used after this call.
void RenderSystem::SetRenderer(std::unique_ptr<Renderer> renderer) {
  _owned = std::move(renderer);
  _active = _owned ? _owned.get() : _null.get();
}

void RenderSystem::RenderFinalFrameWith(std::unique_ptr<Renderer> renderer, uint64_t frameIndex) {
  _finalRenderer = std::move(renderer);
  _finalFrame = frameIndex;
}

bool RenderSystem::SaveScreenshot(const std::string& path, std::string& error) {
  if (_renderedFrames == 0) {
    error = "no frame has been drawn";
    return false;
  }
  Image image;
  if (!_active->ReadFrame(image)) {
    error = std::string("the ") + _active->name() + " back-end keeps no pixels";
    return false;
  }
  return WritePng(image, path, error);
}

void RenderSystem::OnInput() { DebugOverlay::HandleToggleKeys(); }

void RenderSystem::OnSceneActivated(Scene& scene) {
  std::vector<DataError> errors;
  const auto& settings = scene.settings();
  static const nlohmann::json none;
  // operator[] on a const json needs the key to exist, hence the contains test first. The static
  // null stands for a scene without the section and makes Apply fall back to the defaults.
  RenderSettings::Apply(settings.is_object() && settings.contains("render") ? settings["render"] : none, scene.path(), errors);
  for (const auto& e : errors) Log::Error("{}", e.ToString());
}

void RenderSystem::OnDumpState(nlohmann::json& state) {
  const RenderStats& s = stats();
  state["render"] = {{"backEnd", _active->name()},      {"frames", _renderedFrames},
                     {"drawCalls", s.drawCalls},        {"shadowDrawCalls", s.shadowDrawCalls},
                     {"overlayCommands", s.overlayCommands}, {"shadows", QualitySettings::shadows()}};
}

// With `_finalFrame` 10, frames 0 to 9 answer false unless a quit is requested. Once OnRender has
// moved `_finalRenderer` out this is false again, so the swap happens once per request.
bool RenderSystem::FinalFrameDue() const {
  if (!_finalRenderer) return false;
  Engine* e = Engine::TryGet();
  const uint64_t frame = e ? e->frameCount() : 0;
  return frame >= _finalFrame || Application::isQuitRequested();
}

// FinalFrameDue is part of the answer because callers earlier in the frame ask before OnRender has
// swapped the back-end in; without it they would build nothing for the final frame.
bool RenderSystem::WillDrawThisFrame() const {
  // The debug overlay (Dear ImGui) lays its windows out over several frames: it gets them all.
  return !_skipUndrawnFrames || _active->drawsPixels() || FinalFrameDue() || DebugOverlay::visible();
}

void RenderSystem::OnRender() {
  // Has to come before the check below, which then sees the new back-end through `_active`.
  if (FinalFrameDue()) SetRenderer(std::move(_finalRenderer));
  if (!WillDrawThisFrame()) return;
  RenderFrame();
}

void RenderSystem::BuildLighting(FrameState& frame, const Light* sun) const {
  const RenderSettingsData& rs = RenderSettings::current();
  LightingState& l = frame.lighting;
  if (sun) {
    l.lightDirection = glm::normalize(sun->direction());
    // A negative intensity counts as 0, so a light cannot subtract colour.
    l.lightColor = Rgb(sun->color, std::max(0.0f, sun->intensity));
  } else {
    // Without a sun the direction keeps its unit-length default and black removes the light's
    // share, leaving ambient only.
    l.lightColor = Vec3(0.0f);
  }
  l.ambientSky = Rgb(rs.ambientSkyColor, rs.ambientIntensity);
  l.ambientGround = Rgb(rs.ambientGroundColor, rs.ambientIntensity);
  l.skyTop = rs.skyTopColor;
  l.skyHorizon = rs.skyHorizonColor;
  l.skyBottom = rs.skyBottomColor;
  l.fog = rs.fog;
  l.fogColor = rs.fogColor;
  l.fogStart = rs.fogStartDistance;
  // Keeps the fog ramp from having no width or running backwards: start 25 and end 20 give an end
  // of 25.01.
  l.fogEnd = std::max(rs.fogEndDistance, rs.fogStartDistance + 0.01f);
}

// Fits an orthographic light view around the near part of one camera's view and gathers what casts
// into it. The result goes into the frame, so every camera drawn in that frame shares this one
// map.
void RenderSystem::BuildShadows(FrameState& frame, const Light& sun, const Camera& camera) {
  ShadowState& s = frame.shadows;
  const int resolution = QualitySettings::shadowResolution();
  const float nearD = camera.nearClipPlane;
  // Near 0.3, far 1000 and a shadow distance of 30 end the slice at 30. The extra 0.1 keeps it
  // from collapsing when the near plane lies beyond the shadow distance.
  const float farD = std::max(nearD + 0.1f, std::min(camera.farClipPlane, QualitySettings::shadowDistance()));
  // A sphere around the shadowed part of the view: its size does not change as the camera
  // turns, so shadows do not swim.
  Vec3 corners[8];
  int n = 0;
  for (float d : {nearD, farD})
    for (float x : {0.0f, 1.0f})
      for (float y : {0.0f, 1.0f}) corners[n++] = camera.ViewportToWorldPoint({x, y, d});
  Vec3 center(0.0f);
  for (const Vec3& c : corners) center += c;
  center /= 8.0f;
  float radius = 0.0f;
  for (const Vec3& c : corners) radius = std::max(radius, glm::length(c - center));
  // Rounds up to the next half metre, 17.2 to 17.5, so that tiny rounding differences in the
  // corners rarely alter the map's scale.
  radius = std::ceil(radius * 2.0f) * 0.5f;

  const Vec3 dir = glm::normalize(sun.direction());
  // lookAt breaks down when up is parallel to the view direction, so a nearly vertical light uses
  // Z instead.
  const Vec3 up = std::fabs(dir.y) > 0.99f ? Vec3(0, 0, 1) : Vec3(0, 1, 0);
  // With a radius of 20 the eye sits 60 m from the centre and depth runs from 0 to 80: the first
  // 40 m hold casters outside the sphere, the rest the sphere itself.
  const float back = radius + SHADOW_CASTER_REACH;
  const Mat4 view = glm::lookAt(center - dir * back, center, up);
  Mat4 proj = glm::ortho(-radius, radius, -radius, radius, 0.0f, back + radius);
  // Whole-texel steps of the light's view keep edges from crawling while the camera moves.
  const Mat4 vp = proj * view;
  // The world origin is a fixed point to measure from; w is 1 in an orthographic projection, so no
  // divide is needed. If it lands on texel 100.3, the projection is shifted by -0.3 texel, which
  // is -0.3 / 1024 in clip units for a 2048 map.
  Vec4 origin = vp * Vec4(0, 0, 0, 1);
  const float half = static_cast<float>(resolution) * 0.5f;
  const Vec2 texel(origin.x * half, origin.y * half);
  const Vec2 offset = (glm::round(texel) - texel) / half;
  proj[3][0] += offset.x;
  proj[3][1] += offset.y;

  s.enabled = true;
  s.lightViewProjection = proj * view;
  s.resolution = resolution;
  s.strength = std::clamp(sun.shadowStrength, 0.0f, 1.0f);
  s.bias = sun.shadowBias;
  s.normalBias = sun.shadowNormalBias;
  s.filterRadius = sun.shadows == LightShadows::Soft ? 1.6f : 0.5f;

  // Culls against the light's volume, not the camera's, so objects out of view can still throw
  // shadows into it.
  _shadowCollector.Begin(Frustum::FromMatrix(s.lightViewProjection), center - dir * back, dir,
                         static_cast<uint32_t>(camera.cullingMask), DrawCollector::Purpose::ShadowCasters);
  for (const RendererComponent* r : RenderRegistry::renderers()) r->CollectDraws(_shadowCollector);
  _shadowCollector.Sort();
  // The frame only borrows this list, so `_shadowCollector` must stay untouched until the back-end
  // has finished with the frame.
  frame.shadowCasters = &_shadowCollector.sorted();
}

void RenderSystem::DrawCamera(const Camera& camera) {
  ViewState v;
  v.view = camera.worldToCameraMatrix();
  v.projection = camera.projectionMatrix();
  v.viewProjection = v.projection * v.view;
  v.position = camera.transform()->position();
  v.pixelRect = camera.pixelRect();
  v.clearFlags = camera.clearFlags;
  v.clearColor = camera.backgroundColor;
  // One collector serves every camera in turn, so a back-end must not keep the item list after
  // DrawView returns.
  _collector.Begin(Frustum::FromMatrix(v.viewProjection), v.position, camera.transform()->forward(),
                   static_cast<uint32_t>(camera.cullingMask), DrawCollector::Purpose::View);
  for (const RendererComponent* r : RenderRegistry::renderers()) r->CollectDraws(_collector);
  _collector.Sort();
  _active->DrawView(v, _collector.sorted());
}

void RenderSystem::RenderFrame() {
  // Comes before any CollectDraws, shadow casters included, as culling needs this frame's bounds.
  // The loop walks the live registry, so PrepareForRender must not enable or disable renderers.
  for (RendererComponent* r : RenderRegistry::renderers()) r->PrepareForRender();

  FrameState frame;
  frame.width = Screen::width();
  frame.height = Screen::height();
  Light* sun = Light::sun();
  BuildLighting(frame, sun);

  _cameraOrder.clear();
  for (Camera* c : RenderRegistry::cameras())
    if (c->isActiveAndEnabled()) _cameraOrder.push_back(c);
  // Insertion sort: a handful of cameras, stable, and (unlike std::stable_sort) no buffer.
  for (size_t i = 1; i < _cameraOrder.size(); ++i)
    for (size_t j = i; j > 0 && _cameraOrder[j]->depth < _cameraOrder[j - 1]->depth; --j)
      std::swap(_cameraOrder[j], _cameraOrder[j - 1]);

  // Without a main camera the shadow state stays disabled and the caster list null, even if other
  // cameras draw.
  Camera* mainCamera = Camera::main();
  if (sun && mainCamera && sun->shadows != LightShadows::None && QualitySettings::shadows())
    BuildShadows(frame, *sun, *mainCamera);

  _active->BeginFrame(frame);
  for (const Camera* c : _cameraOrder) DrawCamera(*c);
  OverlayQueue::TakeSorted(_overlays);
  _active->DrawOverlays(_overlays);
  if (DebugOverlay::visible() && _active->supportsDebugOverlay()) {
    _active->BeginDebugOverlay();
    _active->DrawDebugOverlay(DebugOverlay::BuildFrame(Time::unscaledDeltaTime()));
  }
  _active->EndFrame();
  // SaveScreenshot refuses to read pixels while this is still 0.
  ++_renderedFrames;
}

}  // namespace engine
