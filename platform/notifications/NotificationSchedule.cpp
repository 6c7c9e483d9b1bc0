/*
 * Turns a schedule into JSON text and back, and prints it for the command line. Load checks every
 * number against its range and gives either a complete schedule or none, with the reason in error.
 * Save builds the whole text in memory before it touches the disk, then writes a neighbouring file
 * and renames it over the real one. TakeId relies on nextId, which Load corrects against the ids
 * it has read.
 */
#include "platform/notifications/NotificationSchedule.h"

#include <fcntl.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstring>
#include <ctime>

#include "engine/data/JsonRead.h"

namespace platform {

namespace {
// Four floats in braces become a JSON array, in the order ColorFrom reads them back.
nlohmann::json ColorJson(const engine::Color& c) { return {c.r, c.g, c.b, c.a}; }

// Checked reads: a number of the wrong kind or size is a fault of the file, never a
// conversion with an undefined result.
int64_t IntegerIn(const nlohmann::json& v, int64_t low, int64_t high, const char* what) {
  // Unsigned values are tested first because is_number_integer is true for them too. Read as
  // int64_t, 2^63 would wrap to a negative number and pass the range of fireTime. This branch
  // compares only with high, so low must not be positive and high must not be negative.
  const bool fits = v.is_number_unsigned()  ? v.get<uint64_t>() <= static_cast<uint64_t>(high)
                    : v.is_number_integer() ? v.get<int64_t>() >= low && v.get<int64_t>() <= high
                                            : false;
  if (!fits) throw std::runtime_error(std::string(what) + " is not an integer in range");
  return v.get<int64_t>();
}

int IntAt(const nlohmann::json& j, const char* key) {
  return static_cast<int>(IntegerIn(j.at(key), INT_MIN, INT_MAX, key));
}

float FloatIn(const nlohmann::json& v) {
  // The negated <= refuses NaN as well. 1e39 is a valid JSON number but lies above FLT_MAX, about
  // 3.4e38, and narrowing it to float would be undefined.
  if (!v.is_number() || !(std::fabs(v.get<double>()) <= FLT_MAX)) throw std::runtime_error("a colour part is not a number");
  return v.get<float>();
}

engine::Color ColorFrom(const nlohmann::json& j) {
  if (!j.is_array() || j.size() != 4) throw std::runtime_error("a colour is [r, g, b, a]");
  return {FloatIn(j[0]), FloatIn(j[1]), FloatIn(j[2]), FloatIn(j[3])};
}

std::string TimeText(int64_t unixMillis, bool local) {
  const std::time_t seconds = static_cast<std::time_t>(unixMillis / 1000);
  std::tm tm{};
  if (local ? !localtime_r(&seconds, &tm) : !gmtime_r(&seconds, &tm)) return std::to_string(unixMillis);
  // Even the ends of the int64_t range give a year of about 292 million, so the text needs some 22
  // characters and fits.
  char buffer[32];
  std::strftime(buffer, sizeof buffer, "%Y-%m-%d %H:%M", &tm);
  return buffer;
}
}  // namespace

std::optional<NotificationSchedule> NotificationSchedule::Load(const std::string& path, std::string& error) {
  NotificationSchedule schedule;
  nlohmann::json root;
  switch (engine::ReadJsonFile(path, engine::SERVICE_JSON, root, error)) {
    // No file means nothing was scheduled yet; clearing error keeps a success free of any message.
    case engine::ReadStatus::Missing: error.clear(); return schedule;
    case engine::ReadStatus::Refused: error = path + ": " + error; return std::nullopt;
    case engine::ReadStatus::Ok: break;
  }
  // A missing key, a wrong type and a failed range check all throw, and the one handler below
  // drops the partly filled schedule. A single bad entry therefore refuses the whole file.
  try {
    for (const auto& c : root.at("channels")) {
      schedule.channels.push_back({c.at("id").get<std::string>(), c.at("name").get<std::string>(),
                                   IntAt(c, "importance"), c.at("description").get<std::string>()});
    }
    for (const auto& n : root.at("notifications")) {
      ScheduledNotification s;
      s.id = IntAt(n, "id");
      s.channelId = n.at("channel").get<std::string>();
      s.notification.title = n.at("title").get<std::string>();
      s.notification.text = n.at("text").get<std::string>();
      s.notification.smallIcon = n.at("smallIcon").get<std::string>();
      s.notification.fireTimeUnixMillis = IntegerIn(n.at("fireTime"), INT64_MIN, INT64_MAX, "fireTime");
      s.notification.color = ColorFrom(n.at("color"));
      schedule.notifications.push_back(std::move(s));
    }
    schedule.nextId = IntAt(root, "nextId");
    // Raises nextId past the loaded ids: a stored 3 with ids 2 and 7 becomes 8. INT_MAX stays as
    // it is, since adding 1 would overflow; TakeId then finds it taken and wraps to 1.
    for (const auto& s : schedule.notifications)
      schedule.nextId = std::max(schedule.nextId, s.id == INT_MAX ? INT_MAX : s.id + 1);
  } catch (const std::exception& e) {
    error = path + ": not a notification schedule (" + e.what() + ")";
    return std::nullopt;
  }
  return schedule;
}

// Searches upwards from nextId, treating a value below 1 as 1. With nextId 5 and ids 5 and 6
// scheduled it returns 7 and leaves nextId at 8. The caller adds the notification itself.
int NotificationSchedule::TakeId() {
  const auto used = [this](int id) {
    return std::any_of(notifications.begin(), notifications.end(), [id](const auto& s) { return s.id == id; });
  };
  // Past the largest id, counting starts again from 1; ids still scheduled are skipped
  // (there are always fewer notifications than ids, so a free one exists).
  int id = nextId < 1 ? 1 : nextId;
  while (used(id)) id = id == INT_MAX ? 1 : id + 1;
  nextId = id == INT_MAX ? 1 : id + 1;
  return id;
}

bool NotificationSchedule::Save(const std::string& path, std::string& error) const {
  // The ordered variant keeps the keys in the order they are inserted here instead of sorting
  // them.
  nlohmann::ordered_json root;
  root["channels"] = nlohmann::ordered_json::array();
  for (const auto& c : channels) {
    root["channels"].push_back(
        {{"id", c.id}, {"name", c.name}, {"importance", c.importance}, {"description", c.description}});
  }
  root["notifications"] = nlohmann::ordered_json::array();
  for (const auto& s : notifications) {
    const auto& n = s.notification;
    // Load ignores fireTimeUtc and takes the time from fireTime alone, so editing the readable
    // text changes nothing.
    root["notifications"].push_back({{"id", s.id},
                                     {"channel", s.channelId},
                                     {"title", n.title},
                                     {"text", n.text},
                                     {"smallIcon", n.smallIcon},
                                     {"fireTime", n.fireTimeUnixMillis},
                                     {"fireTimeUtc", TimeText(n.fireTimeUnixMillis, false)},
                                     {"color", ColorJson(n.color)}});
  }
  root["nextId"] = nextId;
  // With the replace handler, invalid UTF-8 in a title or text becomes U+FFFD; the default handler
  // would throw out of Save.
  const std::string text = root.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";

  // In the same directory, so that the rename stays within one file system.
  const std::string tmp = path + ".tmp";
  // Non-blocking: a FIFO left in the temporary file's place must not stall the frame.
  const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_NONBLOCK | O_CLOEXEC, 0644);
  if (fd < 0) {
    error = "cannot write " + tmp + ": " + std::strerror(errno);
    return false;
  }
  size_t done = 0;
  // write may take only part of the text, so the loop goes on from done; an interrupted call is
  // simply repeated.
  while (done < text.size()) {
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n < 0) break;
    done += static_cast<size_t>(n);
  }
  // The sync comes before the rename, so the real name never points at contents that have not
  // reached the disk.
  const bool ok = done == text.size() && ::fsync(fd) == 0;
  // close may overwrite errno, so the cause of a failed write or sync is kept first.
  const int savedErrno = errno;
  ::close(fd);
  if (!ok || std::rename(tmp.c_str(), path.c_str()) != 0) {
    error = "cannot write " + path + ": " + std::strerror(ok ? errno : savedErrno);
    // Only the temporary file is removed; the previous schedule under path stays.
    std::remove(tmp.c_str());
    return false;
  }
  return true;
}

void NotificationSchedule::Print(std::FILE* out) const {
  if (notifications.empty()) {
    std::fprintf(out, "no notifications scheduled\n");
  } else {
    // Sorting pointers leaves the const schedule in its stored order, and the stable sort keeps
    // that order for equal times.
    std::vector<const ScheduledNotification*> sorted;
    for (const auto& s : notifications) sorted.push_back(&s);
    std::stable_sort(sorted.begin(), sorted.end(), [](const auto* a, const auto* b) {
      return a->notification.fireTimeUnixMillis < b->notification.fireTimeUnixMillis;
    });
    std::fprintf(out, "%zu notification%s scheduled:\n", sorted.size(), sorted.size() == 1 ? "" : "s");
    for (const auto* s : sorted) {
      const auto& n = s->notification;
      std::fprintf(out, "  #%d  %s local (%s UTC)  [%s]  %s: %s\n", s->id, TimeText(n.fireTimeUnixMillis, true).c_str(),
                   TimeText(n.fireTimeUnixMillis, false).c_str(), s->channelId.c_str(), n.title.c_str(),
                   n.text.c_str());
    }
  }
  for (const auto& c : channels)
    std::fprintf(out, "channel %s \"%s\" importance %d: %s\n", c.id.c_str(), c.name.c_str(), c.importance,
                 c.description.c_str());
}

// A missing file counts as an empty schedule, so it prints normally and returns true.
bool PrintNotificationSchedule(const std::string& dataDir, std::FILE* out) {
  std::string error;
  const auto schedule = NotificationSchedule::Load(dataDir + "/" + NotificationSchedule::FILE_NAME, error);
  if (!schedule) {
    std::fprintf(stderr, "plimsett: %s\n", error.c_str());
    return false;
  }
  schedule->Print(out);
  return true;
}

}  // namespace platform
