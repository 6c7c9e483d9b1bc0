#pragma once
// Renders each frame (stage 8) through the active back-end: cameras in depth order with
// culling and sorting, the sun's shadow map, then the UI overlays of OverlayQueue, then the
// debug overlay. Headless runs use the null back-end, which draws nothing but takes (and
// drains) the same frame.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/render/DrawCollector.h"
#include "engine/render/Renderer.h"

namespace engine {

class Camera;
class Light;

class RenderSystem final : public EngineSystem {
 public:
  RenderSystem();
  ~RenderSystem() override;
  const char* SystemName() const override { return "RenderSystem"; }
  // The running engine's render system; null when no engine runs.
  static RenderSystem* Get();

  // Replaces the back-end (null: back to the null back-end).
  void SetRenderer(std::unique_ptr<Renderer> renderer);
  Renderer& renderer() { return *_active; }
  bool hasPixelRenderer() const { return _active->drawsPixels(); }
  // Headless screenshots: frame `frameIndex` (or an earlier frame in which a quit was
  // requested) is drawn with `renderer`, which stays the back-end afterwards. Every frame
  // before it costs nothing on the GPU.
  void RenderFinalFrameWith(std::unique_ptr<Renderer> renderer, uint64_t frameIndex);
  // Headless runs with nothing to show: frames the back-end would not draw (the null
  // back-end) are not prepared at all: no culling, sorting, shadow casters or UI draw lists.
  // A final frame asked for with RenderFinalFrameWith is still drawn in full. Off by
  // default: tests count what the null back-end is given.
  void SetSkipUndrawnFrames(bool skip) { _skipUndrawnFrames = skip; }
  bool skipUndrawnFrames() const { return _skipUndrawnFrames; }
  // Whether this frame's render stage draws (the UI builds its draw lists only then).
  bool WillDrawThisFrame() const;
  // Writes the last drawn frame as a PNG; false with `error` set when there are no pixels.
  bool SaveScreenshot(const std::string& path, std::string& error);

  // Counts of the last drawn frame.
  const RenderStats& stats() const { return _active->stats(); }
  uint64_t renderedFrames() const { return _renderedFrames; }

  void OnInput() override;
  void OnRender() override;
  void OnSceneActivated(Scene& scene) override;
  void OnDumpState(nlohmann::json& state) override;

  // Draws the current state now (also used by OnRender).
  void RenderFrame();

 private:
  bool FinalFrameDue() const;
  void BuildLighting(FrameState& frame, const Light* sun) const;
  void BuildShadows(FrameState& frame, const Light& sun, const Camera& camera);
  void DrawCamera(const Camera& camera);

  std::unique_ptr<Renderer> _null;
  std::unique_ptr<Renderer> _owned;
  Renderer* _active = nullptr;
  std::unique_ptr<Renderer> _finalRenderer;
  uint64_t _finalFrame = 0;
  DrawCollector _collector;
  DrawCollector _shadowCollector;
  std::vector<Camera*> _cameraOrder;
  std::vector<OverlayQueue::Item> _overlays;
  uint64_t _renderedFrames = 0;
  int _statsWindow = 0;
  bool _skipUndrawnFrames = false;
};

}  // namespace engine
