// Costs the game pays per call into the platform layer: formatting an analytics event,
// handing an ad callback across threads, and a whole headless frame with the full-screen ad
// on screen (its countdown refreshed, the UI laid out and its draw lists built).

#include <benchmark/benchmark.h>

#include <thread>

#include "bench/BenchEngine.h"
#include "engine/core/Screen.h"
#include "platform/DesktopServices.h"
#include "platform/Services.h"
#include "platform/ThreadSafeEvent.h"
#include "platform/ThreadSafeQueue.h"
#include "platform/ads/DesktopAdMediation.h"
#include "platform/ads/PublisherFacade.h"
#include "platform/analytics/AnalyticsEventLine.h"

namespace {

void BM_AnalyticsEventLine(benchmark::State& state) {
  const platform::AnalyticsParameters params = {{"level_number", int32_t{12}},
                                                {"level_name", std::string("Level 112")},
                                                {"result", std::string("win")},
                                                {"time", 42.375f}};
  for (auto _ : state) {
    auto line = platform::FormatAnalyticsEventLine(1767225600000, "19b1f2a3c4d", "level_finish", params);
    benchmark::DoNotOptimize(line);
  }
}
BENCHMARK(BM_AnalyticsEventLine);

void BM_AdCallbackHandOver(benchmark::State& state) {
  platform::ThreadSafeEvent<bool> event;
  platform::ThreadSafeQueue<int> queue;
  event.Subscribe([&queue](bool available) { queue.Push(available ? 5 : 6); });
  for (auto _ : state) {
    event.Raise(true);
    benchmark::DoNotOptimize(queue.TryPop());
  }
}
BENCHMARK(BM_AdCallbackHandOver);

void BM_AdScreenFrame(benchmark::State& state) {
  bench_support::BenchEngine engine;
  engine::Screen::SetResolution(1080, 1920);
  platform::DesktopServicesOptions options;
  options.dataDir = engine.dataDir();
  options.adOverrides = {"duration=600", "autoClose=false"};  // on screen all run long
  if (!platform::DesktopServices::Install(options)) {
    state.SkipWithError("bad ad settings");
    return;
  }
  engine->Tick(1.0 / 60.0);
  platform::Services::Publisher().ShowRewardedVideo("boss_get_{0}_coins");
  engine->Tick(1.0 / 60.0);
  for (auto _ : state) engine->Tick(1.0 / 60.0);
  const auto& ads = dynamic_cast<const platform::DesktopAdMediation&>(platform::Services::Ads());
  state.counters["adOnScreen"] = ads.overlay().isVisible() ? 1 : 0;
  platform::Services::Reset();
}
BENCHMARK(BM_AdScreenFrame);

}  // namespace
BENCHMARK_MAIN();
