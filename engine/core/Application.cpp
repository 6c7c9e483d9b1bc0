#include "engine/core/Application.h"

#include "engine/log/Log.h"

namespace engine {

namespace {
struct AppState {
  std::string version = "0.0.0";
  std::string dataPath;
  std::string contentPath;
  int targetFrameRate = 60;
  bool quit = false;
  bool headless = true;
  Application::UrlOpener opener;
};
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
  if (!S().opener) {
    Log::Warning("no URL opener: '{}' not opened", url);
    return false;
  }
  return S().opener(url);
}

void Application::SetUrlOpener(UrlOpener opener) { S().opener = std::move(opener); }

void Application::Configure(const std::string& version, const std::string& dataPath, const std::string& contentPath,
                            bool headless) {
  auto opener = std::move(S().opener);
  S() = AppState{};
  S().opener = std::move(opener);
  S().version = version;
  S().dataPath = dataPath;
  S().contentPath = contentPath;
  S().headless = headless;
}

}  // namespace engine
