/*
 * Settles the current tab and the open flag before calling the subclass hooks, so OnOpened and
 * OnClosed see the new state.
 */
#include "platform/debug/DebugOptionsPanel.h"

#include "engine/log/Log.h"

namespace platform {

void DebugOptionsPanel::Open(const std::string& tab) {
  if (_options.FindTab(tab)) {
    _currentTab = tab;
  } else {
    if (!tab.empty()) engine::Log::Warning("debug options: no tab '{}'; opening the first tab", tab);
    _currentTab = _options.tabs().empty() ? std::string() : _options.tabs().front().name;
  }
  _open = true;
  OnOpened();
}

void DebugOptionsPanel::Close() {
  // Closing a closed panel doesn't call OnClosed again.
  if (!_open) return;
  _open = false;
  OnClosed();
}

}  // namespace platform
