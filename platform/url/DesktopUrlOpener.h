#pragma once
// Opens addresses in the desktop's browser through SDL. Headless runs open nothing (there
// is no one to look) and say so in the log.

#include <functional>
#include <string>
#include <vector>

#include "platform/url/UrlOpener.h"

namespace platform {

class DesktopUrlOpener final : public UrlOpener {
 public:
  // Hands an address to the system; true on success. Defaults to SDL_OpenURL.
  using SystemOpen = std::function<bool(const std::string& url)>;

  explicit DesktopUrlOpener(bool headless, SystemOpen systemOpen = {});

  const std::vector<std::string>& opened() const { return _opened; }

  void DumpState(nlohmann::json& out) const override;

 protected:
  bool OpenAllowed(const std::string& url) override;

 private:
  bool _headless;
  SystemOpen _systemOpen;
  std::vector<std::string> _opened;
};

}  // namespace platform
