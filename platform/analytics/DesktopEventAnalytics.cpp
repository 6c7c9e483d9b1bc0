#include "platform/analytics/DesktopEventAnalytics.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <cerrno>
#include <cstring>

#include "engine/log/Log.h"
#include "engine/time/Time.h"
#include "platform/analytics/AnalyticsEventLine.h"

namespace platform {

namespace {
// Writes everything or stops at the first error; returns the bytes written.
size_t WriteAll(int fd, const char* data, size_t size) {
  size_t done = 0;
  while (done < size) {
    const ssize_t n = ::write(fd, data + done, size - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      break;
    }
    done += static_cast<size_t>(n);
  }
  return done;
}

constexpr int NOT_REGULAR = -2;

// Non-blocking: a FIFO in the file's place would otherwise wait for a reader forever.
int OpenRegularForAppend(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) {
    // A directory, a FIFO nobody reads and a link loop refuse to open: things in the way too.
    if (errno == EISDIR || errno == ENXIO || errno == ELOOP) return NOT_REGULAR;
    return -1;
  }
  struct stat st {};
  if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
    ::close(fd);
    errno = 0;
    return NOT_REGULAR;
  }
  return fd;
}

void SyncDirectory(const std::string& file) {
  const auto slash = file.rfind('/');
  const std::string dir = slash == std::string::npos ? "." : file.substr(0, slash);
  const int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return;
  ::fsync(fd);
  ::close(fd);
}
}  // namespace

DesktopEventAnalytics::DesktopEventAnalytics(std::string dataDir)
    : _path(std::move(dataDir) + "/" + FILE_NAME),
      _session(fmt::format("{:x}", engine::Time::clock().NowUnixMillis())) {}

DesktopEventAnalytics::~DesktopEventAnalytics() {
  if (!_buffer.empty()) FlushAndCheck();
  if (_fd >= 0) ::close(_fd);
}

void DesktopEventAnalytics::ReportEvent(const std::string& name) { ReportEvent(name, {}); }

void DesktopEventAnalytics::ReportEvent(const std::string& name, const AnalyticsParameters& parameters) {
  if (name.empty()) {
    engine::Log::Error("analytics: an event without a name was dropped");
    return;
  }
  _buffer.push_back(FormatAnalyticsEventLine(engine::Time::clock().NowUnixMillis(), _session, name, parameters));
  ++_reported;
}

bool DesktopEventAnalytics::OpenFile() {
  if (_fd >= 0) return true;
  struct stat st {};
  bool existed = ::stat(_path.c_str(), &st) == 0;
  _fd = OpenRegularForAppend(_path);
  if (_fd == NOT_REGULAR) {
    // Something else in the file's place (a directory, FIFO, device): set it aside and
    // start a new file, as with a damaged save.
    _fd = -1;
    const std::string aside = _path + ".bad";
    if (::rename(_path.c_str(), aside.c_str()) != 0) {
      engine::Log::Error("analytics: {} is not a regular file and cannot be moved aside; events are kept in memory",
                         _path);
      return false;
    }
    engine::Log::Error("analytics: {} is not a regular file; kept as {}, events go to a new file", _path, aside);
    existed = false;
    _fd = OpenRegularForAppend(_path);
    if (_fd == NOT_REGULAR) _fd = -1;
  }
  if (_fd < 0) {
    engine::Log::Error("analytics: cannot open {}: {}", _path, std::strerror(errno));
    return false;
  }
  if (!existed) {
    SyncDirectory(_path);  // the new file's name is durable too
  } else if (st.st_size > 0) {
    // A crash in the middle of a write may have left a torn last line: end it, so the
    // lines written from now on stay readable.
    const int rd = ::open(_path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    char last = '\n';
    if (rd >= 0) {
      if (::pread(rd, &last, 1, st.st_size - 1) != 1) last = '\n';
      ::close(rd);
    }
    if (last != '\n') {
      engine::Log::Warning("analytics: {} ended in a torn line; it is closed before new events", _path);
      WriteAll(_fd, "\n", 1);
    }
  }
  return true;
}

void DesktopEventAnalytics::Flush() { FlushAndCheck(); }

bool DesktopEventAnalytics::FlushAndCheck() {
  if (_buffer.empty()) return true;
  if (!OpenFile()) return false;
  std::string chunk;
  for (const auto& line : _buffer) {
    chunk += line;
    chunk += '\n';
  }
  const size_t done = WriteAll(_fd, chunk.data(), chunk.size());
  if (done < chunk.size()) {
    // Lines that reached the file whole are not written again.
    size_t offset = 0, whole = 0;
    while (whole < _buffer.size() && offset + _buffer[whole].size() + 1 <= done) offset += _buffer[whole++].size() + 1;
    _buffer.erase(_buffer.begin(), _buffer.begin() + static_cast<std::ptrdiff_t>(whole));
    _written += whole;
    engine::Log::Error("analytics: cannot write {}: {}; {} events kept for the next flush", _path,
                       std::strerror(errno), _buffer.size());
    // The file may now end in a partial line: reopening closes it first.
    ::close(_fd);
    _fd = -1;
    return false;
  }
  if (::fsync(_fd) != 0) {
    engine::Log::Error("analytics: cannot sync {}: {}", _path, std::strerror(errno));
    _written += _buffer.size();
    _buffer.clear();
    return false;
  }
  _written += _buffer.size();
  _buffer.clear();
  return true;
}

void DesktopEventAnalytics::DumpState(nlohmann::json& out) const {
  // No session id here: it comes from the wall clock, and dumps of equal runs must be equal.
  out["eventAnalytics"] = {{"file", _path}, {"reported", _reported}, {"written", _written},
                           {"buffered", _buffer.size()}};
}

}  // namespace platform
