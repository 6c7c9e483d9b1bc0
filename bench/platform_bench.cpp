// Costs the game pays per call into the platform layer: formatting an analytics event,
// handing an ad callback across threads, and drawing the ad screen each frame.

#include <benchmark/benchmark.h>

#include <thread>

#include "engine/ui/UiDrawList.h"
#include "platform/ThreadSafeEvent.h"
#include "platform/ThreadSafeQueue.h"
#include "platform/ads/AdOverlay.h"
#include "platform/ads/AdOverlayView.h"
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

void BM_AdOverlayDraw(benchmark::State& state) {
  platform::AdOverlay overlay;
  overlay.Show(platform::AdKind::Rewarded, "boss_get_{0}_coins", 5.0, true);
  overlay.Update(1.5);
  const auto layout = platform::AdOverlayLayout::Compute(1080, 1920);
  engine::UiDrawList list;
  for (auto _ : state) {
    list.Clear();
    platform::AdOverlayView::DrawOverlay(list, overlay, layout);
    benchmark::DoNotOptimize(list.vertices.data());
  }
  state.counters["quads"] = static_cast<double>(list.vertices.size() / 4);
}
BENCHMARK(BM_AdOverlayDraw);

}  // namespace
BENCHMARK_MAIN();
