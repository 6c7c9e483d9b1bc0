/*
 * Defines the GL function pointers and fills them in list order, stopping at the first name the
 * context cannot resolve.
 */
#include "engine/render/gl/GLApi.h"

namespace engine::gl {

#define PLIMSETT_GL_DEFINE(type, name) type name = nullptr;
PLIMSETT_GL_FUNCTIONS(PLIMSETT_GL_DEFINE)
#undef PLIMSETT_GL_DEFINE

bool Load(GetProcAddress getProc, std::string& error) {
// On failure the pointers earlier in the list stay set, and later ones keep their old value.
#define PLIMSETT_GL_LOAD(type, name)                     \
  name = reinterpret_cast<type>(getProc(#name));         \
  if (!name) {                                           \
    error = "the GL context has no " #name;              \
    return false;                                        \
  }
  PLIMSETT_GL_FUNCTIONS(PLIMSETT_GL_LOAD)
#undef PLIMSETT_GL_LOAD
  return true;
}

}  // namespace engine::gl
