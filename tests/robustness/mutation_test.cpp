// Damaged files of every kind the game reads, loaded in-process through the game's loaders:
// each must be refused with the file's name or replaced by defaults with one log line, and
// none may crash, abort or hang. The run is seeded and bounded by a count and a time budget;
// mutant N of a kind is the same for a given seed on every machine, so a failure is
// reproduced with PLIMSETT_MUTATION_SEED and PLIMSETT_MUTATION_ONLY=N.
//
//   PLIMSETT_MUTATION_SEED     seed (default 1)
//   PLIMSETT_MUTATION_SECONDS  time budget per kind (default 3.5 s)
//   PLIMSETT_MUTATION_COUNT    most mutants per kind (default 3000)
//   PLIMSETT_MUTATION_ONLY     run only this mutant index
//   PLIMSETT_MUTATION_KEEP     with ONLY: a folder to write that mutant to, as a fixture
//   PLIMSETT_MUTATION_HANG     seconds one load may take before the run is stopped (default 60)

#include <gtest/gtest.h>

#include <csignal>
#include <cstring>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <mutex>
#include <thread>

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

#include "tests/robustness/FileKinds.h"

namespace robustness {

namespace {

double EnvNumber(const char* name, double fallback) {
  const char* v = std::getenv(name);
  return v && *v ? std::atof(v) : fallback;
}

uint64_t Mix(uint64_t seed, uint64_t kind, uint64_t index) {
  Rng rng(seed * 0x100000001B3ull ^ (kind << 40) ^ index);
  rng.Next();
  return rng.Next();
}

// What is being loaded, for a crash or a hang to be traced back to its mutant.
char g_current[2048] = "";

void SayCurrent() {
  if (g_current[0] == '\0') return;
  const char prefix[] = "\n*** while loading mutant: ";
  [[maybe_unused]] ssize_t n = ::write(STDERR_FILENO, prefix, sizeof prefix - 1);
  n = ::write(STDERR_FILENO, g_current, std::strlen(g_current));
  n = ::write(STDERR_FILENO, "\n", 1);
}

void OnFatalSignal(int signal) {
  SayCurrent();
  std::signal(signal, SIG_DFL);
  std::raise(signal);
}

void ReportCrashesWithTheMutant() {
#if defined(__SANITIZE_ADDRESS__)
  // The sanitizer reports faults itself and then calls this; an assertion still aborts.
  __sanitizer_set_death_callback(SayCurrent);
  std::signal(SIGABRT, OnFatalSignal);
#else
  for (int s : {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT}) std::signal(s, OnFatalSignal);
#endif
}

// Stops the run when one load takes longer than it could honestly need.
class Watchdog {
 public:
  explicit Watchdog(double limitSeconds) : _limit(limitSeconds), _thread([this] { Watch(); }) {}
  ~Watchdog() {
    {
      std::lock_guard lock(_mutex);
      _stop = true;
    }
    _wake.notify_all();
    _thread.join();
  }
  void Begin() { _started.store(Now()); }
  void End() { _started.store(0.0); }

 private:
  static double Now() {
    return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  }
  void Watch() {
    std::unique_lock lock(_mutex);
    while (!_stop) {
      _wake.wait_for(lock, std::chrono::milliseconds(200));
      const double started = _started.load();
      if (started > 0.0 && Now() - started > _limit) {
        std::fprintf(stderr, "\n*** a load took more than %.0f s (a hang)", _limit);
        SayCurrent();
        std::abort();
      }
    }
  }
  double _limit;
  std::atomic<double> _started{0.0};
  std::mutex _mutex;
  std::condition_variable _wake;
  bool _stop = false;
  std::thread _thread;
};

// With PLIMSETT_MUTATION_KEEP=DIR, the one mutant run with PLIMSETT_MUTATION_ONLY is also
// written under DIR/KIND/ in the form tests/robustness/fixtures/ keeps.
void KeepAsFixture(const FileKind& kind, const Source& source, const Mutant& m, uint64_t seed, size_t index) {
  const char* dir = std::getenv("PLIMSETT_MUTATION_KEEP");
  if (!dir || !*dir) return;
  std::string folder = kind.name;
  std::replace(folder.begin(), folder.end(), ' ', '-');
  const std::filesystem::path target = std::filesystem::path(dir) / folder;
  std::filesystem::create_directories(target);
  const std::string stem = "seed" + std::to_string(seed) + "-" + std::to_string(index);
  if (m.shape == Shape::Bytes && m.bytes.size() == source.bytes.size()) {
    // A few bytes changed in a large file: kept as those bytes ("OFFSET HEX" lines).
    std::ofstream out(target / (stem + ".edits"));
    out << "source " << source.relative << "\n";
    for (size_t at = 0; at < m.bytes.size(); ++at)
      if (m.bytes[at] != source.bytes[at]) out << at << " " << std::hex << (static_cast<unsigned>(m.bytes[at]) & 0xFF) << std::dec << "\n";
  } else if (m.shape == Shape::Bytes) {
    std::ofstream(target / (stem + std::filesystem::path(source.relative).extension().string()), std::ios::binary) << m.bytes;
  } else {
    std::ofstream(target / (stem + ".shape")) << ShapeName(m.shape) << "\n";
  }
}

class MutationTest : public KindContext, public ::testing::WithParamInterface<size_t> {};

TEST_P(MutationTest, EveryMutantIsRefusedWithItsNameOrFallsBackWithOneLine) {
  const FileKind& kind = FileKinds()[GetParam()];
  const uint64_t seed = static_cast<uint64_t>(EnvNumber("PLIMSETT_MUTATION_SEED", 1));
  const double budget = EnvNumber("PLIMSETT_MUTATION_SECONDS", 3.5);
  const size_t most = static_cast<size_t>(EnvNumber("PLIMSETT_MUTATION_COUNT", 3000));
  const double only = EnvNumber("PLIMSETT_MUTATION_ONLY", -1);
  const std::vector<Source> sources = kind.sources(*this);
  ASSERT_FALSE(sources.empty());
  ReportCrashesWithTheMutant();
  Watchdog watchdog(EnvNumber("PLIMSETT_MUTATION_HANG", 60));

  size_t counts[3] = {0, 0, 0}, shapes = 0, tried = 0, faults = 0;
  const auto start = std::chrono::steady_clock::now();
  const auto elapsed = [&] { return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(); };
  for (size_t i = 0; i < most && (only >= 0 || elapsed() < budget); ++i) {
    if (only >= 0 && static_cast<double>(i) != only) continue;
    Rng rng(Mix(seed, GetParam(), i));
    const Source& source = sources[rng.Below(sources.size())];
    Mutant m;
    if (rng.Chance(6)) {
      m = MutateShape(rng, !kind.service);
      ++shapes;
    } else if (kind.mutate) {
      m = kind.mutate(source, rng);
    } else {
      m = kind.binary ? MutateBinary(source.bytes, rng, kind.hotSpots ? kind.hotSpots(source.bytes) : std::vector<size_t>{})
                      : MutateJson(source.bytes, rng);
    }
    const std::string path = PathOf(kind, source);
    std::snprintf(g_current, sizeof g_current, "%s #%zu (seed %llu) at %s: %s", kind.name.c_str(), i,
                  static_cast<unsigned long long>(seed), path.c_str(), m.how.substr(0, 1500).c_str());
    Place(kind, source, m);
    if (only >= 0) KeepAsFixture(kind, source, m, seed, i);
    watchdog.Begin();
    const double loadStart = elapsed();
    LoadResult r;
    try {
      r = kind.load(*this, source);
    } catch (const std::exception& e) {  // an exception escaping a loader is a crash of the game
      r = {Outcome::Refused, false, std::string("an exception escaped the loader: ") + e.what()};
    }
    watchdog.End();
    if (elapsed() - loadStart > 0.5) std::printf("slow (%.1f s): %s\n", elapsed() - loadStart, g_current);
    ++tried;
    ++counts[static_cast<int>(r.outcome)];
    if (!r.sound && ++faults <= 5) ADD_FAILURE() << g_current << "\n  " << OutcomeName(r.outcome) << ": " << r.detail;
    if (only < 0) Restore(kind, source);
  }
  g_current[0] = '\0';
  for (const Source& s : sources) Restore(kind, s);
  std::printf("mutation %-22s seed %llu: %5zu mutants in %5.1f s (%zu odd file shapes): %5zu loaded, %5zu refused, "
              "%5zu fell back\n",
              kind.name.c_str(), static_cast<unsigned long long>(seed), tried, elapsed(), shapes, counts[0], counts[1],
              counts[2]);
  EXPECT_EQ(faults, 0u) << faults << " unsound outcomes";
}

std::string KindTestName(const ::testing::TestParamInfo<size_t>& info) {
  std::string name;
  for (char c : FileKinds()[info.param].name) name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
  return name;
}

INSTANTIATE_TEST_SUITE_P(Kinds, MutationTest, ::testing::Range<size_t>(0, FileKinds().size()), KindTestName);

}  // namespace

}  // namespace robustness
