// Cost of flushing the preference store (write, fsync, rename, fsync of the directory).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include <stdlib.h>

#include "engine/log/Log.h"
#include "engine/prefs/PreferenceFile.h"
#include "engine/prefs/PreferenceStore.h"

using namespace engine;

namespace {

void Fill100(PreferenceStore& p) {
  for (int i = 0; i < 60; ++i) p.SetInt("Level." + std::to_string(i), i * 37);
  for (int i = 0; i < 20; ++i) p.SetFloat("Setting." + std::to_string(i), 0.1f * static_cast<float>(i));
  for (int i = 0; i < 20; ++i) p.SetString("Item." + std::to_string(i), "weapon-" + std::to_string(i) + "-unlocked");
}

std::string MakeDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "plimsett-bench-XXXXXX").string();
  return mkdtemp(pattern.data());
}

// One flush of a 100-key store after one value changed; the median of single flushes is
// reported as median_us (the mean is skewed by the occasional slow fsync).
void BM_Flush100Keys(benchmark::State& state) {
  const std::string dir = MakeDir();
  PreferenceStore p(dir + "/" + PreferenceStore::FILE_NAME);
  Fill100(p);
  p.Save();
  std::vector<double> micros;
  int n = 0;
  for (auto _ : state) {
    p.SetInt("Level.0", ++n);
    const auto start = std::chrono::steady_clock::now();
    if (!p.Save()) state.SkipWithError("flush failed");
    const auto end = std::chrono::steady_clock::now();
    const double us = std::chrono::duration<double, std::micro>(end - start).count();
    micros.push_back(us);
    state.SetIterationTime(us * 1e-6);
  }
  std::sort(micros.begin(), micros.end());
  if (!micros.empty()) {
    state.counters["median_us"] = micros[micros.size() / 2];
    state.counters["p90_us"] = micros[micros.size() * 9 / 10];
  }
  state.counters["file_bytes"] = static_cast<double>(std::filesystem::file_size(p.filePath()));
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_Flush100Keys)->UseManualTime()->Unit(benchmark::kMicrosecond)->Iterations(300);

// The CPU part of a flush alone: encoding 100 keys with header and checksum.
void BM_Encode100Keys(benchmark::State& state) {
  detail::PreferenceMap values;
  for (int i = 0; i < 60; ++i) values["Level." + std::to_string(i)] = i * 37;
  for (int i = 0; i < 20; ++i) values["Setting." + std::to_string(i)] = 0.1f * static_cast<float>(i);
  for (int i = 0; i < 20; ++i) values["Item." + std::to_string(i)] = "weapon-" + std::to_string(i) + "-unlocked";
  for (auto _ : state) benchmark::DoNotOptimize(detail::EncodePreferences(values));
}
BENCHMARK(BM_Encode100Keys)->Unit(benchmark::kMicrosecond);

// Loading (engine start): read, check, decode 100 keys.
void BM_Load100Keys(benchmark::State& state) {
  const std::string dir = MakeDir();
  PreferenceStore p(dir + "/" + PreferenceStore::FILE_NAME);
  Fill100(p);
  p.Save();
  for (auto _ : state) {
    PreferenceStore q(p.filePath());
    benchmark::DoNotOptimize(q.Load());
  }
  std::error_code ec;
  std::filesystem::remove_all(dir, ec);
}
BENCHMARK(BM_Load100Keys)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
