// Cost of playing: levels played by the bot, headless, at 60 frames a second, through the
// real start-up, panels and level flow. Figures are per core: pin the program to one.
//
//   BM_Level/N          level scene N (build index) from the start of play to its end (won,
//                       or the player knocked out); one entry per level of the build list
//   BM_Autoplay/N       N levels in a row from the first, start-up included, as
//                       `plimsett --headless --autoplay --levels N` plays them
//   BM_IdleEnemies/N    N enemies standing in one pack while the start panel waits: the
//                       frame cost of enemies that merely idle
//   BM_StartUp          a first start up to the clickable start panel (startup_ms, wall)
//
// BENCH_SLOW_FRAME_MS=8 lists every frame (measured or not: start-up, panels, loading) whose
// main-thread processor time or wall time passed that many milliseconds, with its scene.
//
// Counters: frame_p50_us, frame_p99_us and frame_max_us (one frame while the level is played,
// wall time), sim_per_real (seconds of game played per second of wall time), sim_per_cpu (the
// same per second of the process's processor time: on a loaded machine, what the game would
// get from a core of its own), frames, won, awake_p50 / awake_max (awake dynamic bodies per
// frame), nav_bakes (navigation meshes baked while the game ran, per run: a scene whose
// baked mesh file is up to date adds none).
//
//   taskset -c 3 bench_gameplay --benchmark_repetitions=5 --benchmark_report_aggregates_only=true
// gives medians of five runs; add --benchmark_filter=BM_Level to play only the levels.

#include <benchmark/benchmark.h>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include <time.h>
#include <unistd.h>

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/input/Input.h"
#include "engine/log/Log.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/render/RenderSystem.h"
#include "game/autoplay/AutoPlayer.h"
#include "game/autoplay/AutoplayBots.h"
#include "game/core/GameManager.h"
#include "game/core/LevelScenes.h"
#include "game/core/Saves.h"
#include "platform/DesktopServices.h"
#include "platform/Services.h"
#include "tools/levelgen/LevelDescription.h"
#include "tools/levelgen/LevelScene.h"

namespace fs = std::filesystem;

namespace {

constexpr double DT = 1.0 / 60.0;
constexpr int MAX_LEVEL_FRAMES = 60 * 60 * 5;  // five minutes of game time
constexpr int IDLE_WARM_UP_FRAMES = 60;
constexpr int IDLE_MEASURED_FRAMES = 600;

using Clock = std::chrono::steady_clock;

double Micros(Clock::duration d) { return std::chrono::duration<double, std::micro>(d).count(); }

// A fresh data directory per run: every run is a first start. The process id keeps benchmarks
// run side by side (on different cores, or two builds compared) out of each other's files.
class ScratchDir {
 public:
  explicit ScratchDir(const std::string& name)
      : _path(fs::temp_directory_path() / fmt::format("{}-{}", name, ::getpid())) {
    fs::remove_all(_path);
    fs::create_directories(_path);
  }
  ~ScratchDir() {
    std::error_code ec;
    fs::remove_all(_path, ec);
  }
  const fs::path& path() const { return _path; }

 private:
  fs::path _path;
};

// One measured frame. Kept out of line under its own name so that callgrind can count only
// these frames: valgrind --tool=callgrind --toggle-collect='*MeasuredFrame*' (instruction
// counts hardly change with the load of a shared machine, unlike times).
[[gnu::noinline]] Clock::duration MeasuredFrame(engine::Engine& engine) {
  const auto t0 = Clock::now();
  engine.Tick(DT);
  return Clock::now() - t0;
}

// Processor time of the whole process (every thread), in seconds. On a loaded machine the
// wall time of a frame also holds the time other programs had the core; this does not.
double ProcessSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Main-thread processor time in seconds: what a frame itself cost, whatever else ran on the core.
double ThreadSeconds() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// Frames over BENCH_SLOW_FRAME_MS (unset: none listed), printed to stderr as they happen.
class SlowFrames {
 public:
  SlowFrames() {
    const char* ms = std::getenv("BENCH_SLOW_FRAME_MS");
    _limitMs = ms && *ms ? std::atof(ms) : 0.0;
  }
  bool enabled() const { return _limitMs > 0; }
  void Note(engine::Engine& engine, double wallMs, double cpuMs) {
    ++_frame;
    if (wallMs < _limitMs && cpuMs < _limitMs) return;
    const engine::Scene* scene = engine.scenes().GetActiveScene();
    fmt::print(stderr, "slow frame {}: scene {} ({}), {}, wall {:.1f} ms, thread cpu {:.1f} ms\n", _frame,
               scene ? scene->buildIndex() : -1, scene ? scene->name() : "none",
               game::GameManager::CanPlay ? "playing" : "not playing", wallMs, cpuMs);
  }

 private:
  double _limitMs = 0;
  int _frame = 0;
};

// A frame outside the measured ones (start-up, the start panel): not counted by callgrind.
Clock::duration UnmeasuredFrame(engine::Engine& engine) {
  const auto t0 = Clock::now();
  engine.Tick(DT);
  return Clock::now() - t0;
}

// One frame, listed when slow.
Clock::duration TimedFrame(engine::Engine& engine, SlowFrames& slow, bool measured = true) {
  const double cpu0 = slow.enabled() ? ThreadSeconds() : 0.0;
  const Clock::duration wall = measured ? MeasuredFrame(engine) : UnmeasuredFrame(engine);
  if (slow.enabled()) slow.Note(engine, Micros(wall) * 1e-3, (ThreadSeconds() - cpu0) * 1e3);
  return wall;
}

// Frame times and awake bodies of the frames of interest, pooled over a benchmark's runs.
struct FrameStats {
  std::vector<double> micros;
  std::vector<int> awake;
  double spentSeconds = 0;
  double processSeconds = 0;

  SlowFrames slow;

  void Tick(engine::Engine& engine) {
    const double cpu0 = ProcessSeconds();
    Add(TimedFrame(engine, slow));
    processSeconds += ProcessSeconds() - cpu0;
  }

  void Add(Clock::duration frame) {
    micros.push_back(Micros(frame));
    const auto* physics = engine::PhysicsWorld::Instance();
    awake.push_back(physics ? physics->awakeBodyCount() : 0);
    spentSeconds += std::chrono::duration<double>(frame).count();
  }

  void Report(benchmark::State& state) {
    std::sort(micros.begin(), micros.end());
    std::sort(awake.begin(), awake.end());
    auto at = [](const auto& v, double p) -> double {
      return v.empty() ? 0.0 : static_cast<double>(v[static_cast<size_t>(p * static_cast<double>(v.size() - 1))]);
    };
    state.counters["frame_p50_us"] = at(micros, 0.5);
    state.counters["frame_p99_us"] = at(micros, 0.99);
    state.counters["frame_max_us"] = micros.empty() ? 0.0 : micros.back();
    const double simulated = static_cast<double>(micros.size()) * DT;
    state.counters["sim_per_real"] = spentSeconds > 0 ? simulated / spentSeconds : 0.0;
    state.counters["sim_per_cpu"] = processSeconds > 0 ? simulated / processSeconds : 0.0;
    state.counters["frames"] = static_cast<double>(micros.size()) / static_cast<double>(state.iterations());
    state.counters["awake_p50"] = at(awake, 0.5);
    state.counters["awake_max"] = awake.empty() ? 0.0 : awake.back();
  }
};

// The engine of one run with the game's desktop services, started at a given level.
class GameRun {
 public:
  GameRun(const fs::path& dataDir, const std::string& contentDir, int levelComplete) {
    engine::EngineConfig config;
    config.dataDir = dataDir.string();
    config.contentDir = contentDir;
    config.headless = true;
    config.deterministicLoading = true;
    _engine = std::make_unique<engine::Engine>(config);
    platform::DesktopServices::Install(platform::DesktopServicesOptions::FromApplication());
    // As `plimsett --headless` runs: frames nobody sees are not prepared for drawing.
    if (auto* render = engine::RenderSystem::Get()) render->SetSkipUndrawnFrames(true);
    if (levelComplete > 0) game::Saves::LevelComplete().SetValue(levelComplete);
  }
  ~GameRun() {
    platform::Services::Reset();
    _engine.reset();
  }
  engine::Engine& engine() { return *_engine; }
  // The bots of `plimsett --autoplay`: the office's first, then the levels'.
  game::AutoPlayer* AddBot(int levels) {
    game::AutoPlayer::Options options;
    options.levels = levels;
    return &game::AddAutoplayBots(*_engine, options, false);
  }
  void Start() {
    _engine->scenes().LoadBuildList();
    _engine->scenes().LoadScene(game::STARTUP_SCENE_INDEX);
  }
  bool quit() const { return engine::Application::isQuitRequested(); }
  int navigationBakes() const {
    const auto* navigation = engine::NavigationSystem::Instance();
    return navigation ? navigation->bakesStarted() : 0;
  }

 private:
  std::unique_ptr<engine::Engine> _engine;
};

void BM_Level(benchmark::State& state) {
  engine::Log::SetStderrLevel(getenv("BENCH_INFO") ? engine::LogLevel::Info : engine::LogLevel::Error);
  const int sceneIndex = static_cast<int>(state.range(0));
  FrameStats stats;
  int won = 0;
  int bakes = 0;
  for (auto _ : state) {
    ScratchDir dir("plimsett-bench-level-" + std::to_string(sceneIndex));
    GameRun run(dir.path(), "", sceneIndex - game::FIRST_LEVEL_SCENE_INDEX);
    run.AddBot(1);
    run.Start();
    // Start-up and the start panel are not the level: timing begins with play and ends when
    // play stops (the level won or the player knocked out).
    int f = 0;
    for (; f < MAX_LEVEL_FRAMES && !game::GameManager::CanPlay && !run.quit(); ++f) TimedFrame(run.engine(), stats.slow, false);
    for (; f < MAX_LEVEL_FRAMES && game::GameManager::CanPlay && !run.quit(); ++f) stats.Tick(run.engine());
    won += game::GameManager::PlayerDead ? 0 : 1;
    bakes += run.navigationBakes();
  }
  stats.Report(state);
  state.counters["won"] = won / static_cast<double>(state.iterations());
  state.counters["nav_bakes"] = bakes / static_cast<double>(state.iterations());
}

void BM_Autoplay(benchmark::State& state) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  const int levels = static_cast<int>(state.range(0));
  FrameStats stats;
  int won = 0;
  int bakes = 0;
  for (auto _ : state) {
    ScratchDir dir("plimsett-bench-autoplay");
    const auto t0 = Clock::now();
    GameRun run(dir.path(), "", 0);
    game::AutoPlayer* bot = run.AddBot(levels);
    run.Start();
    for (int f = 0; f < MAX_LEVEL_FRAMES * levels && !run.quit(); ++f) stats.Tick(run.engine());
    won += bot->wins();
    bakes += run.navigationBakes();
    state.counters["wall_s"] = std::chrono::duration<double>(Clock::now() - t0).count();
  }
  stats.Report(state);
  state.counters["won"] = won / static_cast<double>(state.iterations());
  state.counters["nav_bakes"] = bakes / static_cast<double>(state.iterations());
}

// The game's content folder: PLIMSETT_CONTENT_DIR when set (as the engine reads it), else the
// source tree's.
fs::path ContentDir() {
  const char* env = std::getenv("PLIMSETT_CONTENT_DIR");
  return env && *env ? fs::path(env) : fs::path(PLIMSETT_BENCH_CONTENT_DIR);
}

// ---- start-up -------------------------------------------------------------------------

// A first start (empty data directory) from creating the engine to the first frame in which
// the start panel's button can take a click, in wall time: what a player waits for.
void BM_StartUp(benchmark::State& state) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  std::vector<double> millis;
  int frames = 0;
  for (auto _ : state) {
    ScratchDir dir("plimsett-bench-start");
    const auto t0 = Clock::now();
    GameRun run(dir.path(), "", 0);
    run.Start();
    int f = 0;
    while (f < MAX_LEVEL_FRAMES && !engine::Input::ResolveNamedPoint("StartButton")) {
      run.engine().Tick(DT);
      ++f;
    }
    millis.push_back(std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    frames = f;
  }
  std::sort(millis.begin(), millis.end());
  state.counters["startup_ms"] = millis[millis.size() / 2];
  state.counters["frames"] = frames;
}

// ---- idle enemies -----------------------------------------------------------------------

// A level of `count` Simple enemies in one pack, five abreast from 12 m ahead of the player.
std::string IdleLevelText(int count) {
  constexpr int ABREAST = 5;
  constexpr float SPACING = 1.5f;  // metres between neighbours
  const int rows = (count + ABREAST - 1) / ABREAST;
  const float firstRow = 12.0f;
  const float length = std::max(40.0f, firstRow + static_cast<float>(rows) * SPACING + 10.0f);
  std::string text = fmt::format("name Idle {}\nroom {}\nplayer 0 2\npack\n", count, length);
  for (int i = 0; i < count; ++i) {
    const float x = (static_cast<float>(i % ABREAST) - (ABREAST - 1) * 0.5f) * SPACING;
    const float z = firstRow + static_cast<float>(i / ABREAST) * SPACING;
    text += fmt::format("enemy Simple {} {}\n", x, z);
  }
  return text;
}

// A content folder that is the game's own except for the first level's scene, replaced by
// `scene`: everything else (prefabs, settings, other scenes) is linked, not copied.
class ScratchContent {
 public:
  ScratchContent(const std::string& name, const std::string& firstLevelScene) : _dir(name) {
    const fs::path real = ContentDir();
    for (const auto& entry : fs::directory_iterator(real)) {
      if (entry.path().filename() != "scenes") fs::create_directory_symlink(entry.path(), _dir.path() / entry.path().filename());
    }
    const fs::path scenes = _dir.path() / "scenes";
    fs::create_directories(scenes);
    const std::string replaced = fmt::format("level_{:02}.json", game::FIRST_LEVEL_SCENE_INDEX);
    for (const auto& entry : fs::directory_iterator(real / "scenes")) {
      if (entry.path().filename() != replaced) fs::create_symlink(entry.path(), scenes / entry.path().filename());
    }
    std::ofstream(scenes / replaced) << firstLevelScene;
  }
  std::string path() const { return _dir.path().string(); }

 private:
  ScratchDir _dir;
};

void BM_IdleEnemies(benchmark::State& state) {
  engine::Log::SetStderrLevel(engine::LogLevel::Error);
  const int count = static_cast<int>(state.range(0));
  const auto parsed = levelgen::ParseLevelDescription(IdleLevelText(count), "idle.lvl");
  if (!parsed.ok()) {
    state.SkipWithError(parsed.errors.front().c_str());
    return;
  }
  const ScratchContent content("plimsett-bench-idle-content",
                               levelgen::SceneText(levelgen::BuildLevelScene(parsed.level, game::FIRST_LEVEL_SCENE_INDEX)));
  FrameStats stats;
  for (auto _ : state) {
    ScratchDir dir("plimsett-bench-idle");
    GameRun run(dir.path(), content.path(), 0);
    run.Start();
    int f = 0;
    while (f++ < MAX_LEVEL_FRAMES && !engine::Input::ResolveNamedPoint("StartButton")) run.engine().Tick(DT);
    for (int i = 0; i < IDLE_WARM_UP_FRAMES; ++i) run.engine().Tick(DT);
    for (int i = 0; i < IDLE_MEASURED_FRAMES; ++i) stats.Tick(run.engine());
  }
  stats.Report(state);
}

// The levels of the build list: every scene from the first level's index on.
int LevelSceneCount() {
  std::ifstream in(ContentDir() / "scenes" / "build.json");
  const auto doc = nlohmann::json::parse(in, nullptr, false);
  if (!doc.is_object() || !doc.contains("scenes") || !doc["scenes"].is_array()) return 0;
  return std::max(0, static_cast<int>(doc["scenes"].size()) - game::FIRST_LEVEL_SCENE_INDEX);
}

}  // namespace

int main(int argc, char** argv) {
  const int levels = LevelSceneCount();
  auto* perLevel = benchmark::RegisterBenchmark("BM_Level", BM_Level);
  for (int i = 0; i < levels; ++i) perLevel->Arg(game::FIRST_LEVEL_SCENE_INDEX + i);
  perLevel->Unit(benchmark::kMillisecond)->Iterations(1);
  benchmark::RegisterBenchmark("BM_Autoplay", BM_Autoplay)->Arg(levels)->Unit(benchmark::kMillisecond)->Iterations(1);
  benchmark::RegisterBenchmark("BM_StartUp", BM_StartUp)->Unit(benchmark::kMillisecond)->Iterations(5);
  benchmark::RegisterBenchmark("BM_IdleEnemies", BM_IdleEnemies)
      ->Arg(1)->Arg(5)->Arg(10)->Arg(20)->Arg(40)->Arg(80)
      ->Unit(benchmark::kMillisecond)->Iterations(1);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
