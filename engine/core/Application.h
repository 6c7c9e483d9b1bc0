#pragma once
// Facts about the running program and requests to it.

#include <functional>
#include <string>

namespace engine {

class Application {
 public:
  static const std::string& version();
  // The per-user data directory (saves, logs, service files); exists once the engine runs.
  static const std::string& persistentDataPath();
  // Root of the game's data files (scenes, settings, prefabs, images).
  static const std::string& contentPath();
  static int targetFrameRate();  // frames per second; -1 = as fast as possible
  static void SetTargetFrameRate(int fps);
  static void Quit();
  static bool isQuitRequested();
  static bool isHeadless();
  // Opens a web address through the platform's opener (set by the platform layer);
  // false when refused or no opener exists.
  static bool OpenURL(const std::string& url);
  using UrlOpener = std::function<bool(const std::string& url)>;
  static void SetUrlOpener(UrlOpener opener);

  // Engine use.
  static void Configure(const std::string& version, const std::string& dataPath, const std::string& contentPath,
                        bool headless);
};

}  // namespace engine
