// The plimsett executable: plays the game in a window, or headless for tests and bots.

#include <SDL.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <tuple>

#include "app/CommandLine.h"
#include "app/WindowSizeMemory.h"
#include "app/WindowedLoop.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Screen.h"
#include "engine/input/InputScript.h"
#include "engine/log/Log.h"
#include "game/autoplay/AutoplayBots.h"
#include "game/ui/AppIcon.h"
#include "platform/DesktopServices.h"
#include "platform/Services.h"
#include "platform/notifications/NotificationSchedule.h"
#include "engine/render/RenderSystem.h"
#include "engine/time/Time.h"
#include "engine/render/gl/GLRenderer.h"
#include "engine/window/Window.h"

namespace {

constexpr int HEADLESS_FRAME_RATE = 60;           // frames a second of game time
constexpr int DEFAULT_HEADLESS_FRAMES = 60 * 60;  // a minute of game time at 60 frames a second
constexpr int WINDOW_ICON_SIZE = 128;             // pixels
constexpr float HEADLESS_DPI = 160.0f;            // a phone's baseline density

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

  const std::string dataDir = options->dataDir.empty() ? DefaultDataDir() : options->dataDir;

  // The window (and its GL context) must outlive the engine, whose render system holds a
  // renderer on that context: declared first, destroyed last.
  std::unique_ptr<engine::Window> window;
  std::unique_ptr<engine::GLRenderer> windowRenderer;
  if (!options->headless) {
    engine::WindowOptions wo;
    wo.gles = options->gles;
    if (const auto size = options->size ? options->size : app::LoadWindowSize(dataDir)) std::tie(wo.width, wo.height) = *size;
    window = engine::Window::Open(wo, error);
    if (window) {
      window->SetIcon(game::MakeAppIcon(WINDOW_ICON_SIZE));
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
  config.dataDir = dataDir;
  // A windowed run on fixed steps repeats a headless one frame for frame.
  config.deterministicLoading = headless || options->frameRate.has_value();

  // The wall clock: moved by --clock-offset; headless, it runs with the game's own time.
  const int64_t offsetMillis = static_cast<int64_t>(options->clockOffset * 1000.0);
  if (headless)
    engine::Time::SetClock(std::make_shared<engine::RunTimeClock>(engine::SystemClock().NowUnixMillis() + offsetMillis));
  else if (offsetMillis != 0)
    engine::Time::SetClock(std::make_shared<engine::OffsetClock>(offsetMillis));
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

  if (options->autoplay) {
    game::AutoPlayer::Options bot;
    bot.levels = options->levels;
    if (options->autoplayRewarded) bot.rewardedSeed = options->seed;
    bot.skill = game::BotSkill{options->autoplaySkill};
    bot.seed = options->seed;
    game::AddAutoplayBots(engine, bot, options->autoplayShop);
  }

  // A start-up scene that is missing or refused leaves nothing to play: the run stops at once
  // and exits non-zero with the reason, so a script or CI run sees it.
  std::shared_ptr<engine::AsyncOperation> startup;
  if (engine.scenes().LoadBuildList() && engine.scenes().sceneCountInBuildSettings() > 0) {
    startup = engine.scenes().LoadScene(0);
    startup->completed().Subscribe([&startup] {
      if (startup->failed()) engine::Application::Quit();
    });
  } else {
    engine::Log::Error("no start-up scene: nothing to play");
    engine::Application::Quit();
  }

  int exitCode = 0;
  if (headless) {
    const double dt = 1.0 / options->frameRate.value_or(HEADLESS_FRAME_RATE);
    if (options->size) engine::Screen::SetResolution(options->size->first, options->size->second, HEADLESS_DPI);
    int frames = DEFAULT_HEADLESS_FRAMES;
    if (options->frames) frames = *options->frames;
    if (options->seconds) frames = static_cast<int>(*options->seconds / dt + 0.5);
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
    engine.Run(frames, dt);
    std::printf("plimsett: ran %llu frames headless (%.1f s of game time), data in %s\n",
                static_cast<unsigned long long>(engine.frameCount()), engine.frameCount() * dt,
                engine::Application::persistentDataPath().c_str());
  } else {
    app::LoopLimits limits;
    limits.frames = options->frames;
    limits.seconds = options->seconds;
    limits.fixedFrameRate = options->frameRate;
    const int frames = app::RunWindowed(engine, *window, limits);
    int width = 0, height = 0;
    window->GetSize(width, height);
    if (!window->isMinimised() && !app::SaveWindowSize(engine::Application::persistentDataPath(), width, height, error))
      std::fprintf(stderr, "plimsett: window size not kept: %s\n", error.c_str());
    std::printf("plimsett: ran %d frames in a window (%s, %s), data in %s\n", frames, window->videoDriver().c_str(),
                render ? render->renderer().name() : "no renderer", engine::Application::persistentDataPath().c_str());
  }

  if (!startup || startup->failed()) {
    const std::string why = !startup ? "the scene build list names no scene"
                            : startup->errors().empty() ? "it was refused"
                                                        : startup->errors().front().ToString();
    std::fprintf(stderr, "plimsett: the start-up scene could not be loaded (%s); nothing to play\n", why.c_str());
    exitCode = 1;
  }

  if (!options->screenshot.empty() && exitCode == 0) {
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
