#pragma once
// Recording analytics services for tests: remote values set by the test, events kept with
// their parameters in order.

#include <map>
#include <string>
#include <vector>

#include "platform/analytics/AnalyticsService.h"
#include "platform/analytics/EventAnalyticsService.h"

namespace platform::testing {

class RecordingAnalyticsService final : public AnalyticsService {
 public:
  int initializeCalls = 0;
  bool ready = false;
  std::map<std::string, std::string> values;

  void Initialize() override { ++initializeCalls; }
  bool IsRemoteConfigReady() const override { return ready; }
  std::string GetRemoteValue(const std::string& key, const std::string& defaultValue) const override {
    if (!ready) return defaultValue;
    const auto it = values.find(key);
    return it == values.end() ? defaultValue : it->second;
  }
  // The fetch completes with these values: ready, then the updated event.
  void CompleteFetch(std::map<std::string, std::string> fetched) {
    values = std::move(fetched);
    ready = true;
    _onRemoteConfigUpdated.Raise();
  }
};

class RecordingEventAnalytics final : public EventAnalyticsService {
 public:
  struct Event {
    std::string name;
    AnalyticsParameters parameters;
    bool withParameters = false;
  };
  std::vector<Event> events;
  int flushCalls = 0;
  size_t flushedCount = 0;  // events reported before the last flush

  void ReportEvent(const std::string& name) override { events.push_back({name, {}, false}); }
  void ReportEvent(const std::string& name, const AnalyticsParameters& parameters) override {
    events.push_back({name, parameters, true});
  }
  void Flush() override {
    ++flushCalls;
    flushedCount = events.size();
  }

  const Event* Last() const { return events.empty() ? nullptr : &events.back(); }
};

}  // namespace platform::testing
