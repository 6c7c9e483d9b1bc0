// A child process flushes the store in a tight loop and is killed with SIGKILL at random
// instants; after every kill the file must load and hold either the last state the child
// reported as flushed or the one after it, never a mix and never a damaged file.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <bit>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <random>
#include <string>
#include <thread>

#include "engine/log/Log.h"
#include "engine/prefs/PreferenceStore.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

constexpr int KILLS = 220;
constexpr int KEYS = 40;

// State n of the store: every value depends on n, sizes vary with n, and a key exists only
// in odd states, so a file mixing two states (or a torn one) cannot pass for a state.
void WriteState(PreferenceStore& p, int n) {
  p.SetInt("counter", n);
  for (int i = 0; i < KEYS; ++i) p.SetInt("k" + std::to_string(i), n * 7919 + i);
  p.SetFloat("bits", std::bit_cast<float>(static_cast<uint32_t>(n) * 2654435761u));  // any pattern, NaNs too
  p.SetString("text", std::string(static_cast<size_t>(n % 97), 'x') + std::to_string(n));
  if (n % 2) {
    p.SetString("odd", "yes");
  } else {
    p.DeleteKey("odd");
  }
}

// The n whose state the store holds exactly; -1 for an empty store, -2 for anything else.
int StateOf(const PreferenceStore& p) {
  if (p.keyCount() == 0) return -1;
  const int n = p.GetInt("counter", -1);
  if (n < 0) return -2;
  PreferenceStore expected("unused");
  WriteState(expected, n);
  if (expected.keyCount() != p.keyCount()) return -2;
  for (int i = 0; i < KEYS; ++i) {
    const std::string k = "k" + std::to_string(i);
    if (!p.HasKey(k) || p.GetInt(k) != expected.GetInt(k)) return -2;
  }
  if (std::bit_cast<uint32_t>(p.GetFloat("bits")) != std::bit_cast<uint32_t>(expected.GetFloat("bits"))) return -2;
  if (p.GetString("text") != expected.GetString("text")) return -2;
  if (p.HasKey("odd") != expected.HasKey("odd")) return -2;
  return n;
}

[[noreturn]] void RunChild(const std::string& path, int ackFd) {
  Log::SetStderrEnabled(false);
  PreferenceStore p(path);
  p.Load();
  int n = p.GetInt("counter", -1);
  for (;;) {
    WriteState(p, ++n);
    if (!p.Save()) _exit(3);
    if (write(ackFd, &n, sizeof n) != sizeof n) _exit(4);
  }
}

TEST(PreferenceCrashSafety, KilledFlushesLeaveThePreviousOrTheNextCompleteState) {
  testing_support::TempDir dir;
  const std::string path = dir.path() + "/" + PreferenceStore::FILE_NAME;
  std::mt19937 rng(20240611);
  std::uniform_int_distribution<int> delayMicros(0, 12000);

  int confirmed = -1;  // last state known to be on disk
  int totalAcks = 0;
  int advancedPastAck = 0;
  testing_support::LogCapture errors;
  for (int kill = 0; kill < KILLS; ++kill) {
    int fds[2];
    ASSERT_EQ(pipe(fds), 0);
    const pid_t pid = fork();
    ASSERT_GE(pid, 0);
    if (pid == 0) {
      close(fds[0]);
      RunChild(path, fds[1]);
    }
    close(fds[1]);
    std::this_thread::sleep_for(std::chrono::microseconds(delayMicros(rng)));
    ASSERT_EQ(::kill(pid, SIGKILL), 0);
    int status = 0;
    ASSERT_EQ(waitpid(pid, &status, 0), pid);
    ASSERT_TRUE(WIFSIGNALED(status)) << "the child stopped by itself: exit " << WEXITSTATUS(status);

    int ack;
    while (read(fds[0], &ack, sizeof ack) == sizeof ack) {
      confirmed = ack;
      ++totalAcks;
    }
    close(fds[0]);

    PreferenceStore p(path);
    ASSERT_TRUE(p.Load()) << "kill " << kill << ": the file was damaged";
    const int n = StateOf(p);
    ASSERT_TRUE(n == confirmed || n == confirmed + 1)
        << "kill " << kill << ": holds state " << n << ", last confirmed " << confirmed;
    if (n == confirmed + 1) ++advancedPastAck;  // killed between the rename and the report
    confirmed = n;
  }
  EXPECT_EQ(errors.count(), 0u);
  EXPECT_GT(totalAcks, 0) << "the children never completed a flush";
  EXPECT_FALSE(std::filesystem::exists(path + ".bad"));
  RecordProperty("flushes", totalAcks);
  RecordProperty("killedAfterRenameBeforeReport", advancedPastAck);
}

}  // namespace
