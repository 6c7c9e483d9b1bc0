/*
 * Adds up what each stage of a frame is given, without drawing, and leaves the totals to
 * FinishStats at the end.
 */
#include "engine/render/NullRenderer.h"

#include <imgui.h>

#include "engine/render/Mesh.h"

namespace engine {

void NullRenderer::BeginFrame(const FrameState& frame) {
  // One draw per caster, counted only when shadows are on and a caster list is present.
  if (frame.shadows.enabled && frame.shadowCasters) _stats.shadowDrawCalls += static_cast<int>(frame.shadowCasters->size());
}

void NullRenderer::DrawView(const ViewState&, const std::vector<const DrawItem*>& items) {
  ++_stats.views;
  _stats.drawCalls += static_cast<int>(items.size());
  // Every item must have a mesh, since it is read without a check.
  for (const DrawItem* item : items) _stats.triangles += static_cast<int64_t>(item->mesh->triangleCount());
}

void NullRenderer::DrawOverlays(const std::vector<OverlayQueue::Item>& overlays) {
  for (const auto& o : overlays) {
    _stats.overlayCommands += static_cast<int>(o.list->commands.size());
    _stats.overlayVertices += static_cast<int>(o.list->vertices.size());
  }
}

void NullRenderer::DrawDebugOverlay(ImDrawData* data) {
  if (!data) return;
  for (int i = 0; i < data->CmdListsCount; ++i) _stats.debugOverlayCommands += data->CmdLists[i]->CmdBuffer.Size;
}

void NullRenderer::EndFrame() { FinishStats(); }

}  // namespace engine
