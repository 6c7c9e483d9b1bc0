// Cost of playing: whole levels played by the bot, headless, at 60 frames a second, through
// the real start-up, panels and level flow.
//   BM_AutoplayedLevel/N  plays level scene N (build index) from the start panel to its end
// Counters: frame_p50_us and frame_p99_us (cost of one frame while the level is played),
// sim_per_real (seconds of game played per second of computation, one core), frames, won.

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <vector>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/autoplay/EnemySight.h"
#include "game/core/GameManager.h"
#include "game/core/LevelScenes.h"
#include "game/core/Saves.h"
#include "platform/DesktopServices.h"

namespace {

constexpr double DT = 1.0 / 60.0;
constexpr int MAX_FRAMES = 60 * 60 * 5;  // five minutes of game time

void BM_AutoplayedLevel(benchmark::State& state) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  const int sceneIndex = static_cast<int>(state.range(0));
  std::vector<double> frameUs;
  double simulated = 0.0, spent = 0.0;
  int won = 0, frames = 0;
  for (auto _ : state) {
    const auto dir = std::filesystem::temp_directory_path() / ("plimsett-bench-" + std::to_string(sceneIndex));
    std::filesystem::remove_all(dir);
    std::filesystem::create_directories(dir);
    {
      engine::EngineConfig config;
      config.dataDir = dir.string();
      engine::Engine engine(config);
      platform::DesktopServices::Install(platform::DesktopServicesOptions::FromApplication());
      game::Saves::LevelComplete().SetValue(sceneIndex - game::FIRST_LEVEL_SCENE_INDEX);
      auto* bot = static_cast<game::AutoPlayer*>(
          engine.AddSystem(std::make_unique<game::AutoPlayer>(1, game::WhatIsInReach)));
      engine.scenes().LoadBuildList();
      engine.scenes().LoadScene(0);
      // Start-up and the start panel are not the level: timing begins with play.
      int f = 0;
      while (f < MAX_FRAMES && !game::GameManager::CanPlay && !engine::Application::isQuitRequested()) {
        engine.Tick(DT);
        ++f;
      }
      const auto begin = std::chrono::steady_clock::now();
      int played = 0;
      for (; f < MAX_FRAMES && !engine::Application::isQuitRequested(); ++f, ++played) {
        const auto t0 = std::chrono::steady_clock::now();
        engine.Tick(DT);
        frameUs.push_back(std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - t0).count());
      }
      spent += std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
      simulated += played * DT;
      frames += played;
      won += bot->wins();
    }
    std::filesystem::remove_all(dir);
  }
  std::sort(frameUs.begin(), frameUs.end());
  auto pct = [&](double p) { return frameUs.empty() ? 0.0 : frameUs[static_cast<size_t>(p * (frameUs.size() - 1))]; };
  state.counters["frame_p50_us"] = pct(0.5);
  state.counters["frame_p99_us"] = pct(0.99);
  state.counters["sim_per_real"] = spent > 0 ? simulated / spent : 0.0;
  state.counters["frames"] = frames / static_cast<double>(state.iterations());
  state.counters["won"] = won / static_cast<double>(state.iterations());
}

}  // namespace

// The heaviest levels (Takeover: 15 enemies in 8 packs on two storeys, 96 objects; Merger: 15
// enemies on two open-plan floors) and the first one.
BENCHMARK(BM_AutoplayedLevel)->Arg(30)->Arg(29)->Arg(2)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
