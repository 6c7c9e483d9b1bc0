#pragma once
// The engine's log: stderr, a file in the data directory, and a stream other code subscribes
// to (the debug console, tests). Safe to call from any thread; subscribers run on the thread
// that logged.

#include <fmt/format.h>

#include <string>
#include <string_view>

#include "engine/events/Event.h"

namespace engine {

enum class LogLevel { Info, Warning, Error, Exception, Assertion };

const char* LogLevelName(LogLevel level);

class Log {
 public:
  static void Write(LogLevel level, std::string_view message);

  template <class... A>
  static void Info(fmt::format_string<A...> f, A&&... a) { Write(LogLevel::Info, fmt::format(f, std::forward<A>(a)...)); }
  template <class... A>
  static void Warning(fmt::format_string<A...> f, A&&... a) { Write(LogLevel::Warning, fmt::format(f, std::forward<A>(a)...)); }
  template <class... A>
  static void Error(fmt::format_string<A...> f, A&&... a) { Write(LogLevel::Error, fmt::format(f, std::forward<A>(a)...)); }
  template <class... A>
  static void Exception(fmt::format_string<A...> f, A&&... a) { Write(LogLevel::Exception, fmt::format(f, std::forward<A>(a)...)); }
  template <class... A>
  static void Assertion(fmt::format_string<A...> f, A&&... a) { Write(LogLevel::Assertion, fmt::format(f, std::forward<A>(a)...)); }

  // Every message, after it is written to stderr and the file.
  static Event<LogLevel, std::string_view>& OnMessage();

  // Opens (appends to) a log file; an empty path closes it.
  static void SetFile(const std::string& path);
  // Messages below this level are not written to stderr (the stream and file get them all).
  static void SetStderrLevel(LogLevel minimum);
  static void SetStderrEnabled(bool enabled);
  // Counts per level since start (or the last reset): tests assert on them.
  static int Count(LogLevel level);
  static void ResetCounts();
};

}  // namespace engine
