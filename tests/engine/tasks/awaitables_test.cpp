/*
 * Checks when a suspended task is resumed and what it gets back, for delays, frame points, physics
 * steps, predicates, completion sources, nested tasks, WhenAll and scene loads. Small coroutines
 * write what they saw through pointers into the test's locals, and the test then ticks a known
 * number of frames and compares. RunTask runs a task at once up to its first real wait, so
 * anything awaited before a Tick counts from that moment. Those locals must outlive the task, and
 * a start value such as -1 or 0 means it has not resumed yet. A default Tick is 1/60 s, which the
 * frame arithmetic depends on.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/SceneManager.h"
#include "engine/log/Log.h"
#include "tests/engine/tasks/TaskTestSupport.h"

using namespace engine;
using namespace task_tests;

namespace {

// Records unscaled time even for scaled delays, so every case can be compared in real seconds.
Task WaitThenRecord(DelayAwaiter wait, double* realSecondsAtResume) {
  co_await wait;
  *realSecondsAtResume = Time::unscaledTime();
}

// The stream operator makes the test framework print the case's name in place of its raw bytes.
struct DelayCase {
  const char* name;
  bool unscaled;
  float seconds;
  float timeScale;
  double expectedRealSeconds;
  friend std::ostream& operator<<(std::ostream& os, const DelayCase& c) { return os << c.name; }
};

class DelayTest : public TaskTest, public ::testing::WithParamInterface<DelayCase> {};

TEST_P(DelayTest, TakesTheExpectedRealTime) {
  const DelayCase& c = GetParam();
  Time::SetTimeScale(c.timeScale);
  double resumedAt = -1;
  const DelayAwaiter wait = c.unscaled ? DelayUnscaled(c.seconds) : Delay(c.seconds);
  RunTask(WaitThenRecord(wait, &resumedAt));
  // Adding 0.5 rounds to the nearest frame, so a product just under a whole number does not lose
  // one. 5.0 s gives 300 frames, and the zero delay gives 1.
  const int expectedFrames = static_cast<int>(c.expectedRealSeconds * 60.0 + 0.5);
  // Stops one frame short, so the pair of checks pins the resumption to a single frame. For the
  // zero delay this is Tick(0).
  Tick(expectedFrames - 1);
  EXPECT_LT(resumedAt, 0) << "resumed a frame early";
  Tick(1);
  EXPECT_NEAR(resumedAt, c.expectedRealSeconds, 1e-6);
}

// A scaled delay takes its seconds divided by the time scale: 1.0 / 0.2 is 5 s and 1.0 / 2.0 is
// 0.5 s. An unscaled one ignores the scale and stays at 1 s.
INSTANTIATE_TEST_SUITE_P(Delays, DelayTest,
                         ::testing::Values(DelayCase{"scaled_slow_motion", false, 1.0f, 0.2f, 5.0},
                                           DelayCase{"unscaled_slow_motion", true, 1.0f, 0.2f, 1.0},
                                           DelayCase{"scaled_normal", false, 0.5f, 1.0f, 0.5},
                                           DelayCase{"scaled_fast", false, 1.0f, 2.0f, 0.5},
                                           DelayCase{"zero_waits_for_the_next_pass", false, 0.0f, 1.0f, 1.0 / 60.0}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(DelayTest, ScaledDelayDoesNotAdvanceWhilePaused) {
  Time::SetTimeScale(0.0f);
  double resumedAt = -1;
  RunTask(WaitThenRecord(Delay(0.1f), &resumedAt));
  // 120 frames are 2 s of real time, twenty times the delay, yet none of it may count. Once the
  // scale is back at 1, six frames make up the 0.1 s.
  Tick(120);
  EXPECT_LT(resumedAt, 0);
  Time::SetTimeScale(1.0f);
  Tick(6);
  EXPECT_GT(resumedAt, 0);
}

// Records which point of the frame each resumption happened at.
std::vector<std::string> g_events;

// Marks both ends of the stretch in which NextFrame should resume: after Update and before
// LateUpdate.
class LateRecorder : public Component {
  PLIMSETT_COMPONENT(LateRecorder)
 public:
  void Update() override { g_events.push_back("Update" + std::to_string(Time::frameCount())); }
  void LateUpdate() override { g_events.push_back("LateUpdate" + std::to_string(Time::frameCount())); }
};

Task FramePoints() {
  co_await NextFrame();
  g_events.push_back("NextFrame" + std::to_string(Time::frameCount()));
  co_await EndOfFrame();
  g_events.push_back("EndOfFrame" + std::to_string(Time::frameCount()));
  // Asked for during the end-of-frame pass itself, so it has to wait for the next frame's pass
  // instead of resuming again in this one.
  co_await EndOfFrame();
  g_events.push_back("EndOfFrame" + std::to_string(Time::frameCount()));
}

TEST_F(TaskTest, NextFrameAndEndOfFrameResumeAtTheirPoints) {
  g_events.clear();
  GameObject::Create("Recorder")->AddComponent<LateRecorder>();
  // Frame 1 lets the recorder run once, and its events are then thrown away so that the list
  // starts at frame 2.
  Tick(1);
  g_events.clear();
  RunTask(FramePoints());  // between frames 1 and 2
  Tick(2);
  const std::vector<std::string> expected{"Update2",     "NextFrame2", "LateUpdate2", "EndOfFrame2",
                                          "Update3",     "LateUpdate3", "EndOfFrame3"};
  EXPECT_EQ(g_events, expected);
}

class StartsInUpdate : public Component {
  PLIMSETT_COMPONENT(StartsInUpdate)
 public:
  // Static, with the vector passed as a pointer, so the coroutine holds no hidden this. The
  // pointer leads into the component that owns the sequence.
  static Task Record(std::vector<uint64_t>* frames) {
    co_await NextFrame();
    frames->push_back(Time::frameCount());
  }
  void Update() override {
    // Frame 2's own NextFrame point is still to come when this Update runs. Resuming there would
    // record 2, but the wait must skip it and record 3.
    if (Time::frameCount() == 2) StartSequence(*this, Record(&resumedFrames));
  }
  std::vector<uint64_t> resumedFrames;
};

TEST_F(TaskTest, NextFrameAskedForInUpdateWaitsForTheNextFrame) {
  auto* c = GameObject::Create("Starter")->AddComponent<StartsInUpdate>();
  Tick(4);
  EXPECT_EQ(c->resumedFrames, std::vector<uint64_t>{3});
}

// Each pass takes one step. The contact check would fail if the task were resumed between the step
// and the delivery of its contacts.
Task PhysicsWaiter(PhysicsProbe* probe, std::vector<int>* seen, int waits) {
  for (int i = 0; i < waits; ++i) {
    co_await NextPhysicsStep();
    EXPECT_TRUE(Time::inFixedStep());
    // The step ran and its contacts were delivered before we resumed.
    seen->push_back(probe->steps);
    EXPECT_EQ(probe->contactsDeliveredForStep, probe->steps);
  }
}

TEST_F(TaskTest, NextPhysicsStepResumesAfterTheStepAndItsContacts) {
  // The engine takes ownership of the probe; the raw pointer is only for reading its counters.
  auto* probe = static_cast<PhysicsProbe*>(engine().AddSystem(std::make_unique<PhysicsProbe>()));
  std::vector<int> seen;
  RunTask(PhysicsWaiter(probe, &seen, 3));
  EXPECT_TRUE(seen.empty());
  // 0.05 s frames run two or three 0.02 s steps each; each wait takes exactly one step.
  Tick(1, 0.05);
  // Two frames add up to 0.1 s, at least four steps of 0.02 s, so three waits have enough steps.
  // Seeing 1, 2, 3 shows that none was skipped or shared, even with several steps in one frame.
  Tick(1, 0.05);
  EXPECT_EQ(seen, (std::vector<int>{1, 2, 3}));
}

class FixedStarter : public Component {
  PLIMSETT_COMPONENT(FixedStarter)
 public:
  static Task AfterStep(PhysicsProbe* probe, int* stepSeen) {
    co_await NextPhysicsStep();
    *stepSeen = probe->steps;
  }
  void FixedUpdate() override {
    if (!started) {
      started = true;
      // FixedUpdate comes before the physics step, so this is the count without the current step.
      // Resuming after that same step therefore sees exactly one more.
      stepAtStart = probe->steps;
      StartSequence(*this, AfterStep(probe, &stepSeen));
    }
  }
  PhysicsProbe* probe = nullptr;
  bool started = false;
  int stepAtStart = -1;
  int stepSeen = -1;
};

TEST_F(TaskTest, NextPhysicsStepFromFixedUpdateResumesAfterThatStep) {
  auto* probe = static_cast<PhysicsProbe*>(engine().AddSystem(std::make_unique<PhysicsProbe>()));
  auto* c = GameObject::Create("Fixed")->AddComponent<FixedStarter>();
  // Must be set before the first Tick, as FixedUpdate reads through the pointer without checking
  // it.
  c->probe = probe;
  Tick(1, 0.02);
  ASSERT_TRUE(c->started);
  EXPECT_EQ(c->stepSeen, c->stepAtStart + 1);
}

Task UntilFlag(const bool* flag, uint64_t* resumedFrame) {
  // The lambda captures a plain pointer that owns nothing, so it can be written inside the
  // co_await, unlike the owning capture in UntilShared.
  co_await WaitUntil([flag] { return *flag; });
  *resumedFrame = Time::frameCount();
}

TEST_F(TaskTest, WaitUntilResumesInTheFrameThePredicateHolds) {
  bool flag = false;
  uint64_t resumed = 0;
  RunTask(UntilFlag(&flag, &resumed));
  Tick(5);
  EXPECT_EQ(resumed, 0u);
  flag = true;
  Tick(1);
  // Frames 1 to 5 saw false, so the first frame to find the flag set is the sixth.
  EXPECT_EQ(resumed, 6u);

  // Already true: no wait at all.
  uint64_t immediate = 0;
  RunTask(UntilFlag(&flag, &immediate));
  EXPECT_EQ(immediate, 6u);
}

Task UntilShared(std::shared_ptr<int> value, int* seen) {
  // Owning captures: named first (see Awaitables.h).
  auto reached = WaitUntil([value] { return *value >= 3; });
  co_await reached;
  *seen = *value;
}

TEST_F(TaskTest, WaitUntilWithOwningCapturesReleasesThemOnce) {
  auto value = std::make_shared<int>(0);
  int seen = 0;
  RunTask(UntilShared(value, &seen));
  // The value becomes 3 before the third frame, so seen is 3 although the loop goes on to 5.
  for (int i = 0; i < 5; ++i) {
    ++*value;
    Tick(1);
  }
  EXPECT_EQ(seen, 3);
  // Only the test's own pointer is left: the coroutine's parameter and the lambda's capture have
  // both been released.
  EXPECT_EQ(value.use_count(), 1);
}

Task ThrowingPredicate(bool* after) {
  co_await WaitUntil([] () -> bool { throw std::runtime_error("bad predicate"); });
  *after = true;
}

TEST_F(TaskTest, APredicateThatThrowsFailsItsTaskOnly) {
  testing_support::LogCapture errors;
  bool after = false;
  RunTask(ThrowingPredicate(&after));
  // Several frames, to show that a predicate which threw is not asked again: a second call would
  // log a second error.
  Tick(3);
  EXPECT_FALSE(after);
  EXPECT_EQ(errors.count(), 1u);
  EXPECT_TRUE(errors.Contains("bad predicate"));
}

// The source is passed by value, yet SetResult on the test's copy reaches the waiter, because
// copies share one state.
Task ReceiveValue(CompletionSource<int> source, std::vector<int>* got) {
  got->push_back(co_await source);
}

Task ReceiveAfterCancel(CompletionSource<> source, bool* after) {
  co_await source.Task();
  *after = true;
}

TEST_F(TaskTest, CompletionSourceWakesEveryWaiterAtTheNextPoint) {
  CompletionSource<int> source;
  std::vector<int> got;
  RunTask(ReceiveValue(source, &got));
  RunTask(ReceiveValue(source, &got));
  Tick(3);
  EXPECT_TRUE(got.empty());
  EXPECT_TRUE(source.SetResult(42));
  EXPECT_FALSE(source.SetResult(7));  // the first result stays
  EXPECT_TRUE(got.empty()) << "waiters resume at a frame point, not inside SetResult";
  Tick(1);
  EXPECT_EQ(got, (std::vector<int>{42, 42}));
  // Awaiting a completed source continues at once.
  RunTask(ReceiveValue(source, &got));
  EXPECT_EQ(got.size(), 3u);
}

TEST_F(TaskTest, CanceledCompletionSourceEndsItsWaitersSilently) {
  testing_support::LogCapture errors;
  CompletionSource<> source;
  bool after = false;
  const TaskHandle h = RunTask(ReceiveAfterCancel(source, &after));
  source.SetCanceled();
  Tick(2);
  EXPECT_FALSE(after);
  EXPECT_FALSE(h.isRunning());
  EXPECT_EQ(errors.count(), 0u);
}

TaskT<int> Twice(int v) {
  co_await NextFrame();
  co_return v * 2;
}

// The throw comes after a wait, so the exception has to travel from a resumed inner task to the
// task awaiting it.
TaskT<std::string> Fails() {
  co_await NextFrame();
  throw std::runtime_error("inner failure");
}

// Three inner tasks run one after another: 3 becomes 6, the failure is caught here, and 6 becomes
// 12. As the exception is handled, nothing is logged.
Task Composite(std::vector<std::string>* log) {
  const int a = co_await Twice(3);
  log->push_back("a=" + std::to_string(a));
  try {
    co_await Fails();
  } catch (const std::exception& e) {
    log->push_back(std::string("caught ") + e.what());
  }
  log->push_back("b=" + std::to_string(co_await Twice(a)));
}

TEST_F(TaskTest, AwaitedTasksReturnValuesAndPassExceptionsToTheirAwaiter) {
  testing_support::LogCapture errors;
  std::vector<std::string> log;
  RunTask(Composite(&log));
  Tick(4);
  EXPECT_EQ(log, (std::vector<std::string>{"a=6", "caught inner failure", "b=12"}));
  EXPECT_EQ(errors.count(), 0u);
}

Task AllOf(double* resumedAt, CompletionSource<> source) {
  co_await WhenAll(Delay(0.5f), Delay(1.0f), source, Twice(1));
  *resumedAt = Time::time();
}

TEST_F(TaskTest, WhenAllResumesWhenTheLastPartEnds) {
  double resumedAt = -1;
  CompletionSource<> source;
  RunTask(AllOf(&resumedAt, source));
  // 90 frames are 1.5 s, past both delays and the one-frame task, so only the source still holds
  // the task back. It resumes in frame 91.
  Tick(90);
  EXPECT_LT(resumedAt, 0) << "the source is not set yet";
  source.SetResult();
  Tick(1);
  EXPECT_NEAR(resumedAt, 91.0 / 60.0, 1e-6);
}

// Only the pointer is kept across the wait, so the text must outlive the delay; the callers pass
// literals.
Task ThrowAfter(float seconds, const char* what) {
  co_await Delay(seconds);
  throw std::runtime_error(what);
}

Task AllWithFailures(bool* after, int* finishedParts) {
  // The counter is a parameter and not a capture: a lambda's captures live in the lambda object,
  // not in the coroutine's frame, and would be lost if that object went first.
  auto counted = [](float s, int* n) -> Task {
    co_await Delay(s);
    ++*n;
  };
  co_await WhenAll(ThrowAfter(0.2f, "second"), ThrowAfter(0.1f, "first-to-fail"), counted(0.3f, finishedParts));
  *after = true;
}

TEST_F(TaskTest, WhenAllWaitsForEveryPartThenRethrowsTheFirstFailure) {
  testing_support::LogCapture errors;
  bool after = false;
  int finished = 0;
  RunTask(AllWithFailures(&after, &finished));
  // 30 frames are 0.5 s. The counted part ends at 0.3 s, after the failures at 0.1 s and 0.2 s, so
  // finding it finished shows that WhenAll did not give up early.
  Tick(30);
  EXPECT_EQ(finished, 1);
  EXPECT_FALSE(after);
  ASSERT_EQ(errors.count(), 1u);
  EXPECT_TRUE(errors.Contains("second")) << "the first part in argument order wins";
}

Task AwaitLoad(std::shared_ptr<AsyncOperation> op, int* result) {
  const bool ok = co_await AwaitOperation(op);
  *result = ok ? 1 : 0;
}

// Scene loads from a content folder of the test's own, so no game content takes part.
class SceneLoadTest : public TaskTest {
 protected:
  engine::EngineConfig MakeConfig() override {
    // The folder and file must exist before the engine reads its config. The temporary stream is
    // closed at the end of its statement, which flushes the scene to disk.
    std::filesystem::create_directories(_content.path() + "/scenes");
    std::ofstream(_content.path() + "/scenes/small.json") << R"({"name": "Small", "objects": [{"name": "Thing"}]})";
    engine::EngineConfig config = TaskTest::MakeConfig();
    config.contentDir = _content.path();
    return config;
  }
  testing_support::TempDir _content;
};

TEST_F(SceneLoadTest, AwaitingASceneLoadYieldsItsOutcome) {
  engine().scenes().SetBuildList({"small.json", "no-such-scene.json"});
  int good = -1, bad = -1;
  RunTask(AwaitLoad(engine().scenes().LoadScene(0), &good));
  {
    testing_support::LogCapture errors;  // the missing scene is reported by the loader
    RunTask(AwaitLoad(engine().scenes().LoadScene(1), &bad));
    // Loads take an unstated number of frames, so this ticks until both results have left -1, with
    // 30 frames as the limit against a hang.
    for (int i = 0; i < 30 && (good < 0 || bad < 0); ++i) Tick(1);
    EXPECT_EQ(errors.count(), 1u);
  }
  EXPECT_EQ(good, 1);
  EXPECT_EQ(bad, 0);
  EXPECT_NE(GameObject::Find("Thing"), nullptr);
}

}  // namespace
