#include "engine/render/Image.h"

#include "engine/render/GpuResources.h"

namespace engine {

PLIMSETT_REGISTER_ASSET(Texture)

Texture::~Texture() { GpuResources::NotifyTextureDestroyed(this); }

}  // namespace engine
