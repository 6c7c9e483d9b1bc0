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
  // Each frame steps the game 1/N s and is paced to N frames a second of real time, instead
  // of stepping by the measured frame time: a windowed run that repeats a headless one.
  std::optional<int> fixedFrameRate;
};

// Runs until the window closes, a quit is requested or a limit is reached; returns the
// number of frames run. While the game is in the background (Application::isPaused) frames
// run ten times a second with time standing still, and nothing is shown while minimised.
int RunWindowed(engine::Engine& engine, engine::Window& window, const LoopLimits& limits);

}  // namespace app
