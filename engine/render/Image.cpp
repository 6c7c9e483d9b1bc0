#include "engine/render/Image.h"

namespace engine {

PLIMSETT_REGISTER_ASSET(Texture)

}  // namespace engine
