#pragma once
// Event analytics on the desktop: every event becomes one JSON line (see AnalyticsEventLine)
// appended to analytics.jsonl in the data directory. Events are buffered; Flush writes them
// and syncs the file to disk, so what was flushed survives a crash. Destruction flushes.

#include <string>
#include <vector>

#include "platform/analytics/EventAnalyticsService.h"

namespace platform {

class DesktopEventAnalytics final : public EventAnalyticsService {
 public:
  static constexpr const char* FILE_NAME = "analytics.jsonl";

  explicit DesktopEventAnalytics(std::string dataDir);
  ~DesktopEventAnalytics() override;

  void ReportEvent(const std::string& name) override;
  void ReportEvent(const std::string& name, const AnalyticsParameters& parameters) override;
  // False when the file could not be written; the unwritten events stay buffered.
  void Flush() override;
  bool FlushAndCheck();

  const std::string& session() const { return _session; }
  const std::string& path() const { return _path; }
  size_t bufferedCount() const { return _buffer.size(); }
  size_t reportedCount() const { return _reported; }

  void DumpState(nlohmann::json& out) const override;

 private:
  bool OpenFile();

  std::string _path;
  std::string _session;  // identifies this run's events
  std::vector<std::string> _buffer;  // lines, without their newline
  int _fd = -1;
  size_t _reported = 0;
  size_t _written = 0;
};

}  // namespace platform
