#pragma once
// How the desktop ad service behaves, so every path of the game's ad code can be reached:
// read from ads.json in the data directory, then overridden by `--ad KEY=VALUE` flags.
//
// ads.json (every key optional):
//   {"fill": true, "loadLatency": 0.0, "reward": true, "closeEarly": false, "fail": false,
//    "duration": 5.0, "autoClose": true}

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

namespace platform {

struct AdSettings {
  static constexpr const char* FILE_NAME = "ads.json";

  bool fill = true;           // ads are available; false: every load reports no fill
  double loadLatency = 0.0;   // seconds of unscaled time from a load request to its result, [0, 600]
  bool reward = true;         // a rewarded video watched to its end pays out
  bool closeEarly = false;    // the viewer closes every ad halfway through its countdown
  bool fail = false;          // every show request fails
  double duration = 5.0;      // seconds of countdown of a shown ad, (0, 600]
  // The viewer closes the ad as soon as its countdown ends; unset: on when headless (no one
  // is there to press the close button), off in a window.
  std::optional<bool> autoClose;

  // Applies the keys of a JSON object; returns false and describes the first bad key in
  // `error` (the keys before it stay applied).
  bool Apply(const nlohmann::json& object, std::string& error);
  // Applies "KEY=VALUE" (a command-line override); VALUE is JSON (true, 0.5) or a bare word.
  bool ApplyOverride(const std::string& assignment, std::string& error);

  // Reads `path` on top of the current values. A missing file changes nothing; an unreadable
  // or invalid file is logged with the reason and leaves the values as they were.
  void LoadFile(const std::string& path);

  nlohmann::json ToJson() const;
};

}  // namespace platform
