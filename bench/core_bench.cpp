// Object model costs: building a 500-object scene by Instantiate, and ticking empty frames.

#include <benchmark/benchmark.h>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/data/ComponentRegistry.h"
#include "engine/data/Fields.h"
#include "engine/log/Log.h"

using namespace engine;

namespace {

// Has one visited field and overrides no per-frame method, so the ticks below measure the engine's
// own cost rather than component work.
class Spinner : public Component {
  PLIMSETT_COMPONENT(Spinner)
 public:
  float speed = 90.0f;  // degrees per second
  void VisitFields(FieldVisitor& v) override { v("speed", speed); }
};
PLIMSETT_REGISTER_COMPONENT(Spinner)

GameObject* MakeTemplate() {
  // Three levels deep: Template holds Arm, Leg and Head, and Arm holds Hand. The benchmarks rely
  // on the total of five, as 100 copies make their 500 objects.
  GameObject* root = GameObject::Create("Template");
  root->AddComponent<Spinner>();
  GameObject* a = GameObject::Create("Arm", root->transform());
  a->AddComponent<Spinner>();
  GameObject::Create("Hand", a->transform());
  GameObject::Create("Leg", root->transform());
  GameObject::Create("Head", root->transform());
  return root;  // 5 objects
}

void BM_Instantiate500Objects(benchmark::State& state) {
  Log::SetStderrLevel(LogLevel::Error);
  Engine engine;
  GameObject* tmpl = MakeTemplate();
  for (auto _ : state) {
    std::vector<GameObject*> made;
    for (int i = 0; i < 100; ++i) made.push_back(Instantiate(*tmpl));
    // Clean-up stays out of the figure, yet has to happen each round, or the scene would grow by
    // 500 objects an iteration.
    state.PauseTiming();
    for (auto* m : made) Destroy(m);
    engine.Tick(1.0 / 60.0);
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * 500);
}
BENCHMARK(BM_Instantiate500Objects)->Unit(benchmark::kMicrosecond);

void BM_Tick1000FramesOf500Objects(benchmark::State& state) {
  Log::SetStderrLevel(LogLevel::Error);
  Engine engine;
  GameObject* tmpl = MakeTemplate();
  // The template stays beside its copies, so 505 objects exist while ticking.
  for (int i = 0; i < 100; ++i) Instantiate(*tmpl);
  for (auto _ : state) {
    for (int f = 0; f < 1000; ++f) engine.Tick(1.0 / 60.0);
  }
  // An item here is a frame, so the rate reads as frames per second; the benchmark above counts
  // objects.
  state.SetItemsProcessed(state.iterations() * 1000);
}
BENCHMARK(BM_Tick1000FramesOf500Objects)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
