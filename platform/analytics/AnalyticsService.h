#pragma once
// The analytics service with remote configuration: initialised once at start, it fetches
// text values the game reads with a default. Main thread only; the updated event is raised
// on the main thread.

#include <string>

#include "engine/events/Event.h"
#include "platform/PlatformService.h"

namespace platform {

class AnalyticsService : public PlatformService {
 public:
  virtual void Initialize() = 0;
  virtual bool IsRemoteConfigReady() const = 0;
  // Raised each time remote values were fetched (the first time included).
  engine::Event<>& OnRemoteConfigUpdated() { return _onRemoteConfigUpdated; }
  // The remote value of `key` as text, or `defaultValue` when the key is absent or the
  // configuration is not ready.
  virtual std::string GetRemoteValue(const std::string& key, const std::string& defaultValue) const = 0;

 protected:
  engine::Event<> _onRemoteConfigUpdated;
};

}  // namespace platform
