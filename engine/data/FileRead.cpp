#include "engine/data/FileRead.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fmt/format.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace engine {

namespace {

// Longest name shown whole in a message; longer ones are cut (a bad file may hold megabytes).
constexpr size_t SHOWN_NAME = 120;

std::string KindOf(mode_t mode) {
  if (S_ISDIR(mode)) return "is a directory";
  if (S_ISFIFO(mode)) return "is a FIFO, not a regular file";
  if (S_ISCHR(mode) || S_ISBLK(mode)) return "is a device, not a regular file";
  if (S_ISSOCK(mode)) return "is a socket, not a regular file";
  return "is not a regular file";
}

struct Descriptor {
  int fd = -1;
  ~Descriptor() {
    if (fd >= 0) ::close(fd);
  }
};

}  // namespace

ReadStatus ReadWholeFile(const std::string& path, size_t maxBytes, std::string& out, std::string& error) {
  out.clear();
  if (path.find('\0') != std::string::npos) {
    error = "the name holds a NUL character";
    return ReadStatus::Refused;
  }
  // Non-blocking: opening a FIFO for reading would otherwise wait for a writer forever.
  Descriptor file{::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC)};
  if (file.fd < 0) {
    if (errno == ENOENT || errno == ENOTDIR) {
      error = "not found";
      return ReadStatus::Missing;
    }
    error = errno == ENAMETOOLONG ? "the name is too long for the file system"
                                  : std::string("cannot be opened: ") + std::strerror(errno);
    return ReadStatus::Refused;
  }
  struct stat st {};
  if (::fstat(file.fd, &st) != 0) {
    error = std::string("cannot be examined: ") + std::strerror(errno);
    return ReadStatus::Refused;
  }
  if (!S_ISREG(st.st_mode)) {
    error = KindOf(st.st_mode);
    return ReadStatus::Refused;
  }
  if (st.st_size < 0 || static_cast<size_t>(st.st_size) > maxBytes) {
    error = fmt::format("is {} bytes, over the limit of {} bytes", static_cast<long long>(st.st_size), maxBytes);
    return ReadStatus::Refused;
  }
  // The size is where reading starts, not a promise: a file may change while it is read
  // (and some report 0), so reading goes on to the end or to one byte past the limit.
  out.resize(static_cast<size_t>(st.st_size));
  size_t done = 0;
  for (;;) {
    if (done == out.size()) {
      if (out.size() > maxBytes) {
        error = fmt::format("grew past the limit of {} bytes while it was read", maxBytes);
        out.clear();
        return ReadStatus::Refused;
      }
      out.resize(std::min(out.size() * 2 + 4096, maxBytes + 1));
    }
    const ssize_t n = ::read(file.fd, out.data() + done, out.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      error = std::string("cannot be read: ") + std::strerror(errno);
      out.clear();
      return ReadStatus::Refused;
    }
    if (n == 0) break;
    done += static_cast<size_t>(n);
  }
  if (done > maxBytes) {
    error = fmt::format("grew past the limit of {} bytes while it was read", maxBytes);
    out.clear();
    return ReadStatus::Refused;
  }
  out.resize(done);
  return ReadStatus::Ok;
}

std::string ShortName(const std::string& name) {
  if (name.size() <= SHOWN_NAME) return name;
  return fmt::format("{}... ({} characters)", name.substr(0, SHOWN_NAME), name.size());
}

}  // namespace engine
