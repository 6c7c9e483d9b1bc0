#pragma once
// The back-end interface: the render system works out what to draw (cameras, culling,
// sorting, shadow casters, overlays) and a back-end draws it. Back-ends: OpenGL (desktop GL
// 3.3 core or GLES 3.0) and a null one for headless runs and tests.
//
// A frame: BeginFrame (shadow map from the casters) -> DrawView per camera in depth order ->
// DrawOverlays -> DrawDebugOverlay -> EndFrame.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/core/Math.h"
#include "engine/render/Camera.h"
#include "engine/render/DrawItem.h"
#include "engine/ui/UiDrawList.h"

struct ImDrawData;

namespace engine {

struct Image;

struct LightingState {
  Vec3 lightDirection{0, -1, 0};  // the way the light travels
  Vec3 lightColor{0, 0, 0};       // colour x intensity (black: no light)
  Vec3 ambientSky{0.5f, 0.5f, 0.5f};
  Vec3 ambientGround{0.3f, 0.3f, 0.3f};
  Color skyTop, skyHorizon, skyBottom;
  bool fog = false;
  Color fogColor;
  float fogStart = 0.0f, fogEnd = 1.0f;  // metres
};

struct ShadowState {
  bool enabled = false;
  Mat4 lightViewProjection{1.0f};  // world -> shadow clip space
  int resolution = 2048;           // texels a side
  float strength = 0.65f;
  float bias = 0.0015f;
  float normalBias = 0.03f;  // metres
  float filterRadius = 1.5f;  // texels between filter taps
};

struct FrameState {
  int width = 1, height = 1;  // pixels
  LightingState lighting;
  ShadowState shadows;
  // Sorted shadow casters (empty when shadows are off).
  const std::vector<const DrawItem*>* shadowCasters = nullptr;
};

struct ViewState {
  Mat4 view{1.0f}, projection{1.0f}, viewProjection{1.0f};
  Vec3 position{0, 0, 0};
  Rect pixelRect{};
  CameraClearFlags clearFlags = CameraClearFlags::Skybox;
  Color clearColor;
};

struct RenderStats {
  int views = 0;
  int drawCalls = 0;  // 3D, shadow pass excluded
  int shadowDrawCalls = 0;
  int64_t triangles = 0;
  int overlayCommands = 0;
  int overlayVertices = 0;
  int meshUploads = 0;
  int textureUploads = 0;
  int debugOverlayCommands = 0;
};

class Renderer {
 public:
  virtual ~Renderer() = default;
  virtual const char* name() const = 0;
  // False for the null back-end (nothing reaches a screen).
  virtual bool drawsPixels() const = 0;

  virtual void BeginFrame(const FrameState& frame) = 0;
  // `items` are sorted; opaque first, then transparent back to front.
  virtual void DrawView(const ViewState& view, const std::vector<const DrawItem*>& items) = 0;
  // Overlay lists in the order to draw them (lowest sort order first).
  virtual void DrawOverlays(const std::vector<OverlayQueue::Item>& overlays) = 0;
  virtual void DrawDebugOverlay(ImDrawData* /*data*/) {}
  // Called before the debug overlay builds its frame (the GL back-end prepares its fonts).
  virtual void BeginDebugOverlay() {}
  virtual bool supportsDebugOverlay() const { return false; }
  virtual void EndFrame() = 0;

  // The last finished frame, top row first; false when the back-end keeps no pixels.
  virtual bool ReadFrame(Image& /*out*/) { return false; }

  // Counts of the last finished frame.
  const RenderStats& stats() const { return _lastStats; }

 protected:
  RenderStats _stats;  // the frame being drawn
  void FinishStats() {
    _lastStats = _stats;
    _stats = {};
  }

 private:
  RenderStats _lastStats;
};

}  // namespace engine
