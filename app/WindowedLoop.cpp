#include "app/WindowedLoop.h"

#include <SDL.h>

#include <algorithm>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/window/Window.h"

namespace app {

namespace {
constexpr int BACKGROUND_FRAME_RATE = 10;  // frames a second while paused in the background
}

int RunWindowed(engine::Engine& engine, engine::Window& window, const LoopLimits& limits) {
  const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
  Uint64 last = SDL_GetPerformanceCounter();
  double elapsed = 0.0;
  double dt = 1.0 / 60.0;  // the first frame has no measured predecessor
  int frames = 0;
  while (!engine::Application::isQuitRequested()) {
    if (limits.frames && frames >= *limits.frames) break;
    if (limits.seconds && elapsed >= *limits.seconds) break;
    const Uint64 frameStart = SDL_GetPerformanceCounter();
    if (!window.PumpEvents()) break;
    engine.Tick(limits.fixedFrameRate ? 1.0 / *limits.fixedFrameRate : dt);
    // A minimised window has nothing to show; swapping it may wait for ever on some drivers.
    if (!window.isMinimised()) window.Present();
    ++frames;

    int target = limits.fixedFrameRate.value_or(engine::Application::targetFrameRate());
    if (engine::Application::isPaused()) target = BACKGROUND_FRAME_RATE;
    if (target > 0) {
      const double budget = 1.0 / target;
      const double spent = static_cast<double>(SDL_GetPerformanceCounter() - frameStart) / frequency;
      // Sleep most of what is left; the swap's vertical sync takes up the rest.
      if (spent < budget - 0.002) SDL_Delay(static_cast<Uint32>((budget - spent - 0.001) * 1000.0));
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    dt = std::max(0.0, static_cast<double>(now - last) / frequency);
    last = now;
    elapsed += dt;
  }
  return frames;
}

}  // namespace app
