#pragma once
// Remote configuration on the desktop: the values come from remote_config.json in the data
// directory, a flat JSON object ({"meta_start": "20", "meta_inter": 1}); numbers and
// booleans are read as their JSON text. No file: defaults only, ready at once. A fetch delay
// (seconds of unscaled time) mimics the network.

#include <map>
#include <string>

#include "platform/analytics/AnalyticsService.h"

namespace platform {

class DesktopAnalyticsService final : public AnalyticsService {
 public:
  static constexpr const char* FILE_NAME = "remote_config.json";

  DesktopAnalyticsService(std::string dataDir, double fetchDelaySeconds = 0.0);

  void Initialize() override;
  bool IsRemoteConfigReady() const override { return _ready; }
  std::string GetRemoteValue(const std::string& key, const std::string& defaultValue) const override;

  void Update(float unscaledDeltaTime) override;
  void DumpState(nlohmann::json& out) const override;

 private:
  void Fetch();
  void ReadValues(const std::string& path, const nlohmann::json& root, const char* defaults);

  std::string _dataDir;
  double _delay;              // seconds
  double _remaining = 0.0;    // seconds until the fetch completes
  bool _initialized = false;
  bool _ready = false;
  bool _updatePending = false;  // ready, the updated event not raised yet
  std::map<std::string, std::string> _values;
};

}  // namespace platform
