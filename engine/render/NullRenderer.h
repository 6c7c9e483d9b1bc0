#pragma once
// A back-end that draws nothing: headless runs and logic tests. It still takes every frame
// as the GL back-end would (views, draws, overlays) and counts it, so tests and benchmarks
// see what would have been drawn.

#include "engine/render/Renderer.h"

namespace engine {

class NullRenderer final : public Renderer {
 public:
  const char* name() const override { return "null"; }
  bool drawsPixels() const override { return false; }
  void BeginFrame(const FrameState& frame) override;
  void DrawView(const ViewState& view, const std::vector<const DrawItem*>& items) override;
  void DrawOverlays(const std::vector<OverlayQueue::Item>& overlays) override;
  void DrawDebugOverlay(ImDrawData* data) override;
  bool supportsDebugOverlay() const override { return true; }
  void EndFrame() override;
};

}  // namespace engine
