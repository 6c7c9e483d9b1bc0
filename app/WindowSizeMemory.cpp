#include "app/WindowSizeMemory.h"

#include <nlohmann/json.hpp>

#include <filesystem>

#include "engine/data/JsonFields.h"
#include "engine/log/Log.h"
#include "engine/prefs/PreferenceFile.h"

namespace app {

namespace {
constexpr const char* FILE_NAME = "window.json";
constexpr int MIN_SIDE = 180, MAX_SIDE = 8192;  // window points
constexpr uintmax_t MAX_BYTES = 4096;
}  // namespace

std::optional<std::pair<int, int>> LoadWindowSize(const std::string& dataDir) {
  const std::string path = dataDir + "/" + FILE_NAME;
  std::error_code ec;
  if (dataDir.empty() || !std::filesystem::exists(path, ec)) return std::nullopt;
  std::string text, error;
  nlohmann::json j;
  if (std::filesystem::file_size(path, ec) > MAX_BYTES || !engine::ReadTextFile(path, text) ||
      !engine::ParseJsonText(text, j, error) || !j.is_object()) {
    engine::Log::Warning("{}: not a window size ({}); the default size is used", path, error.empty() ? "unreadable" : error);
    return std::nullopt;
  }
  const auto w = j.value("width", 0), h = j.value("height", 0);
  if (w < MIN_SIDE || h < MIN_SIDE || w > MAX_SIDE || h > MAX_SIDE) return std::nullopt;
  return std::make_pair(w, h);
}

bool SaveWindowSize(const std::string& dataDir, int width, int height, std::string& error) {
  if (dataDir.empty() || width < MIN_SIDE || height < MIN_SIDE) return true;  // nothing worth keeping
  const nlohmann::json j = {{"width", width}, {"height", height}};
  return engine::detail::WriteFileAtomically(dataDir + "/" + FILE_NAME, j.dump() + "\n", error);
}

}  // namespace app
