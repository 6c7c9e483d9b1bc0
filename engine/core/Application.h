#pragma once
// Facts about the running program and requests to it.

#include <functional>
#include <string>

namespace engine {

// What the window tells the program about its state (or a script pretends it did).
enum class WindowEvent { FocusLost, FocusGained, Minimised, Restored };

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

  // In the background: the window is minimised or has lost the focus. Like a phone app sent
  // to the background, the game stands still then (Time::paused), sound included.
  static bool isPaused();
  // The window reports a change of its state.
  static void OnWindowEvent(WindowEvent event);
  // A script asks for a window event: it goes through the window's own event queue when a
  // window installed an injector, else straight to OnWindowEvent.
  static void InjectWindowEvent(WindowEvent event);
  using WindowEventInjector = std::function<void(WindowEvent)>;
  static void SetWindowEventInjector(WindowEventInjector injector);

  // A development build carries the debug tools (build option PLIMSETT_DEVELOPMENT_BUILD);
  // tests may switch it.
  static bool isDevelopmentBuild();
  static void SetDevelopmentBuild(bool development);

  // Engine use.
  static void Configure(const std::string& version, const std::string& dataPath, const std::string& contentPath,
                        bool headless);
};

}  // namespace engine
