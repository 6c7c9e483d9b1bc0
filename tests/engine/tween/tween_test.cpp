/*
 * Exercises tweens, sequences, easing curves and task waits by advancing the engine a known number
 * of frames and checking the values reached. One second of tween time is 60 frames, so most
 * expectations follow from a duration and a Tick count. Landing points are often compared exactly,
 * while values on the way get a tolerance. Callbacks and tasks write into locals of the test,
 * which must outlive the frames being ticked. Further tests cover how tweens end: by completion,
 * by Kill, or with the object they target or are linked to.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"
#include "engine/tasks/Task.h"
#include "engine/time/Time.h"
#include "engine/tween/Tween.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

class TweenTest : public testing_support::EngineTest {
 protected:
  Transform* MakeTransform(const std::string& name = "Box", Vec3 position = {0, 0, 0}) {
    GameObject* go = GameObject::Create(name);
    go->transform()->SetPosition(position);
    return go->transform();
  }
};

// The tolerance is absolute and applies to each axis separately. Tests that need an exact landing
// compare the vectors with EXPECT_EQ instead.
void ExpectVec(const Vec3& actual, const Vec3& expected, float tolerance = 1e-5f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(TweenTest, MoveTakesItsDurationWithOutQuadAndLandsExactly) {
  Transform* t = MakeTransform("Box", {1, 0, 0});
  bool completed = false;
  const Vec3 end{1.3f, -2.7f, 5.1f};
  Tween tw = DOMove(t, end, 1.0f).OnComplete([&] { completed = true; });
  Tick(30);
  // OutQuad at half time: three quarters of the way.
  ExpectVec(t->position(), Vec3(1, 0, 0) + (end - Vec3(1, 0, 0)) * 0.75f);
  // Frame 59 must still be running and frame 60 must finish, which pins the duration to the exact
  // frame.
  Tick(29);
  EXPECT_FALSE(completed);
  EXPECT_TRUE(tw.IsActive());
  Tick(1);
  EXPECT_TRUE(completed);
  EXPECT_FALSE(tw.IsActive());
  EXPECT_EQ(t->position(), end) << "exactly, not nearly";
}

struct EaseCase {
  Ease ease;
  float atHalf;
  // Lets a failing case print the name of its curve instead of the raw bytes of the struct.
  friend std::ostream& operator<<(std::ostream& os, const EaseCase& c) { return os << EaseName(c.ease); }
};

class EaseTest : public ::testing::TestWithParam<EaseCase> {};

// The ends are compared without tolerance because a tween can only land exactly on its end value
// if the curve returns exactly 1 there.
TEST_P(EaseTest, EndsAreExactAndTheMiddleIsTheCurves) {
  const EaseCase& c = GetParam();
  EXPECT_EQ(EaseValue(c.ease, 0.0f), 0.0f);
  EXPECT_EQ(EaseValue(c.ease, 1.0f), 1.0f);
  EXPECT_NEAR(EaseValue(c.ease, 0.5f), c.atHalf, 1e-4f);
}

// In and Out curves mirror each other, so their middles add up to 1, as with InBounce 0.234375 and
// OutBounce 0.765625. The symmetric InOut curves pass through 0.5.
INSTANTIATE_TEST_SUITE_P(Curves, EaseTest,
                         ::testing::Values(EaseCase{Ease::Linear, 0.5f}, EaseCase{Ease::InQuad, 0.25f},
                                           EaseCase{Ease::OutQuad, 0.75f}, EaseCase{Ease::InOutQuad, 0.5f},
                                           EaseCase{Ease::InCubic, 0.125f}, EaseCase{Ease::OutCubic, 0.875f},
                                           EaseCase{Ease::InOutCubic, 0.5f}, EaseCase{Ease::InSine, 0.2928932f},
                                           EaseCase{Ease::OutSine, 0.7071068f}, EaseCase{Ease::InOutSine, 0.5f},
                                           EaseCase{Ease::InBack, -0.0876975f}, EaseCase{Ease::OutBack, 1.0876975f},
                                           EaseCase{Ease::InOutBack, 0.5f}, EaseCase{Ease::OutBounce, 0.765625f},
                                           EaseCase{Ease::InBounce, 0.234375f}, EaseCase{Ease::InOutBounce, 0.5f},
                                           EaseCase{Ease::InExpo, 0.03125f}, EaseCase{Ease::OutExpo, 0.96875f},
                                           EaseCase{Ease::InOutElastic, 0.5f}),
                         [](const auto& info) { return std::string(EaseName(info.param.ease)); });

TEST(EaseCurves, OvershootAndBounceShapes) {
  float maxBack = 0, minBounce = 1;
  for (int i = 1; i < 100; ++i) {
    const float t = i / 100.0f;
    maxBack = std::max(maxBack, EaseValue(Ease::OutBack, t));
    // The bounce curve first climbs from 0 to 1 and gets there before 0.4. Leaving that climb out
    // makes the minimum measure the dips between bounces.
    if (t > 0.4f) minBounce = std::min(minBounce, EaseValue(Ease::OutBounce, t));
  }
  EXPECT_GT(maxBack, 1.05f);
  EXPECT_GT(minBounce, 0.7f);
  EXPECT_GT(EaseValue(Ease::OutBack, 0.7f, 3.0f), EaseValue(Ease::OutBack, 0.7f)) << "a larger overshoot";
}

TEST_F(TweenTest, JumpHopsAndLandsExactlyOnItsEnd) {
  Transform* t = MakeTransform();
  const Vec3 end{4.1f, 0.3f, -2.2f};
  // Two hops in 60 frames take 30 frames each, so they peak at frames 15 and 45. The linear ease
  // keeps hops and ground line evenly spread over time.
  DOJump(t, end, 2.0f, 2, 1.0f).SetEase(Ease::Linear);
  float highest = -1;
  for (int i = 0; i < 59; ++i) {
    Tick(1);
    highest = std::max(highest, t->position().y);
    // Index 29 is frame 30, where the first hop has landed and the ground line is half way to 0.3.
    if (i == 29) {
      EXPECT_NEAR(t->position().y, 0.15f, 1e-3f) << "between the two hops, on the ground line";
    }
  }
  // The second hop peaks three quarters of the way, where the ground line is at 0.225.
  EXPECT_NEAR(highest, 2.0f + 0.225f, 0.01f);
  Tick(1);
  EXPECT_EQ(t->position(), end);
}

TEST_F(TweenTest, CounterReportsEveryIntegerOnceInOrder) {
  std::vector<int> slow, fast, down;
  TweenCounter(nullptr, 0, 10, 1.0f, [&](int v) { slow.push_back(v); });
  // Three frames for 10 steps: the values in between are still all written.
  TweenCounter(nullptr, 0, 10, 0.05f, [&](int v) { fast.push_back(v); }).SetEase(Ease::InQuad);
  TweenCounter(nullptr, 5, -3, 0.2f, [&](int v) { down.push_back(v); });
  Tick(61);
  EXPECT_EQ(slow, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(fast, (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
  EXPECT_EQ(down, (std::vector<int>{5, 4, 3, 2, 1, 0, -1, -2, -3}));
}

TEST_F(TweenTest, ACounterAcrossTheWholeIntRangeWritesOnlyWhatEachFrameReaches) {
  // Saved balances may be billions apart: every integer would be billions of calls a frame.
  std::vector<int> up;
  TweenCounter(nullptr, INT_MIN, INT_MAX, 0.5f, [&](int v) { up.push_back(v); });
  Tick(31);
  ASSERT_FALSE(up.empty());
  EXPECT_EQ(up.front(), INT_MIN);
  EXPECT_EQ(up.back(), INT_MAX);
  // At most one write for each of the 31 frames, plus one for the start value.
  EXPECT_LE(up.size(), 32u);
  // The distance from INT_MIN to INT_MAX does not fit in an int, so an overflow on the way would
  // show up as values out of order.
  EXPECT_TRUE(std::is_sorted(up.begin(), up.end()));
  // A small count still shows every step.
  std::vector<int> near;
  // A float cannot tell these four neighbours apart, so the exact list also shows that large
  // values keep their full integer precision.
  TweenCounter(nullptr, INT_MAX - 3, INT_MAX, 0.1f, [&](int v) { near.push_back(v); });
  Tick(7);
  EXPECT_EQ(near, (std::vector<int>{INT_MAX - 3, INT_MAX - 2, INT_MAX - 1, INT_MAX}));
}

TEST_F(TweenTest, IntTweenReadsItsStartFromTheGetter) {
  int balance = 120;
  std::vector<int> shown;
  // The setter records values without changing balance, so the getter returns 120 throughout and
  // the run starts there.
  TweenInt(nullptr, [&] { return balance; }, [&](int v) { shown.push_back(v); }, 125, 0.5f);
  Tick(31);
  EXPECT_EQ(shown, (std::vector<int>{120, 121, 122, 123, 124, 125}));
}

// Each case moves x from 1 to 3 in 0.5 s, or 30 frames one way. A yoyo loop counts there and back,
// so three take 180 frames and end at 1. Three incremental loops add 2 each and end at 1 + 3 * 2 =
// 7.
struct LoopCase {
  const char* name;
  LoopType type;
  int loops;
  float expectedEndX;
  int frames;  // until done
  friend std::ostream& operator<<(std::ostream& os, const LoopCase& c) { return os << c.name; }
};

// TweenTest is a plain fixture without parameters, so the parameter interface is added beside it
// to keep MakeTransform available.
class LoopTest : public TweenTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(LoopTest, EndsWhereItsLoopTypeSays) {
  const LoopCase& c = GetParam();
  Transform* t = MakeTransform("Box", {1, 0, 0});
  int completions = 0;
  Tween tw = DOMoveX(t, 3.0f, 0.5f).SetLoops(c.loops, c.type).OnComplete([&] { ++completions; });
  // One frame before the expected end the tween must still be active, so finishing early fails as
  // well as finishing late.
  Tick(c.frames - 1);
  EXPECT_TRUE(tw.IsActive());
  Tick(1);
  EXPECT_FALSE(tw.IsActive());
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(t->position().x, c.expectedEndX);
}

INSTANTIATE_TEST_SUITE_P(Loops, LoopTest,
                         ::testing::Values(LoopCase{"yoyo_3", LoopType::Yoyo, 3, 1.0f, 180},
                                           LoopCase{"restart_3", LoopType::Restart, 3, 3.0f, 90},
                                           LoopCase{"incremental_3", LoopType::Incremental, 3, 7.0f, 90},
                                           LoopCase{"yoyo_1", LoopType::Yoyo, 1, 1.0f, 60}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(TweenTest, YoyoGoesThereAndBackEachLoop) {
  Transform* t = MakeTransform();
  DOMoveX(t, 2.0f, 0.5f).SetLoops(3, LoopType::Yoyo).SetEase(Ease::Linear);
  Tick(30);
  EXPECT_NEAR(t->position().x, 2.0f, 1e-4f);
  Tick(30);
  EXPECT_NEAR(t->position().x, 0.0f, 1e-4f);
  // Frame 75 lies 15 frames into the second loop, half way out again.
  Tick(15);
  EXPECT_NEAR(t->position().x, 1.0f, 1e-4f);
}

TEST_F(TweenTest, EndlessLoopsKeepGoingUntilKilled) {
  Transform* t = MakeTransform();
  Tween tw = DOScale(t, 2.0f, 0.25f).SetLoops(-1, LoopType::Restart);
  Tick(600);
  EXPECT_TRUE(tw.IsActive());
  // 600 frames are 10 s, and 10 / 0.25 gives 40 full loops.
  EXPECT_EQ(tw.CompletedLoops(), 40);
  // An endless tween has no finite length and reports a negative duration instead.
  EXPECT_LT(tw.Duration(), 0.0f);
  tw.Kill();
  EXPECT_FALSE(tw.IsActive());
}

TEST_F(TweenTest, DestroyingTheTargetKillsItsTweensSilently) {
  testing_support::LogCapture warnings(1);
  Transform* t = MakeTransform();
  bool completed = false;
  Tween move = DOMove(t, {5, 0, 0}, 1.0f).OnComplete([&] { completed = true; });
  Sequence seq = Sequence::Create();
  int callbacks = 0;
  // The interval has no target; only the scale ties the sequence to the object. The first callback
  // is due at 0.2 s, or frame 12, and the object is destroyed after frame 10, so neither callback
  // may run.
  seq.AppendInterval(0.2f).AppendCallback([&] { ++callbacks; }).Append(DOScale(t, 3.0f, 1.0f));
  seq.AppendCallback([&] { ++callbacks; });
  Tick(10);
  Destroy(t->gameObject());
  Tick(120);
  EXPECT_FALSE(move.IsActive());
  EXPECT_FALSE(seq.IsActive());
  EXPECT_FALSE(completed);
  EXPECT_EQ(callbacks, 0);
  EXPECT_EQ(warnings.count(), 0u);
  EXPECT_EQ(TweenSystem::Get().activeCount(), 0u);
}

TEST_F(TweenTest, LinkedObjectKillsAValueTween) {
  GameObject* owner = GameObject::Create("Owner");
  float value = 0;
  // The tween has no target of its own, so the link alone ties its life to the owner.
  Tween tw = TweenFloat(nullptr, [&] { return value; }, [&](float v) { value = v; }, 1.0f, 1.0f).SetLink(owner);
  Tick(10);
  Destroy(owner);
  Tick(2);
  // Sampled two frames after Destroy, so the test does not insist on the exact frame in which the
  // tween stops.
  const float frozen = value;
  Tick(60);
  EXPECT_FALSE(tw.IsActive());
  EXPECT_EQ(value, frozen);
}

TEST_F(TweenTest, KillWithAndWithoutCompletion) {
  Transform* a = MakeTransform("A");
  Transform* b = MakeTransform("B");
  int completedA = 0, completedB = 0;
  Tween ta = DOMove(a, {4, 0, 0}, 1.0f).SetLoops(3, LoopType::Incremental).OnComplete([&] { ++completedA; });
  Tween tb = DOMove(b, {4, 0, 0}, 1.0f).OnComplete([&] { ++completedB; });
  Tick(10);
  const Vec3 whereB = b->position();
  // Completing jumps over all remaining loops: three incremental loops of 4 end at 12, not at the
  // 4 of the current loop.
  ta.Kill(true);
  tb.Kill(false);
  Tick(5);
  EXPECT_EQ(completedA, 1);
  EXPECT_EQ(a->position(), Vec3(12, 0, 0)) << "the end of the last loop";
  EXPECT_EQ(completedB, 0);
  EXPECT_EQ(b->position(), whereB);
  ta.Kill(true);  // a dead handle does nothing
  EXPECT_EQ(completedA, 1);
}

TEST_F(TweenTest, AHandleFromBeforeARestartNamesNoTweenOfTheNewEngine) {
  Tween old = DOMoveX(MakeTransform(), 1.0f, 1.0f);
  RestartEngine();
  Transform* t = MakeTransform();
  DOMoveX(t, 1.0f, 0.5f);  // takes the same slot
  EXPECT_FALSE(old.IsActive());
  // The old handle points at a slot now used by another tween. If the handle were matched by slot
  // alone, this would stop the new move and x would not reach 1.
  old.Kill();
  Tick(30);
  EXPECT_EQ(t->position().x, 1.0f);
}

TEST_F(TweenTest, DOKillEndsTheTweensOfOneObject) {
  Transform* a = MakeTransform("A");
  Transform* b = MakeTransform("B");
  Tween ta1 = DOMove(a, {1, 0, 0}, 1.0f);
  Tween ta2 = DOScale(a, 2.0f, 1.0f);
  Tween tb = DOMove(b, {1, 0, 0}, 1.0f);
  // The return value counts the tweens ended, here the move and the scale on a, while the tween on
  // b keeps running.
  EXPECT_EQ(DOKill(a), 2);
  EXPECT_FALSE(ta1.IsActive());
  EXPECT_FALSE(ta2.IsActive());
  EXPECT_TRUE(tb.IsActive());
}

TEST_F(TweenTest, UnscaledTweensIgnoreTheTimeScale) {
  Transform* scaled = MakeTransform("Scaled");
  Transform* unscaled = MakeTransform("Unscaled");
  Time::SetTimeScale(0.0f);
  DOMoveX(scaled, 1.0f, 0.5f);
  // With the time scale at 0 ordinary tweens stand still, and SetUpdate(true) makes this one run
  // on unscaled time.
  DOMoveX(unscaled, 1.0f, 0.5f).SetUpdate(true);
  Tick(30);
  EXPECT_EQ(scaled->position().x, 0.0f);
  EXPECT_EQ(unscaled->position().x, 1.0f);
}

TEST_F(TweenTest, DelayedTweenReadsItsStartWhenTheDelayEnds) {
  Transform* t = MakeTransform();
  Tween tw = DOMoveX(t, 10.0f, 1.0f).SetDelay(0.5f).SetEase(Ease::Linear);
  Tick(15);
  EXPECT_FALSE(tw.IsPlaying());
  t->SetPosition({5, 0, 0});  // moved while the tween waits
  // Fifteen frames finish the delay and 30 more are half of the move, so x is half way from 5 to
  // 10. A start read at creation would give 5 instead.
  Tick(15 + 30);
  EXPECT_NEAR(t->position().x, 7.5f, 1e-4f);
}

TEST_F(TweenTest, RelativeEndsAddToTheStart) {
  Transform* t = MakeTransform("Box", {1, 2, 3});
  DOMove(t, {1, 1, 1}, 0.1f).SetRelative();
  // Relative to a scale of 1, an end of 1 means 1 + 1 = 2 on each axis.
  DOScale(t, 1.0f, 0.1f).SetRelative();
  Tick(6);
  EXPECT_EQ(t->position(), Vec3(2, 3, 4));
  EXPECT_EQ(t->localScale(), Vec3(2, 2, 2));
}

TEST_F(TweenTest, OneAxisMovesLeaveTheOtherAxesToOthers) {
  Transform* t = MakeTransform();
  DOLocalMoveY(t, 4.0f, 1.0f);
  Tick(10);
  // Changes x and z in the middle of the move. A tween writing the whole vector would put them
  // back to their starting values in the next frame.
  t->SetLocalPosition({7, t->localPosition().y, -1});
  Tick(60);
  EXPECT_EQ(t->localPosition(), Vec3(7, 4, -1));
}

// The checks expect angles counted upwards from 0, so a turn of -10 degrees reads as 350.
float Yaw(const Transform* t) { return t->eulerAngles().y; }

TEST_F(TweenTest, RotateModes) {
  Transform* fast = MakeTransform("Fast");
  Transform* beyond = MakeTransform("Beyond");
  Transform* relative = MakeTransform("Relative");
  relative->SetLocalEulerAngles({0, 30, 0});
  // The short way from 0 to 350 is 10 degrees backwards, so half time is at -5, which reads as
  // 355.
  DORotate(fast, {0, 350, 0}, 1.0f).SetEase(Ease::Linear);
  DORotate(beyond, {0, 720, 0}, 1.0f, RotateMode::FastBeyond360).SetEase(Ease::Linear);
  DORotateRelative(relative, {450, 0, 0}, 1.0f).SetEase(Ease::Linear);
  Tick(30);
  EXPECT_NEAR(Yaw(fast), 355.0f, 0.01f) << "the short way round, through 355";
  EXPECT_NEAR(QuatAngle(beyond->rotation(), Quat(1, 0, 0, 0)), 0.0f, 0.05f) << "one full turn at half time";
  Tick(15);
  // After 45 of 60 frames the turn has covered 540 of 720 degrees, one full turn and a half.
  EXPECT_NEAR(Yaw(beyond), 180.0f, 0.05f);
  Tick(15);
  EXPECT_NEAR(QuatAngle(fast->rotation(), QuatFromEuler({0, 350, 0})), 0.0f, 0.01f);
  // 450 degrees leave a quarter turn, applied about the object's own x axis after its starting yaw
  // of 30. Comparing rotations by the angle between them avoids Euler angles, which are ambiguous
  // at a pitch of 90.
  const Quat expected = QuatFromEuler({0, 30, 0}) * AngleAxis(90.0f, VEC3_RIGHT);
  EXPECT_NEAR(QuatAngle(relative->localRotation(), expected), 0.0f, 0.01f);
}

TEST_F(TweenTest, SequenceTimelineWithJoinInsertIntervalAndCallbacks) {
  Transform* t = MakeTransform();
  std::vector<std::string> events;
  Sequence s = Sequence::Create();
  s.Append(DOMoveX(t, 2.0f, 1.0f).SetEase(Ease::Linear))
      .AppendInterval(0.5f)
      .AppendCallback([&] { events.push_back("callback@" + std::to_string(Time::frameCount())); })
      .Append(DOMoveX(t, 6.0f, 1.0f).SetEase(Ease::Linear))
      .Join(DOScale(t, 3.0f, 0.5f).SetEase(Ease::Linear))
      .Insert(0.0f, DOMoveZ(t, 1.0f, 0.25f).SetEase(Ease::Linear))
      .OnComplete([&] { events.push_back("complete@" + std::to_string(Time::frameCount())); });
  // Only the appended parts add up: 1 + 0.5 + 1. The joined scale starts with the second move at
  // 1.5 s, and the inserted move runs from 0, both inside that length.
  EXPECT_FLOAT_EQ(s.Duration(), 2.5f);
  Tick(30);
  EXPECT_NEAR(t->position().x, 1.0f, 1e-4f);
  EXPECT_EQ(t->position().z, 1.0f);
  Tick(60);  // 1.5 s: end of the interval
  EXPECT_NEAR(t->position().x, 2.0f, 1e-5f);
  EXPECT_EQ(events, std::vector<std::string>{"callback@90"});
  Tick(30);  // the second move starts from where the first ended
  // Frame 120 is 0.5 s into the second move, half way from 2 to 6, and the joined scale has just
  // ended.
  EXPECT_NEAR(t->position().x, 4.0f, 1e-4f);
  EXPECT_EQ(t->localScale(), Vec3(3, 3, 3));
  Tick(30);
  EXPECT_EQ(t->position().x, 6.0f);
  EXPECT_EQ(events, (std::vector<std::string>{"callback@90", "complete@150"}));
  EXPECT_FALSE(s.IsActive());
}

TEST_F(TweenTest, RestartingSequenceReplaysItsPartsAndCallbacks) {
  Transform* t = MakeTransform();
  int callbacks = 0;
  std::vector<float> xAtLoopStart;
  Sequence s = Sequence::Create();
  // Placed at time 0, the callback runs at the start of each loop, so two loops call it twice.
  s.AppendCallback([&] {
     ++callbacks;
     xAtLoopStart.push_back(t->position().x);
   })
      .Append(DOMoveX(t, 1.0f, 0.5f))
      .Append(DOMoveX(t, 3.0f, 0.5f))
      .SetLoops(2);
  Tick(59);
  EXPECT_GT(t->position().x, 2.9f);
  // Frame 61 is the first frame of the second loop. The first move must start from 0 again, not
  // from the 3 where the previous loop ended.
  Tick(2);
  EXPECT_LT(t->position().x, 1.0f) << "second loop restarted from the first part's start";
  Tick(59);
  EXPECT_EQ(t->position().x, 3.0f);
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(callbacks, 2);
}

TEST_F(TweenTest, YoyoSequenceEndsWhereItStarted) {
  Transform* t = MakeTransform("Box", {1, 1, 1});
  Sequence s = Sequence::Create();
  // On the way back the parts play in reverse order, so the scale unwinds before the move does.
  s.Append(DOMove(t, {2, 2, 2}, 0.5f)).Append(DOScale(t, 2.0f, 0.5f)).SetLoops(3, LoopType::Yoyo);
  EXPECT_FLOAT_EQ(s.Duration(), 6.0f) << "three round trips of one second each way";
  Tick(60);
  ExpectVec(t->position(), {2, 2, 2});
  ExpectVec(t->localScale(), {2, 2, 2});
  Tick(30);  // half way back: the scale has unwound, the move has not started back
  ExpectVec(t->position(), {2, 2, 2});
  ExpectVec(t->localScale(), {1, 1, 1});
  Tick(30);
  ExpectVec(t->position(), {1, 1, 1}, 1e-4f);
  // With the 120 frames already played this makes 360, the full 6 s, and the last return must land
  // exactly on the starting values.
  Tick(240);
  EXPECT_FALSE(s.IsActive());
  EXPECT_EQ(t->position(), Vec3(1, 1, 1));
  EXPECT_EQ(t->localScale(), Vec3(1, 1, 1));
}

TEST_F(TweenTest, StartedSequencesAndNestedTweensRefuseChanges) {
  Transform* t = MakeTransform();
  testing_support::LogCapture warnings(1);
  Tween part = DOMoveX(t, 1.0f, 1.0f);
  Sequence s = Sequence::Create();
  s.Append(part);
  part.Kill();  // the sequence controls its parts
  EXPECT_TRUE(part.IsActive());
  Tick(1);
  s.Append(DOMoveY(t, 1.0f, 1.0f));  // too late
  EXPECT_FLOAT_EQ(s.Duration(), 1.0f);
  // One warning for the refused Kill of the part and one for the late Append, which left the
  // duration at 1 s.
  EXPECT_EQ(warnings.count(), 2u);
}

TEST_F(TweenTest, ThrowingCallbackLogsOnceAndOtherTweensGoOn) {
  testing_support::LogCapture errors;
  Transform* bad = MakeTransform("Bad");
  Transform* good = MakeTransform("Good");
  DOMoveX(bad, 1.0f, 0.1f).OnComplete([] { throw std::runtime_error("coin pile fell over"); });
  DOMoveX(good, 1.0f, 0.5f);
  Tick(40);
  ASSERT_EQ(errors.count(), 1u);
  EXPECT_TRUE(errors.Contains("coin pile fell over"));
  // The log entry names the object as well as the exception text, so the failing callback can be
  // traced to its tween.
  EXPECT_TRUE(errors.Contains("Bad"));
  EXPECT_EQ(good->position().x, 1.0f);
}

TEST_F(TweenTest, MaterialPropertiesAndFades) {
  auto material = Material::Create("Lit", Color(0.2f, 0.4f, 0.6f, 1.0f));
  material->SetFloat("_Glow", 0.0f);
  GameObject* owner = GameObject::Create("Enemy");
  DOFloat(material, "_Glow", 2.0f, 0.5f).SetLink(owner);
  // The fade runs together with the glow tween on the same material. Each writes only its own
  // property, so neither disturbs the other.
  DOFade(material, 0.0f, 0.5f).SetEase(Ease::Linear);
  Tick(15);
  EXPECT_NEAR(material->color().a, 0.5f, 1e-4f);
  material->SetColor(Color(1, 0, 0, material->color().a));  // a fade leaves the colour to others
  Tick(15);
  EXPECT_EQ(material->GetFloat("_Glow"), 2.0f);
  EXPECT_EQ(material->color(), Color(1, 0, 0, 0));

  DOColor(material, Color(0, 1, 0, 1), 0.2f).SetLink(owner);
  // Two of the 12 frames pass before the owner is destroyed. The 20 frames after that would have
  // finished the colour change had the link not ended it.
  Tick(2);
  Destroy(owner);
  Tick(20);
  EXPECT_NE(material->color(), Color(0, 1, 0, 1)) << "died with its linked object";
}

TEST_F(TweenTest, NestedSequencesPlayInsideTheirParent) {
  Transform* t = MakeTransform();
  std::vector<std::string> events;
  Sequence inner = Sequence::Create();
  inner.Append(DOMoveX(t, 1.0f, 0.25f)).AppendCallback([&] { events.push_back("inner"); }).Append(DOMoveX(t, 2.0f, 0.25f));
  Sequence outer = Sequence::Create();
  // Each outer loop lasts 0.5 + 0.5 + 0.5 = 1.5 s, and two loops make 3 s.
  outer.AppendInterval(0.5f).Append(inner).Append(DOMoveY(t, 1.0f, 0.5f)).SetLoops(2);
  EXPECT_FLOAT_EQ(outer.Duration(), 3.0f);
  Tick(45);  // 0.75 s: half way through the inner sequence, at its callback
  EXPECT_EQ(events, std::vector<std::string>{"inner"});
  EXPECT_NEAR(t->position().x, 1.0f, 1e-5f);
  Tick(8);  // 0.1333 s into the inner sequence's second move (OutQuad of 0.5333)
  EXPECT_NEAR(t->position().x, 1.0f + 0.78222f, 1e-3f);
  Tick(127);
  EXPECT_FALSE(outer.IsActive());
  // The inner callback runs once in each outer loop, so nested parts are replayed along with their
  // parent.
  EXPECT_EQ(events.size(), 2u);
  EXPECT_EQ(t->position(), Vec3(2, 1, 0));
}

TEST_F(TweenTest, CallbacksMayKillAndCreateTweens) {
  Transform* t = MakeTransform();
  Transform* other = MakeTransform("Other");
  std::vector<std::string> events;
  Tween victim = DOMoveX(other, 5.0f, 1.0f).OnComplete([&] { events.push_back("victim completed"); });
  // Declared outside the callbacks because the inner one captures it by reference and needs it
  // after the outer one has returned.
  Tween chain;
  DOMoveX(t, 1.0f, 0.1f).OnComplete([&] {
    events.push_back("first");
    victim.Kill(true);  // completes another tween from inside a callback
    chain = DOMoveX(t, 2.0f, 0.1f).OnComplete([&] {
      events.push_back("second");
      chain.Kill();  // killing the tween whose callback is running does nothing more
    });
  });
  // The handle exists before its tween so the callback can capture it by reference. It is assigned
  // before the first Tick, so the callback finds a valid handle to kill.
  Tween self;
  self = DOMoveZ(t, 1.0f, 1.0f).OnUpdate([&] { self.Kill(); });
  Tick(20);
  EXPECT_EQ(events, (std::vector<std::string>{"first", "victim completed", "second"}));
  EXPECT_EQ(other->position().x, 5.0f);
  EXPECT_EQ(t->position().x, 2.0f);
  EXPECT_FALSE(self.IsActive());
  // The first frame still writes its value, about 0.033 with OutQuad, before the update callback
  // ends the tween.
  EXPECT_LT(t->position().z, 0.1f) << "killed by its own first update";
  EXPECT_EQ(TweenSystem::Get().activeCount(), 0u);
}

// Waits once on the tween itself and once through AwaitCompletion, so both forms are covered. The
// frames vector must outlive the task, which holds only a pointer to it.
Task MoveTwice(Transform* t, std::vector<uint64_t>* frames) {
  co_await DOMoveX(t, 1.0f, 0.5f);
  frames->push_back(Time::frameCount());
  co_await DOMoveX(t, 2.0f, 0.5f).AwaitCompletion();
  frames->push_back(Time::frameCount());
}

TEST_F(TweenTest, ATaskCanAwaitATween) {
  Transform* t = MakeTransform();
  std::vector<uint64_t> frames;
  RunTask(MoveTwice(t, &frames));
  Tick(70);
  ASSERT_EQ(frames.size(), 2u);
  EXPECT_EQ(frames[0], 31u) << "completed in frame 30, resumed after the next Update";
  EXPECT_EQ(t->position().x, 2.0f);
}

// The handle is taken by value, so the coroutine keeps its own copy while suspended and the
// caller's temporary may go away.
Task AwaitOnly(Tween tween, std::vector<uint64_t>* frames) {
  co_await tween;
  frames->push_back(Time::frameCount());
}

TEST_F(TweenTest, AwaitingATweenWhoseTargetDiesResumesTheTask) {
  Transform* t = MakeTransform();
  std::vector<uint64_t> frames;
  RunTask(AwaitOnly(DOMoveX(t, 1.0f, 0.5f), &frames));
  Tick(5);
  Destroy(t->gameObject());
  Tick(3);
  // The object is destroyed after frame 5 and the task resumes in frame 7, long before the move
  // would have ended at frame 30. A resumed wait therefore does not prove that the tween
  // completed.
  EXPECT_EQ(frames, std::vector<uint64_t>{7});
}

}  // namespace
