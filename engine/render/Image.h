#pragma once
// Pixels on the CPU side: RGBA8, rows from the top. Textures upload these; sprites,
// the font atlas and screenshots are made of them.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/data/Asset.h"

namespace engine {

struct Image {
  int width = 0;
  int height = 0;
  std::vector<uint8_t> rgba;  // width * height * 4 bytes
  bool empty() const { return width <= 0 || height <= 0; }
};

// A texture: an image plus how to sample it. `version` grows whenever the pixels change
// (a font atlas gaining glyphs) so the renderer knows to upload again.
class Texture : public AssetBase {
  PLIMSETT_ASSET(Texture)

 public:
  Texture() = default;
  ~Texture() override;  // frees the renderers' copies
  Texture(const Texture&) = delete;
  Texture& operator=(const Texture&) = delete;

  Image image;
  // Pixels painted on first use rather than when the texture is made: pictures drawn by code
  // that a run may never show (a headless run shows none) cost nothing until then. Readers
  // that need the pixels (the renderer's upload) go through pixels(), which paints them once.
  void PaintOnFirstUse(std::function<Image()> painter) { _painter = std::move(painter); }
  bool painted() const { return !_painter; }
  const Image& pixels() const;
  bool linearFilter = true;
  bool repeat = false;
  uint64_t version = 1;
  // Renderer-owned handle (0 = not uploaded yet).
  mutable uint32_t gpuHandle = 0;
  mutable uint64_t gpuVersion = 0;

 private:
  mutable std::function<Image()> _painter;
};

}  // namespace engine
