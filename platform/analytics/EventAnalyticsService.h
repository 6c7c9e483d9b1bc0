#pragma once
// The event analytics service: named events with or without parameters, buffered until
// flushed. Main thread only.

#include <string>

#include "platform/PlatformService.h"
#include "platform/analytics/AnalyticsParameters.h"

namespace platform {

class EventAnalyticsService : public PlatformService {
 public:
  virtual void ReportEvent(const std::string& name) = 0;
  virtual void ReportEvent(const std::string& name, const AnalyticsParameters& parameters) = 0;
  // Sends the buffered events now.
  virtual void Flush() = 0;
};

}  // namespace platform
