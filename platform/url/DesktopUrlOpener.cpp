/*
 * Supplies the opening step that UrlOpener::Open reaches once an address has passed its check. The
 * address goes through a replaceable function, and only those it reports as opened are remembered
 * and shown by DumpState.
 */
#include "platform/url/DesktopUrlOpener.h"

#include <SDL.h>
#include <nlohmann/json.hpp>

#include "engine/log/Log.h"

namespace platform {

DesktopUrlOpener::DesktopUrlOpener(bool headless, SystemOpen systemOpen)
    : _headless(headless), _systemOpen(std::move(systemOpen)) {
  // An empty std::function would throw when called, so the SDL version takes its place.
  if (!_systemOpen) {
    _systemOpen = [](const std::string& url) {
      if (SDL_OpenURL(url.c_str()) == 0) return true;
      engine::Log::Error("cannot open '{}': {}", PrintableUrl(url), SDL_GetError());
      return false;
    };
  }
}

bool DesktopUrlOpener::OpenAllowed(const std::string& url) {
  if (_headless) {
    engine::Log::Info("headless: not opening '{}'", PrintableUrl(url));
    return false;
  }
  if (!_systemOpen(url)) return false;
  engine::Log::Info("opened '{}'", PrintableUrl(url));
  _opened.push_back(url);
  return true;
}

void DesktopUrlOpener::DumpState(nlohmann::json& out) const { out["url"] = {{"opened", _opened}}; }

}  // namespace platform
