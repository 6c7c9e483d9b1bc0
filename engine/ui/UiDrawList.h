#pragma once
// What the UI hands the renderer each frame: indexed triangles in screen pixels (origin
// bottom-left), grouped by texture and clip rectangle, in back-to-front order.

#include <cstdint>
#include <vector>

#include "engine/core/Math.h"

namespace engine {

class Texture;

struct UiVertex {
  Vec2 position;  // pixels, origin bottom-left
  Vec2 uv;        // texture coordinates, (0, 0) at the image's top-left
  Color color;    // multiplied with the texture
};

struct UiDrawCommand {
  const Texture* texture = nullptr;  // null: plain colour
  uint32_t firstIndex = 0;
  uint32_t indexCount = 0;
  Rect clip{};  // pixels; zero width = no clipping
  bool alphaTexture = false;  // the texture holds coverage in its alpha only (font atlas)
};

class UiDrawList {
 public:
  std::vector<UiVertex> vertices;
  std::vector<uint32_t> indices;
  std::vector<UiDrawCommand> commands;

  void Clear() {
    vertices.clear();
    indices.clear();
    commands.clear();
  }
  // Appends a quad (corners in counter-clockwise order from bottom-left); merges into the
  // last command when texture and clip match.
  void AddQuad(const Texture* texture, const Vec2 corners[4], const Vec2 uvs[4], const Color& color,
               const Rect& clip = {}, bool alphaTexture = false) {
    const auto base = static_cast<uint32_t>(vertices.size());
    for (int i = 0; i < 4; ++i) vertices.push_back(UiVertex{corners[i], uvs[i], color});
    const uint32_t idx[6] = {base, base + 1, base + 2, base, base + 2, base + 3};
    BeginCommand(texture, clip, alphaTexture);
    indices.insert(indices.end(), idx, idx + 6);
    commands.back().indexCount += 6;
  }
  // Starts (or continues) a command for triangles the caller appends itself.
  void BeginCommand(const Texture* texture, const Rect& clip, bool alphaTexture) {
    if (commands.empty() || commands.back().texture != texture || !(commands.back().clip == clip) ||
        commands.back().alphaTexture != alphaTexture) {
      commands.push_back(UiDrawCommand{texture, static_cast<uint32_t>(indices.size()), 0, clip, alphaTexture});
    }
  }
};

// Overlays to draw on top of the 3D view this frame (canvases, the ad overlay), lowest
// sort order first. The UI submits after LateUpdate; the renderer draws and clears them.
class OverlayQueue {
 public:
  struct Item {
    const UiDrawList* list;
    int sortOrder;
  };
  static void Submit(const UiDrawList* list, int sortOrder);
  static std::vector<Item> TakeSorted();
  // Same, into a caller's vector whose capacity is reused frame after frame (no allocation).
  static void TakeSorted(std::vector<Item>& out);
  static size_t pendingCount();
  // Drops what nobody drew (no renderer attached).
  static void Clear();
};

}  // namespace engine
