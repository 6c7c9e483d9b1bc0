// The plimsett executable: plays the game in a window, or headless for tests and bots.

#include <SDL.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>

#include "app/CommandLine.h"
#include "app/WindowedLoop.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/input/InputScript.h"
#include "engine/log/Log.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/autoplay/EnemySight.h"
#include "platform/DesktopServices.h"
#include "platform/Services.h"
#include "platform/notifications/NotificationSchedule.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/gl/GLRenderer.h"
#include "engine/window/Window.h"

namespace {

constexpr double HEADLESS_DT = 1.0 / 60.0;        // seconds per headless frame
constexpr int DEFAULT_HEADLESS_FRAMES = 60 * 60;  // a minute of game time

std::string DefaultDataDir() {
  char* pref = SDL_GetPrefPath("Plimsett", "Plimsett");
  if (!pref) return "";
  std::string dir = pref;
  SDL_free(pref);
  if (!dir.empty() && dir.back() == '/') dir.pop_back();
  return dir;
}

bool WriteDump(const std::string& path, const nlohmann::json& state) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  if (!out) return false;
  out << state.dump(2) << "\n";
  return static_cast<bool>(out);
}

std::string Absolute(const std::string& path) {
  std::error_code ec;
  auto p = std::filesystem::absolute(path, ec);
  return ec ? path : p.lexically_normal().string();
}

}  // namespace

int main(int argc, char** argv) {
  std::string error;
  const auto options = app::ParseCommandLine(std::vector<std::string>(argv + 1, argv + argc), error);
  if (!options) {
    std::fprintf(stderr, "plimsett: %s\n%s", error.c_str(), app::UsageText());
    return 2;
  }
  if (options->help) {
    std::printf("%s", app::UsageText());
    return 0;
  }

  if (options->listNotifications) {
    const std::string dataDir = options->dataDir.empty() ? DefaultDataDir() : options->dataDir;
    return platform::PrintNotificationSchedule(dataDir, stdout) ? 0 : 1;
  }

  // The window (and its GL context) must outlive the engine, whose render system holds a
  // renderer on that context: declared first, destroyed last.
  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::GLRenderer> windowRenderer;
  if (!options->headless) {
    engine::WindowOptions wo;
    wo.gles = options->gles;
    window = engine::Window::Open(wo, error);
    if (window) {
      windowRenderer = window->CreateRenderer(error);
      if (!windowRenderer) window.reset();
    }
    if (!window) std::fprintf(stderr, "plimsett: no window (%s): running headless instead\n", error.c_str());
  }
  const bool headless = !window;
  std::unique_ptr<engine::Window> offscreen;

  engine::EngineConfig config;
  config.headless = headless;
  config.seed = options->seed;
  config.contentDir = options->contentDir;
  config.dataDir = options->dataDir.empty() ? DefaultDataDir() : options->dataDir;
  config.deterministicLoading = headless;

  engine::Engine engine(config);
  {
    platform::DesktopServicesOptions services = platform::DesktopServicesOptions::FromApplication();
    services.adOverrides = options->adOverrides;
    if (options->androidSdkLevel) services.androidSdkLevel = *options->androidSdkLevel;
    if (options->remoteConfigDelay) services.remoteConfigDelay = *options->remoteConfigDelay;
    platform::DesktopServices::Install(services);
  }
  // The services flush their files and join their threads before the engine goes.
  struct ServicesShutdown {
    ~ServicesShutdown() { platform::Services::Reset(); }
  } servicesShutdown;
  engine::RenderSystem* render = engine::RenderSystem::Get();
  if (window && render) render->SetRenderer(std::move(windowRenderer));
  // Headless frames draw nothing (but a screenshot's last one): they are not prepared either.
  if (headless && render) render->SetSkipUndrawnFrames(true);

  engine::InputScriptPlayer* script = nullptr;
  if (!options->script.empty()) {
    auto player = engine::InputScriptPlayer::FromFile(options->script, error);
    if (!player) {
      std::fprintf(stderr, "plimsett: %s\n", error.c_str());
      return 2;
    }
    script = static_cast<engine::InputScriptPlayer*>(engine.AddSystem(std::move(player)));
  }

  if (options->autoplay) engine.AddSystem(std::make_unique<game::AutoPlayer>(options->levels, game::EnemyInWeaponReach));

  if (engine.scenes().LoadBuildList() && engine.scenes().sceneCountInBuildSettings() > 0) {
    engine.scenes().LoadScene(0);
  } else {
    engine::Log::Error("no start-up scene: nothing to play");
  }

  int exitCode = 0;
  if (headless) {
    int frames = DEFAULT_HEADLESS_FRAMES;
    if (options->frames) frames = *options->frames;
    if (options->seconds) frames = static_cast<int>(*options->seconds / HEADLESS_DT + 0.5);
    if (script && !options->frames && !options->seconds) frames = 60 * 60 * 30;  // a script ends with quit
    // The bot quits after its levels; without a count it plays for two hours of game time.
    if (options->autoplay && !options->frames && !options->seconds) frames = 60 * 60 * 120;
    if (!options->screenshot.empty() && render && frames > 0) {
      // Only the last frame is drawn for real, offscreen; the others cost no GPU time.
      offscreen = engine::Window::OpenOffscreen(engine::Screen::width(), engine::Screen::height(), options->gles, error);
      std::unique_ptr<engine::GLRenderer> gl = offscreen ? offscreen->CreateRenderer(error) : nullptr;
      if (gl) {
        render->RenderFinalFrameWith(std::move(gl), static_cast<uint64_t>(frames - 1));
      } else {
        std::fprintf(stderr, "plimsett: no offscreen GL context (%s): no screenshot\n", error.c_str());
      }
    }
    engine.Run(frames, HEADLESS_DT);
    std::printf("plimsett: ran %llu frames headless (%.1f s of game time), data in %s\n",
                static_cast<unsigned long long>(engine.frameCount()), engine.frameCount() * HEADLESS_DT,
                engine::Application::persistentDataPath().c_str());
  } else {
    app::LoopLimits limits;
    limits.frames = options->frames;
    limits.seconds = options->seconds;
    const int frames = app::RunWindowed(engine, *window, limits);
    std::printf("plimsett: ran %d frames in a window (%s, %s), data in %s\n", frames, window->videoDriver().c_str(),
                render ? render->renderer().name() : "no renderer", engine::Application::persistentDataPath().c_str());
  }

  if (!options->screenshot.empty()) {
    if (render && render->SaveScreenshot(options->screenshot, error)) {
      std::printf("plimsett: screenshot of the last frame (%dx%d) written to %s\n", engine::Screen::width(),
                  engine::Screen::height(), Absolute(options->screenshot).c_str());
    } else {
      std::fprintf(stderr, "plimsett: no screenshot written to %s: %s\n", options->screenshot.c_str(),
                   render ? error.c_str() : "no render system");
      exitCode = 1;
    }
  }
  if (!options->dumpState.empty()) {
    if (!WriteDump(options->dumpState, engine.DumpState())) {
      std::fprintf(stderr, "plimsett: cannot write %s\n", options->dumpState.c_str());
      return 1;
    }
  }
  if (script && script->failed()) {
    std::fprintf(stderr, "plimsett: script failed: %s\n", script->failure().c_str());
    return 1;
  }
  return exitCode;
}
