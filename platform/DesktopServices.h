#pragma once
// Installs the desktop implementations of every platform service.

#include <string>
#include <vector>

#include "platform/ads/AdSettings.h"

namespace platform {

struct DesktopServicesOptions {
  std::string dataDir;        // where ads.json, remote_config.json, analytics.jsonl... live
  bool headless = true;       // no window: nothing is opened, ads close on their own
  bool deterministic = true;  // SDK threads are joined at the end of every frame
  // Applied on top of ads.json, each "KEY=VALUE" (--ad flags).
  std::vector<std::string> adOverrides;
  int androidSdkLevel = 33;
  double remoteConfigDelay = 0.0;  // seconds of unscaled time

  // The running engine's data directory and mode.
  static DesktopServicesOptions FromApplication();
};

class DesktopServices {
 public:
  // Installs every desktop service; false when an ad override is bad (logged; the ad
  // settings then come from ads.json alone).
  static bool Install(const DesktopServicesOptions& options);
  // The ad settings these options give: defaults, ads.json, then the overrides.
  static AdSettings LoadAdSettings(const DesktopServicesOptions& options, std::string& error);
};

}  // namespace platform
