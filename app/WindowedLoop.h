#pragma once
// The windowed frame loop: real time drives the engine, paced to Application::targetFrameRate.

#include <optional>

namespace engine {
class Engine;
class Window;
}  // namespace engine

namespace app {

struct LoopLimits {
  std::optional<int> frames;      // stop after this many frames
  std::optional<double> seconds;  // stop after this much real time
};

// Runs until the window closes, a quit is requested or a limit is reached; returns the
// number of frames run.
int RunWindowed(engine::Engine& engine, engine::Window& window, const LoopLimits& limits);

}  // namespace app
