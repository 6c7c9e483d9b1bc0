// How tasks end: with their owner's object, their token, a stop, or a failure.

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "tests/engine/tasks/TaskTestSupport.h"

using namespace engine;
using namespace task_tests;

namespace {

// Counts how many frames ran and whether the frame's locals were released.
struct Steps {
  int ran = 0;
  bool finished = false;
  int localsReleased = 0;
};

// The destructor runs when the coroutine's frame is destroyed, whether the task finished or was
// ended while waiting. The Steps it points to belong to the test and must outlive that frame.
struct ReleaseGuard {
  Steps* steps;
  ~ReleaseGuard() { ++steps->localsReleased; }
};

Task CountFrames(Steps* s, int frames) {
  // Built as the body starts, so a task that was refused before running leaves localsReleased at
  // 0, while one ended during a wait leaves it at 1.
  ReleaseGuard guard{s};
  for (int i = 0; i < frames; ++i) {
    co_await NextFrame();
    ++s->ran;
  }
  s->finished = true;
}

// DeactivateAndReactivate is read in two ways: SequenceEndTest switches the object off and on,
// TokenTest the component.
enum class Ending { DeactivateObject, DeactivateParent, DeactivateAndReactivate, DestroyObject, DestroyComponent, Stop };

struct EndingCase {
  const char* name;
  Ending ending;
  friend std::ostream& operator<<(std::ostream& os, const EndingCase& c) { return os << c.name; }
};

class SequenceEndTest : public TaskTest, public ::testing::WithParamInterface<EndingCase> {};

TEST_P(SequenceEndTest, SequenceEndsSilentlyWithoutRunningItsRemainingSteps) {
  testing_support::LogCapture warnings(1);
  GameObject* parent = GameObject::Create("Parent");
  GameObject* go = GameObject::Create("Owner", parent->transform());
  auto* c = go->AddComponent<TaskOwner>();
  Steps s;
  const TaskHandle h = StartSequence(*c, CountFrames(&s, 10));
  ASSERT_TRUE(h.isRunning());
  // Three of the ten steps run, which leaves seven that must not happen.
  Tick(3);
  ASSERT_EQ(s.ran, 3);
  switch (GetParam().ending) {
    case Ending::DeactivateObject: go->SetActive(false); break;
    case Ending::DeactivateParent: parent->SetActive(false); break;
    // No frame passes between the two calls, so merely looking at the active state on the next
    // frame would miss the change. The sequence must end all the same.
    case Ending::DeactivateAndReactivate:
      go->SetActive(false);
      go->SetActive(true);
      break;
    case Ending::DestroyObject: Destroy(go); break;
    case Ending::DestroyComponent: Destroy(c); break;
    case Ending::Stop: StopSequence(h); break;
  }
  // More frames than the seven remaining steps need, so a sequence that was still alive would have
  // finished by now.
  Tick(10);
  EXPECT_EQ(s.ran, 3);
  EXPECT_FALSE(s.finished);
  EXPECT_EQ(s.localsReleased, 1) << "the frame of an ended sequence is destroyed";
  EXPECT_FALSE(h.isRunning());
  EXPECT_EQ(warnings.count(), 0u);
  // The task system must have let go of the task as well, not just stopped resuming it.
  EXPECT_EQ(TaskSystem::Get().runningCount(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Endings, SequenceEndTest,
                         ::testing::Values(EndingCase{"deactivate_object", Ending::DeactivateObject},
                                           EndingCase{"deactivate_parent", Ending::DeactivateParent},
                                           EndingCase{"deactivate_and_reactivate", Ending::DeactivateAndReactivate},
                                           EndingCase{"destroy_object", Ending::DestroyObject},
                                           EndingCase{"destroy_component", Ending::DestroyComponent},
                                           EndingCase{"stop", Ending::Stop}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TaskTest, DisablingTheComponentDoesNotStopItsSequence) {
  MakeObject();
  Steps s;
  StartSequence(*owner, CountFrames(&s, 5));
  // Only the component is disabled and its object stays active. A sequence is tied to the object's
  // active state, so all five steps still run.
  owner->SetEnabled(false);
  Tick(6);
  EXPECT_TRUE(s.finished);
}

TEST_F(TaskTest, InactiveOwnerCannotStartASequence) {
  GameObject* go = MakeObject();
  go->SetActive(false);
  testing_support::LogCapture warnings(1);
  Steps s;
  // The coroutine is created before StartSequence refuses it, but its body is never entered. That
  // is why no guard is built, and the refusal shows up as one warning.
  const TaskHandle h = StartSequence(*owner, CountFrames(&s, 1));
  EXPECT_FALSE(h.isRunning());
  EXPECT_EQ(s.localsReleased, 0) << "the task never ran";
  EXPECT_EQ(warnings.count(), 1u);
}

Task StopsItself(TaskHandle* self, Steps* s) {
  ReleaseGuard guard{s};
  // This wait is needed: the body runs up to here inside StartSequence, before the caller has
  // assigned the handle that self points to.
  co_await NextFrame();
  StopSequence(*self);
  // Stopping from inside cannot destroy the frame that is still executing, so this line is reached
  // and ran becomes 1. The frame is released once the task waits again.
  ++s->ran;  // the current step finishes; nothing after its next wait runs
  co_await NextFrame();
  ++s->ran;
}

TEST_F(TaskTest, ASequenceCanStopItself) {
  MakeObject();
  Steps s;
  TaskHandle h;
  h = StartSequence(*owner, StopsItself(&h, &s));
  Tick(3);
  EXPECT_EQ(s.ran, 1);
  EXPECT_EQ(s.localsReleased, 1);
  EXPECT_FALSE(h.isRunning());
}

TEST_F(TaskTest, StopAllSequencesEndsOnlyThatOwnersSequences) {
  MakeObject("A");
  // Each MakeObject call overwrites owner, so the first component has to be saved before the
  // second is made.
  TaskOwner* a = owner;
  MakeObject("B");
  TaskOwner* b = owner;
  Steps sa1, sa2, sb;
  StartSequence(*a, CountFrames(&sa1, 5));
  StartSequence(*a, CountFrames(&sa2, 5));
  StartSequence(*b, CountFrames(&sb, 5));
  Tick(1);
  StopAllSequences(*a);
  // Together with the earlier frame this gives six, enough for the untouched sequence to complete
  // its five steps.
  Tick(5);
  EXPECT_EQ(sa1.ran, 1);
  EXPECT_EQ(sa2.ran, 1);
  EXPECT_TRUE(sb.finished);
}

// One row per pairing of token and ending; ends says whether that ending should stop the task.
struct TokenCase {
  const char* name;
  bool disableToken;
  Ending ending;
  bool ends;
  friend std::ostream& operator<<(std::ostream& os, const TokenCase& c) { return os << c.name; }
};

class TokenTest : public TaskTest, public ::testing::WithParamInterface<TokenCase> {};

TEST_P(TokenTest, TaskEndsWhenItsTokenSaysSo) {
  const TokenCase& p = GetParam();
  GameObject* go = MakeObject();
  Steps s;
  // RunTask ties the task to nothing but the token, so unlike a sequence it can go on after its
  // owner's object is deactivated.
  RunTask(CountFrames(&s, 10), p.disableToken ? DisableToken(*owner) : DestroyToken(*owner));
  Tick(2);
  switch (p.ending) {
    case Ending::DeactivateObject: go->SetActive(false); break;
    case Ending::DeactivateAndReactivate:
      // Off and on with no frame between: a disable token must remember that it was cancelled, not
      // follow the current enabled state.
      owner->SetEnabled(false);
      owner->SetEnabled(true);
      break;
    case Ending::DestroyObject: Destroy(go); break;
    case Ending::DestroyComponent: Destroy(owner); break;
    // The endings no token case uses do nothing here.
    default: break;
  }
  // Eight steps are left, so ten frames let a surviving task finish and give an ended one every
  // chance to be caught running on.
  Tick(10);
  if (p.ends) {
    EXPECT_EQ(s.ran, 2);
    EXPECT_FALSE(s.finished);
    EXPECT_EQ(s.localsReleased, 1);
  } else {
    EXPECT_TRUE(s.finished);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Tokens, TokenTest,
    ::testing::Values(TokenCase{"destroy_token_destroyed_object", false, Ending::DestroyObject, true},
                      TokenCase{"destroy_token_destroyed_component", false, Ending::DestroyComponent, true},
                      TokenCase{"destroy_token_survives_deactivation", false, Ending::DeactivateObject, false},
                      TokenCase{"disable_token_deactivated", true, Ending::DeactivateObject, true},
                      TokenCase{"disable_token_disabled_and_enabled_again", true, Ending::DeactivateAndReactivate, true},
                      TokenCase{"disable_token_destroyed", true, Ending::DestroyObject, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(TaskTest, DestroyTokenStopsTheTaskInTheFrameDestroyIsCalled) {
  // Destroy is deferred to the end of the frame, but the owner counts as missing at once:
  // an end-of-frame step of the same frame does not run.
  MakeObject();
  Steps s;
  // The loop has no end of its own, so only the token can stop the task.
  auto endOfFrameSteps = [](Steps* st) -> Task {
    for (;;) {
      co_await EndOfFrame();
      ++st->ran;
    }
  };
  RunTask(endOfFrameSteps(&s), DestroyToken(*owner));
  Tick(2);
  ASSERT_EQ(s.ran, 2);
  Destroy(owner->gameObject());
  // The frame in which the deferred destruction is carried out; without the early check, the step
  // would run once more and make the count 3.
  Tick(1);
  EXPECT_EQ(s.ran, 2);
}

TEST_F(TaskTest, CancellationSourcesAndLinkedSources) {
  MakeObject();
  CancellationSource source;
  // Cancelled as soon as either parent is. Here the plain source is the one that fires, while the
  // owner is still alive.
  CancellationSource linked = CancellationSource::CreateLinked(source.Token(), DestroyToken(*owner));
  Steps viaSource, viaLinked, viaOwnerLink;
  RunTask(CountFrames(&viaSource, 10), source.Token());
  RunTask(CountFrames(&viaLinked, 10), linked.Token());
  // The first parent is a temporary source that nobody cancels, and its going away does not count
  // as a cancellation. Only the owner's destruction can end this one.
  CancellationSource ownerLinked = CancellationSource::CreateLinked(CancellationSource().Token(), DestroyToken(*owner));
  RunTask(CountFrames(&viaOwnerLink, 10), ownerLinked.Token());
  Tick(2);
  source.Cancel();
  Tick(1);
  EXPECT_EQ(viaSource.ran, 2);
  EXPECT_EQ(viaLinked.ran, 2) << "a linked source follows its parents";
  // The third frame still ran for this task, which shows that cancelling source touched only what
  // was linked to it.
  EXPECT_EQ(viaOwnerLink.ran, 3);
  Destroy(owner->gameObject());
  Tick(3);
  EXPECT_EQ(viaOwnerLink.ran, 3);
  EXPECT_TRUE(ownerLinked.IsCancellationRequested());

  // A cancelled token starts nothing.
  Steps never;
  EXPECT_FALSE(RunTask(CountFrames(&never, 1), source.Token()).isRunning());
  // The body was never entered, so there was no guard to release.
  EXPECT_EQ(never.localsReleased, 0);
}

Task ThrowsOnSecondFrame(Steps* s) {
  co_await NextFrame();
  ++s->ran;
  co_await NextFrame();
  throw std::runtime_error("the printer jammed");
}

Task CancelsItself(CancellationToken token) {
  co_await NextFrame();
  token.ThrowIfCancellationRequested();
}

TEST_F(TaskTest, AFailingTaskLogsOneErrorNamingItsOwnerAndTheGameGoesOn) {
  GameObject* parent = GameObject::Create("Office");
  GameObject* go = GameObject::Create("Printer", parent->transform());
  auto* c = go->AddComponent<TaskOwner>();
  testing_support::LogCapture errors;
  Steps failing, other;
  RunTask(ThrowsOnSecondFrame(&failing), DestroyToken(*c));
  // Shares its owner with the failing task, to show that one task's failure does not end the
  // others on the same component.
  StartSequence(*c, CountFrames(&other, 5));
  Tick(6);
  ASSERT_EQ(errors.count(), 1u);
  EXPECT_TRUE(errors.Contains("the printer jammed"));
  // The log names the object by its path from the root, parent first, and the next check looks for
  // the component's type.
  EXPECT_TRUE(errors.Contains("Office/Printer"));
  EXPECT_TRUE(errors.Contains("TaskOwner"));
  EXPECT_EQ(failing.ran, 1);
  EXPECT_TRUE(other.finished);
  EXPECT_EQ(TaskSystem::Get().runningCount(), 0u);
}

TEST_F(TaskTest, OperationCanceledEndsATaskWithoutALogLine) {
  testing_support::LogCapture errors;
  CancellationSource source;
  // Bound to nothing, so only the task itself notices the cancellation.
  RunTask(CancelsItself(source.Token()));
  // Cancelled before the first frame, so the task's own check throws as soon as it is resumed.
  // That exception is taken as a quiet ending, not as a failure.
  source.Cancel();
  Tick(2);
  EXPECT_EQ(errors.count(), 0u);
  EXPECT_EQ(TaskSystem::Get().runningCount(), 0u);
}

TEST_F(TaskTest, ExceptionBeforeTheFirstWaitIsContainedToo) {
  testing_support::LogCapture errors;
  auto throwsAtOnce = []() -> Task {
    throw std::logic_error("no such weapon");
    // Never reached, but its presence makes the lambda a coroutine. The exception is then raised
    // inside the task and not by the plain call that creates it.
    co_return;
  };
  // The body runs inside RunTask, so the exception must be caught and logged there, before any
  // frame is ticked.
  EXPECT_NO_THROW(RunTask(throwsAtOnce()));
  EXPECT_EQ(errors.count(), 1u);
  EXPECT_TRUE(errors.Contains("without an owner"));
}

// A handle must tell apart two tasks that used the same slot, even across a restart. If it held
// the slot alone, stopping the old one would kill the new task, and after would not finish.
TEST_F(TaskTest, AHandleFromBeforeARestartNamesNoTaskOfTheNewEngine) {
  Steps before, after;
  const TaskHandle old = RunTask(CountFrames(&before, 100));
  RestartEngine();
  RunTask(CountFrames(&after, 3));  // takes the same slot
  EXPECT_FALSE(old.isRunning());
  StopSequence(old);
  Tick(4);
  EXPECT_TRUE(after.finished);
}

TEST_F(TaskTest, TasksStillWaitingAtShutdownAreReleased) {
  Steps s;
  RunTask(CountFrames(&s, 100));
  Tick(1);
  // The restart destroys the waiting coroutine's frame without resuming it: the guard's destructor
  // runs, but the rest of the body does not.
  RestartEngine();
  EXPECT_EQ(s.localsReleased, 1);
  EXPECT_FALSE(s.finished);
}

}  // namespace
