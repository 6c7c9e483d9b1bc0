// Cost of the task system per frame: resuming many waiting tasks.

#include <benchmark/benchmark.h>

#include "bench/BenchEngine.h"
#include "engine/core/GameObject.h"
#include "engine/tasks/Task.h"

using namespace engine;

namespace {

// Measures what a frame costs while ten thousand coroutine tasks wait on the engine. Three endless
// bodies differ only in what they await; ResumeTasks starts one of them TASKS times, ticks once
// untimed, then times further ticks. The bodies bump one shared counter through a pointer, and the
// reported figures are derived from it. An engine without tasks and one whose tasks stay asleep
// give the figures to compare with.
constexpr int TASKS = 10000;
constexpr double FRAME = 1.0 / 60.0;

Task EveryFrame(int* resumes) {
  for (;;) {
    co_await NextFrame();
    ++*resumes;
  }
}

Task EveryDelay(int* resumes) {
  for (;;) {
    co_await Delay(0.01f);  // due every frame at 60 fps
    ++*resumes;
  }
}

Task EndOfEveryFrame(int* resumes) {
  for (;;) {
    co_await EndOfFrame();
    ++*resumes;
  }
}

// An empty frame, for reference.
void BM_EmptyFrame(benchmark::State& state) {
  bench_support::BenchEngine e;
  for (auto _ : state) e->Tick(FRAME);
}
BENCHMARK(BM_EmptyFrame);

template <Task (*Body)(int*)>
void ResumeTasks(benchmark::State& state, bool owned) {
  bench_support::BenchEngine e;
  int resumes = 0;
  if (owned) {
    // Timed sequences on 100 components: ownership is checked before every resumption.
    std::vector<Component*> owners;
    for (int i = 0; i < 100; ++i) owners.push_back(GameObject::Create("Owner")->transform());
    for (int i = 0; i < TASKS; ++i) StartSequence(*owners[i % 100], Body(&resumes));
  } else {
    for (int i = 0; i < TASKS; ++i) RunTask(Body(&resumes));
  }
  // This untimed tick keeps start-up work out of the timing; the reset below then limits the
  // counter to resumes from timed frames.
  e->Tick(FRAME);
  resumes = 0;
  for (auto _ : state) e->Tick(FRAME);
  state.counters["resumes_per_frame"] = benchmark::Counter(static_cast<double>(resumes) / state.iterations());
  // Rate plus invert yields seconds per resume, not resumes per second: 10,000 resumes in 1 ms
  // come out as 1e-7, or 100 ns.
  state.counters["ns_per_resume"] =
      benchmark::Counter(static_cast<double>(resumes), benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_Resume10000_NextFrame(benchmark::State& state) { ResumeTasks<EveryFrame>(state, false); }
void BM_Resume10000_NextFrame_Sequences(benchmark::State& state) { ResumeTasks<EveryFrame>(state, true); }
void BM_Resume10000_Delay(benchmark::State& state) { ResumeTasks<EveryDelay>(state, false); }
void BM_Resume10000_EndOfFrame(benchmark::State& state) { ResumeTasks<EndOfEveryFrame>(state, false); }
BENCHMARK(BM_Resume10000_NextFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Resume10000_NextFrame_Sequences)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Resume10000_Delay)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Resume10000_EndOfFrame)->Unit(benchmark::kMicrosecond);

// 10,000 tasks in long delays: what merely waiting costs per frame.
void BM_Waiting10000_LongDelay(benchmark::State& state) {
  bench_support::BenchEngine e;
  int resumes = 0;
  auto longWait = [](int* n) -> Task {
    // At 60 ticks a second this falls due after 60 million frames, so no timed frame resumes a
    // task.
    co_await Delay(1e6f);
    ++*n;
  };
  for (int i = 0; i < TASKS; ++i) RunTask(longWait(&resumes));
  e->Tick(FRAME);
  for (auto _ : state) e->Tick(FRAME);
}
BENCHMARK(BM_Waiting10000_LongDelay)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
