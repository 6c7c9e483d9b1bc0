#pragma once
// The in-game debug options panel: it lists the options of a DebugOptionsModel under tabs
// and opens on a chosen tab. Implementations decide how it is drawn.

#include <string>

#include "platform/PlatformService.h"
#include "platform/debug/DebugOptionsModel.h"

namespace platform {

class DebugOptionsPanel : public PlatformService {
 public:
  DebugOptionsModel& options() { return _options; }
  const DebugOptionsModel& options() const { return _options; }

  // Opens on `tab`; an empty or unknown tab opens on the first one.
  void Open(const std::string& tab = {});
  void Close();
  bool IsOpen() const { return _open; }
  // The tab on show ("" while there are no tabs).
  const std::string& currentTab() const { return _currentTab; }

 protected:
  // After every Open (also one that only changes the tab).
  virtual void OnOpened() {}
  virtual void OnClosed() {}
  // The drawing picked another tab.
  void SetCurrentTab(const std::string& tab) { _currentTab = tab; }

 private:
  DebugOptionsModel _options;
  bool _open = false;
  std::string _currentTab;
};

}  // namespace platform
