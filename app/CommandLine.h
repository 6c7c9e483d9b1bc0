#pragma once

#include <optional>
#include <utility>
#include <string>
#include <vector>

namespace app {

struct Options {
  bool headless = false;
  std::string dataDir;
  std::string contentDir;
  uint64_t seed = 1;
  std::optional<int> frames;
  std::optional<double> seconds;
  // Frames a second of game time: headless, each frame is 1/N s; in a window, the game steps
  // 1/N s a frame paced to real time instead of the measured frame time (repeatable runs).
  std::optional<int> frameRate;
  // --size WxH: the window's size in points (over the remembered one); headless, the
  // screen's size in pixels.
  std::optional<std::pair<int, int>> size;
  std::string script;
  std::string dumpState;
  bool autoplay = false;
  int levels = 0;  // with --autoplay: stop after this many levels; 0 = keep playing
  bool autoplayRewarded = false;  // with --autoplay: sometimes take rewarded videos
  bool autoplayShop = false;      // with --autoplay: buy weapons in the store
  float autoplaySkill = 1.0f;  // with --autoplay: 0 a first-time player .. 1 the expert
  std::string screenshot;  // PNG of the last frame
  bool gles = false;       // OpenGL ES 3.0 context instead of desktop GL
  bool help = false;
  // Platform services on the desktop.
  std::vector<std::string> adOverrides;  // --ad KEY=VALUE, applied over ads.json
  std::optional<int> androidSdkLevel;
  std::optional<double> remoteConfigDelay;  // seconds
  bool listNotifications = false;
  double clockOffset = 0.0;  // seconds added to the wall clock (idle income while "closed")
};

// Parses argv; on a bad flag returns nothing and sets `error`.
std::optional<Options> ParseCommandLine(const std::vector<std::string>& args, std::string& error);
const char* UsageText();

}  // namespace app
