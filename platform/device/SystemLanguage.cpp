/*
 * Builds the tag from the first locale SDL lists, adding the country after a hyphen when there is
 * one.
 */
#include "platform/device/SystemLanguage.h"

#include <SDL.h>

namespace platform {

std::string SystemLanguage() {
  SDL_Locale* locales = SDL_GetPreferredLocales();
  if (!locales) return "";
  std::string tag;
  if (locales[0].language) {
    tag = locales[0].language;
    if (locales[0].country) tag += std::string("-") + locales[0].country;
  }
  SDL_free(locales);
  return tag;
}

}  // namespace platform
