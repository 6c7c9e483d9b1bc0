/*
 * Keeps the program-wide facts in one AppState that the static methods read and write. Window
 * events change the focus and minimised flags, from which the paused state is derived; only a
 * change of that state is passed on to Time and logged. Configure starts a new run with fresh
 * state but keeps the installed hooks.
 */
#include "engine/core/Application.h"

#include "engine/log/Log.h"
#include "engine/time/Time.h"

namespace engine {

namespace {
// These defaults apply before Configure runs, and again after it for whatever it does not set.
struct AppState {
  std::string version = "0.0.0";
  std::string dataPath;
  std::string contentPath;
  int targetFrameRate = 60;
  bool quit = false;
  bool headless = true;
  bool focused = true;
  bool minimised = false;
  Application::UrlOpener opener;
  Application::WindowEventInjector injector;
};

#ifdef PLIMSETT_DEVELOPMENT_BUILD
// Kept outside AppState, so Configure does not undo a SetDevelopmentBuild call.
bool g_development = true;
#else
bool g_development = false;
#endif
// Built on first use, so a call from another file's static initialiser finds it ready.
AppState& S() {
  static AppState s;
  return s;
}
}  // namespace

const std::string& Application::version() { return S().version; }
const std::string& Application::persistentDataPath() { return S().dataPath; }
const std::string& Application::contentPath() { return S().contentPath; }
int Application::targetFrameRate() { return S().targetFrameRate; }
void Application::SetTargetFrameRate(int fps) { S().targetFrameRate = fps; }
void Application::Quit() { S().quit = true; }
bool Application::isQuitRequested() { return S().quit; }
bool Application::isHeadless() { return S().headless; }

bool Application::OpenURL(const std::string& url) {
  // Calling an empty std::function would throw, so a missing opener is reported as a refusal.
  if (!S().opener) {
    Log::Warning("no URL opener: '{}' not opened", url);
    return false;
  }
  return S().opener(url);
}

void Application::SetUrlOpener(UrlOpener opener) { S().opener = std::move(opener); }

// The flags are independent: a window restored without regaining the focus stays paused.
bool Application::isPaused() { return !S().focused || S().minimised; }

void Application::OnWindowEvent(WindowEvent event) {
  const bool was = isPaused();
  switch (event) {
    case WindowEvent::FocusLost: S().focused = false; break;
    case WindowEvent::FocusGained: S().focused = true; break;
    case WindowEvent::Minimised: S().minimised = true; break;
    case WindowEvent::Restored: S().minimised = false; break;
  }
  // Losing the focus and then being minimised are two events but one pause; the second stops here.
  if (isPaused() == was) return;
  Time::SetPaused(isPaused());
  Log::Info("{}", isPaused() ? "in the background: paused" : "back in front: playing");
}

void Application::InjectWindowEvent(WindowEvent event) {
  if (S().injector) S().injector(event);
  else OnWindowEvent(event);
}

void Application::SetWindowEventInjector(WindowEventInjector injector) { S().injector = std::move(injector); }

bool Application::isDevelopmentBuild() { return g_development; }
void Application::SetDevelopmentBuild(bool development) { g_development = development; }

void Application::Configure(const std::string& version, const std::string& dataPath, const std::string& contentPath,
                            bool headless) {
  // The hooks are taken out first because the assignment below clears the whole state. That also
  // drops an earlier quit request and the background flags, so a new run does not begin stopped or
  // paused.
  auto opener = std::move(S().opener);
  auto injector = std::move(S().injector);
  S() = AppState{};
  S().opener = std::move(opener);
  S().injector = std::move(injector);
  S().version = version;
  S().dataPath = dataPath;
  S().contentPath = contentPath;
  S().headless = headless;
}

}  // namespace engine
