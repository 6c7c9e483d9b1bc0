// Cost of the tween system per frame.

#include <benchmark/benchmark.h>

#include <vector>

#include "bench/BenchEngine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/tween/Tween.h"

using namespace engine;

namespace {

// Times engine ticks while tweens run on transforms, on plain floats or inside sequences. Each
// benchmark builds its own engine, sets the tween capacity and then creates its targets. The
// endless cases start their tweens before the loop and tick once untimed, so the loop sees a
// constant load. The churn case creates tweens inside the loop, so its figure includes set-up and
// completion.
constexpr double FRAME = 1.0 / 60.0;

std::vector<Transform*> MakeTargets(int n) {
  std::vector<Transform*> targets;
  for (int i = 0; i < n; ++i) targets.push_back(GameObject::Create("Target")->transform());
  return targets;
}

// 1,000 endless transform tweens (moves, rotations, scales, jumps) running every frame.
void BM_Running1000Tweens(benchmark::State& state) {
  bench_support::BenchEngine e;
  SetTweensCapacity(1000, 1000);
  const auto targets = MakeTargets(1000);
  for (size_t i = 0; i < targets.size(); ++i) {
    Transform* t = targets[i];
    // The remainder gives each of the four kinds 250 targets. Without endless loops the 0.4 s
    // scale would end after about 24 frames, and later frames would measure less work.
    switch (i % 4) {
      case 0: DOMove(t, {1, 2, 3}, 0.7f).SetLoops(-1, LoopType::Yoyo); break;
      case 1: DOLocalRotate(t, {0, 360, 0}, 1.1f, RotateMode::FastBeyond360).SetLoops(-1); break;
      case 2: DOScale(t, 1.5f, 0.4f).SetEase(Ease::OutBack).SetLoops(-1, LoopType::Yoyo); break;
      case 3: DOJump(t, {0, 0, 2}, 1.0f, 2, 0.9f).SetLoops(-1, LoopType::Yoyo); break;
    }
  }
  e->Tick(FRAME);
  for (auto _ : state) e->Tick(FRAME);
  state.counters["tweens"] = static_cast<double>(TweenSystem::Get().activeCount());
}
BENCHMARK(BM_Running1000Tweens)->Unit(benchmark::kMicrosecond);

// 1,000 value tweens through getter and setter (fades, fills).
void BM_Running1000FloatTweens(benchmark::State& state) {
  bench_support::BenchEngine e;
  SetTweensCapacity(1000, 1000);
  // Sized once and never grown, because the lambdas below keep pointers to its elements and a
  // reallocation would leave them dangling.
  std::vector<float> values(1000, 0.0f);
  for (float& v : values) {
    float* p = &v;
    TweenFloat(nullptr, [p] { return *p; }, [p](float x) { *p = x; }, 1.0f, 0.5f).SetLoops(-1, LoopType::Yoyo);
  }
  e->Tick(FRAME);
  for (auto _ : state) e->Tick(FRAME);
}
BENCHMARK(BM_Running1000FloatTweens)->Unit(benchmark::kMicrosecond);

// 200 endless sequences of five parts each (1,000 tweens driven by their sequences).
void BM_Running200Sequences(benchmark::State& state) {
  bench_support::BenchEngine e;
  SetTweensCapacity(1000, 1000);
  const auto targets = MakeTargets(200);
  int callbacks = 0;
  for (Transform* t : targets) {
    Sequence s = Sequence::Create();
    // One pass lasts 1.1 s: scale and move together to 0.2, rotation to 0.5, the callback, then
    // scale, move and rotation back by 0.7, 0.9 and 1.1. Ending on the starting pose lets the next
    // loop begin without a jump.
    s.Append(DOScale(t, 1.2f, 0.2f))
        .Join(DOLocalMoveY(t, 1.0f, 0.2f))
        .Append(DOLocalRotate(t, {0, 90, 0}, 0.3f))
        .AppendCallback([&callbacks] { ++callbacks; })
        .Append(DOScale(t, 1.0f, 0.2f))
        .Append(DOLocalMoveY(t, 0.0f, 0.2f))
        .Append(DOLocalRotate(t, {0, 0, 0}, 0.2f))
        .SetLoops(-1);
  }
  e->Tick(FRAME);
  for (auto _ : state) e->Tick(FRAME);
}
BENCHMARK(BM_Running200Sequences)->Unit(benchmark::kMicrosecond);

// Creating and finishing tweens continuously: 100 new short tweens every frame.
void BM_Churn100TweensPerFrame(benchmark::State& state) {
  bench_support::BenchEngine e;
  SetTweensCapacity(1000, 1000);
  const auto targets = MakeTargets(100);
  for (auto _ : state) {
    // A 0.1 s move spans about six frames, so some 600 tweens overlap once the loop has settled,
    // below the capacity of 1,000.
    for (Transform* t : targets) DOMove(t, {1, 1, 1}, 0.1f);
    e->Tick(FRAME);
  }
}
BENCHMARK(BM_Churn100TweensPerFrame)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
