/*
 * Stores the window's last size as a small JSON file in the data directory and reads it back at a
 * later start. Loading accepts the two sides only together and within fixed bounds; otherwise the
 * caller gets nothing and falls back to its default. Saving skips sizes below the lower bound,
 * which loading would refuse.
 */
#include "app/WindowSizeMemory.h"

#include <nlohmann/json.hpp>

#include "engine/data/JsonRead.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceFile.h"

namespace app {

namespace {
constexpr const char* FILE_NAME = "window.json";
constexpr int MIN_SIDE = 180, MAX_SIDE = 8192;  // window points
constexpr const char* DEFAULT_SIZE = "the default size is used";

// A side the game could have written, or 0.
int Side(const nlohmann::json& j, const char* key) {
  const auto it = j.find(key);
  if (it == j.end() || !it->is_number_integer()) return 0;
  // Compared as a double before the cast, so a huge integer cannot be cut down to a plausible
  // side: 4294967836 would wrap to 540.
  const double v = it->get<double>();
  return v >= MIN_SIDE && v <= MAX_SIDE ? static_cast<int>(v) : 0;
}
}  // namespace

std::optional<std::pair<int, int>> LoadWindowSize(const std::string& dataDir) {
  if (dataDir.empty()) return std::nullopt;
  const std::string path = dataDir + "/" + FILE_NAME;
  nlohmann::json j;
  if (!engine::ReadServiceJson(path, j, DEFAULT_SIZE)) return std::nullopt;
  // Valid JSON that is not an object counts as 0 by 0 and is reported below.
  const int w = j.is_object() ? Side(j, "width") : 0, h = j.is_object() ? Side(j, "height") : 0;
  if (w == 0 || h == 0) {
    engine::Log::Error("{}: not a window size of {} to {} points ({}); {}", path, MIN_SIDE, MAX_SIDE,
                       engine::ShortName(j.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace)), DEFAULT_SIZE);
    return std::nullopt;
  }
  return std::make_pair(w, h);
}

bool SaveWindowSize(const std::string& dataDir, int width, int height, std::string& error) {
  if (dataDir.empty() || width < MIN_SIDE || height < MIN_SIDE) return true;  // nothing worth keeping
  const nlohmann::json j = {{"width", width}, {"height", height}};
  return engine::detail::WriteFileAtomically(dataDir + "/" + FILE_NAME, j.dump() + "\n", error);
}

}  // namespace app
