/*
 * Formats each message as "[level] text" and sends it to stderr, an optional file and the
 * subscribers, in that order. One mutex guards the outputs and their settings, while the per-level
 * counts are atomics that Count reads without locking.
 */
#include "engine/log/Log.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdio>
#include <mutex>

namespace engine {

namespace {
struct LogState {
  // Recursive, because subscribers are raised with the lock held and may log themselves from the
  // same thread.
  std::recursive_mutex mutex;
  FILE* file = nullptr;
  LogLevel stderrLevel = LogLevel::Info;
  bool stderrEnabled = true;
  std::array<std::atomic<int>, 5> counts{};
  Event<LogLevel, std::string_view> onMessage;
};
// Appends only to a regular file: a FIFO or device in its place would block or swallow the
// log, so it is left alone and the log goes to stderr only.
FILE* OpenLogFile(const std::string& path) {
  // O_NONBLOCK makes opening a FIFO that has no reader fail at once instead of waiting for one.
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) return nullptr;
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    // Printed directly because SetFile has closed the old file but not yet replaced its pointer;
    // Log::Write would use the closed one.
    std::fprintf(stderr, "[error] %s is not a regular file: the log is not kept there\n", path.c_str());
    return nullptr;
  }
  FILE* file = ::fdopen(fd, "a");
  if (!file) ::close(fd);
  return file;
}

LogState& State() {
  static LogState* state = new LogState();  // never destroyed: logging works during static teardown
  return *state;
}
}  // namespace

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    case LogLevel::Exception: return "exception";
    case LogLevel::Assertion: return "assertion";
  }
  return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
  auto& s = State();
  s.counts[static_cast<size_t>(level)]++;
  std::lock_guard lock(s.mutex);
  if (s.stderrEnabled && level >= s.stderrLevel) {
    fmt::print(stderr, "[{}] {}\n", LogLevelName(level), message);
  }
  if (s.file) {
    fmt::print(s.file, "[{}] {}\n", LogLevelName(level), message);
    // Flushed per message so that a crash does not lose lines still in the stdio buffer.
    std::fflush(s.file);
  }
  // The view is only good during the call; subscribers that keep the text must copy it.
  s.onMessage.Raise(level, message);
}

Event<LogLevel, std::string_view>& Log::OnMessage() { return State().onMessage; }

void Log::SetFile(const std::string& path) {
  auto& s = State();
  std::lock_guard lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = path.empty() ? nullptr : OpenLogFile(path);
}

void Log::SetStderrLevel(LogLevel minimum) {
  std::lock_guard lock(State().mutex);
  State().stderrLevel = minimum;
}

void Log::SetStderrEnabled(bool enabled) {
  std::lock_guard lock(State().mutex);
  State().stderrEnabled = enabled;
}

int Log::Count(LogLevel level) { return State().counts[static_cast<size_t>(level)].load(); }

void Log::ResetCounts() {
  for (auto& c : State().counts) c = 0;
}

}  // namespace engine
