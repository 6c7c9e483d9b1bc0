#include "engine/render/Image.h"

#include "engine/render/GpuResources.h"

namespace engine {

PLIMSETT_REGISTER_ASSET(Texture)

Texture::~Texture() { GpuResources::NotifyTextureDestroyed(this); }

const Image& Texture::pixels() const {
  if (_painter) {
    const std::function<Image()> painter = std::move(_painter);
    _painter = nullptr;
    // Textures are shared and never made const: the picture is this texture's own state,
    // filled in late.
    const_cast<Texture*>(this)->image = painter();
  }
  return image;
}

}  // namespace engine
