/*
 * Open checks each address before the implementation sees it, and PrintableUrl prepares addresses
 * for the log.
 */
#include "platform/url/UrlOpener.h"

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "platform/url/UrlPolicy.h"

namespace platform {

namespace {
constexpr size_t MAX_LOGGED = 200;  // bytes of an address written to the log
}

std::string PrintableUrl(const std::string& url) {
  std::string out;
  for (size_t i = 0; i < url.size() && i < MAX_LOGGED; ++i) {
    // Where char is signed, bytes from 0x80 up would be negative and be escaped as control
    // characters. A newline comes out as \x0a.
    const auto c = static_cast<unsigned char>(url[i]);
    if (c < 0x20 || c == 0x7f) {
      out += fmt::format("\\x{:02x}", c);
    } else {
      out += static_cast<char>(c);
    }
  }
  if (url.size() > MAX_LOGGED) out += "...";
  return out;
}

bool UrlOpener::Open(const std::string& url) {
  if (!IsOpenableUrl(url)) {
    engine::Log::Warning("URL refused: '{}' is not an http or https address", PrintableUrl(url));
    OnRefused(url);
    return false;
  }
  return OpenAllowed(url);
}

}  // namespace platform
