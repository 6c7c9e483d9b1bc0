// Animation cost: one engine frame with N humanoids (enemy controller, walking and idling,
// with cross-fades going on), and loading the game's controllers with their clips.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>

#include "engine/animation/Animator.h"
#include "engine/animation/HumanoidRigBuilder.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/data/Asset.h"
#include "engine/log/Log.h"

using namespace engine;

namespace {

// The directory must exist before the engine starts and outlive it, hence the explicit reset in
// the destructor. A failed delete is reported through ec and ignored.
struct BenchEngine {
  BenchEngine() {
    dataDir = (std::filesystem::temp_directory_path() / "plimsett-bench-animation").string();
    std::filesystem::create_directories(dataDir);
    Log::SetStderrLevel(LogLevel::Error);
    EngineConfig config;
    config.dataDir = dataDir;
    engine = std::make_unique<Engine>(config);
  }
  ~BenchEngine() {
    engine.reset();
    std::error_code ec;
    std::filesystem::remove_all(dataDir, ec);
  }
  std::string dataDir;
  std::unique_ptr<Engine> engine;
};

// One iteration is one engine tick with 20 or 60 characters. They are built before the loop, so
// only the ticks and the trigger calls are timed.
void BM_FrameWithAnimatedHumanoids(benchmark::State& state) {
  BenchEngine bench;
  std::vector<Animator*> animators;
  for (int i = 0; i < state.range(0); ++i) {
    GameObject* go = GameObject::Create("Enemy");
    // Five to a row: character 7 stands at x 2, z 1.
    go->transform()->SetPosition({static_cast<float>(i % 5), 0, static_cast<float>(i / 5)});
    animators.push_back(HumanoidRigBuilder::BuildAnimated(*go, "animation/controllers/Enemy.json"));
  }
  int frame = 0;
  for (auto _ : state) {
    // Every second each character switches between walking and an idle pose: fades keep happening.
    if (frame % 60 == 0) {
      for (size_t i = 0; i < animators.size(); ++i) {
        // Neighbours are in opposite phase. At frame 60, character 0 gets 1 % 2 = 1 and idles,
        // while character 1 gets 2 % 2 = 0 and walks.
        if ((frame / 60 + static_cast<int>(i)) % 2 == 0) {
          animators[i]->SetTrigger("Walk");
        } else {
          // Set before the trigger, so both are in place by the tick below. The ids run from 0 to
          // 10.
          animators[i]->SetInteger("IdleId", static_cast<int>(i % 11));
          animators[i]->SetTrigger("Idle");
        }
      }
    }
    bench.engine->Tick(1.0 / 60.0);
    ++frame;
  }
}
BENCHMARK(BM_FrameWithAnimatedHumanoids)->Arg(20)->Arg(60)->Unit(benchmark::kMicrosecond);

void BM_LoadGameControllers(benchmark::State& state) {
  BenchEngine bench;
  for (auto _ : state) {
    // Emptied in every iteration, so that later rounds load the eight controllers again instead of
    // finding them cached.
    AssetDatabase::ClearCache();
    for (const char* c : {"Enemy", "Boss", "MetaPlayer", "Typer", "Programmer", "Manager", "PrinterMan", "Printer"})
      benchmark::DoNotOptimize(AssetDatabase::Load<AnimatorController>(std::string("animation/controllers/") + c + ".json"));
  }
}
BENCHMARK(BM_LoadGameControllers)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
