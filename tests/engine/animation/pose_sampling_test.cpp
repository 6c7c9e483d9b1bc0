// Sampling that remembers where it was, and pose writes that skip what did not change: the
// poses must be the very same bits as a fresh search gives, and a bone changed from outside
// must still be put back.
#include <gtest/gtest.h>

#include <cstring>

#include "tests/engine/animation/AnimationFixture.h"

using namespace engine;
using namespace animation_testing;

namespace {

// Compares memory instead of using ==, which would take 0 and -0 for equal and so let a different
// calculation pass.
bool SameBits(const Quat& a, const Quat& b) { return std::memcmp(&a, &b, sizeof(Quat)) == 0; }
bool SameBits(const Vec3& a, const Vec3& b) { return std::memcmp(&a, &b, sizeof(Vec3)) == 0; }

// The keys are unevenly spaced, and the last repeats the first at 1.2 s, so a loop of that length
// closes. Negating a quaternion leaves the turn it stands for unchanged, which is what the two
// negated keys rely on.
std::vector<RotationKey> Rotations() {
  return {RotationKey{0.0f, QuatFromEuler({0, 0, 10})},
          RotationKey{0.25f, QuatFromEuler({-80, 20, 10})},
          RotationKey{0.5f, -QuatFromEuler({-70, 25, 5})},  // the other hemisphere: slerp turns it round
          RotationKey{0.75f, -QuatFromEuler({-70, 25, 5.00001f})},  // all but equal: a straight mix
          RotationKey{0.9f, QuatFromEuler({170, -40, 90})},
          RotationKey{1.2f, QuatFromEuler({0, 0, 10})}};
}

// The first key is at 0.1 s, so there is time before it to sample. The keys at 0.4 and 0.4001 s
// are so close that an ordinary step jumps over the whole span between them.
std::vector<VectorKey> Positions() {
  return {VectorKey{0.1f, {0, 1, 0}}, VectorKey{0.4f, {0.3f, 1.1f, 0}}, VectorKey{0.4001f, {0.3f, 0.9f, 0.2f}},
          VectorKey{1.0f, {0, 1, 0}}};
}

TEST(PoseSampling, ACursorGivesTheSameBitsAsAFreshSearchWhateverWayTimeMoves) {
  struct Case {
    const char* name;
    std::vector<float> times;
  };
  std::vector<float> frames, looped, dense;
  // Runs to 1.5 s, past the last key of either track.
  for (int i = 0; i <= 90; ++i) frames.push_back(static_cast<float>(i) / 60.0f);
  // Steps of 0.037 s reach 7.4 s and wrap at 1.2 s, so the time jumps back six times, landing at a
  // different point after each wrap.
  for (int i = 0; i <= 200; ++i) looped.push_back(std::fmod(static_cast<float>(i) * 0.037f, 1.2f));
  for (int i = 0; i <= 400; ++i) dense.push_back(static_cast<float>(i) * 0.0031f);
  const Case cases[] = {
      {"frame by frame", frames},
      {"round and round a loop", looped},
      {"small steps, past the end", dense},
      {"jumps both ways, before the first key and after the last", {0.8f, -1.0f, 0.0f, 1.2f, 5.0f, 0.3f, 0.25f, 0.2f, 1.1f, 0.0f}},
      {"on keys and just either side", {0.25f, 0.2499f, 0.2501f, 0.5f, 0.75f, 0.4f, 0.4001f, 0.39999f, 0.9f}},
  };
  for (const AnimationInterpolation interpolation : {AnimationInterpolation::Smooth, AnimationInterpolation::Linear}) {
    for (const Case& c : cases) {
      const std::vector<RotationKey> rotations = Rotations();
      const std::vector<VectorKey> positions = Positions();
      // The cursors live through all times of one case, so each sample starts from where the last
      // one left off; a new case starts with fresh ones.
      RotationCursor rotationCursor;
      KeyCursor positionCursor;
      for (const float t : c.times) {
        // The overload without a cursor searches anew and sets the answer that the remembered
        // position must reproduce.
        const Quat fresh = AnimationClip::Sample(rotations, t, interpolation);
        const Quat cursor = AnimationClip::Sample(rotations, t, interpolation, rotationCursor);
        EXPECT_TRUE(SameBits(fresh, cursor)) << c.name << " at " << t;
        const Vec3 freshPosition = AnimationClip::Sample(positions, t, interpolation);
        EXPECT_TRUE(SameBits(freshPosition, AnimationClip::Sample(positions, t, interpolation, positionCursor)))
            << c.name << " at " << t;
      }
    }
  }
}

TEST(PoseSampling, ACursorFollowsKeysChangedUnderIt) {
  std::vector<RotationKey> keys = Rotations();
  RotationCursor cursor;
  // Leaves the cursor on the span from 0.25 to 0.5 s, whose two end keys are then changed.
  // Anything it remembers about the old values must not leak into the next sample.
  AnimationClip::Sample(keys, 0.3f, AnimationInterpolation::Smooth, cursor);
  keys[1].v = QuatFromEuler({45, 0, 0});
  keys[2].v = QuatFromEuler({0, 45, 0});
  EXPECT_TRUE(SameBits(AnimationClip::Sample(keys, 0.3f, AnimationInterpolation::Smooth),
                       AnimationClip::Sample(keys, 0.3f, AnimationInterpolation::Smooth, cursor)));
  // The remembered span no longer exists after this, so the cursor must not index by it. With one
  // key left, that key is the answer at any time.
  keys.resize(1);
  EXPECT_TRUE(SameBits(keys[0].v, AnimationClip::Sample(keys, 0.3f, AnimationInterpolation::Smooth, cursor)));
}

TEST_F(AnimatorTest, ABoneHeldStillIsNotMarkedChangedButIsPutBackWhenMovedFromOutside) {
  auto hold = TurnClip("Arm", 35, 35, 1.0f, true);
  hold->tracks[0].rotation.resize(1);  // one key: the bone holds it the whole loop
  auto c = std::make_shared<AnimatorController>();
  c->states = {State("Hold", hold)};
  animator->SetController(Prepared(c));
  animator->Evaluate(0.1f);
  const Quat held = arm->localRotation();
  EXPECT_NEAR(ZAngle(arm), 35.0f, 0.01f);
  // The stamp is taken after the first evaluation, once the pose has been written. Any later
  // rotation write that counts as a change would raise it.
  const uint64_t stamp = arm->changeStamp();
  for (int i = 0; i < 5; ++i) animator->Evaluate(0.1f);
  EXPECT_EQ(arm->changeStamp(), stamp) << "a pose that holds still moves nothing";

  arm->SetLocalRotation(AngleAxis(-20.0f, VEC3_FORWARD));  // a ragdoll or a script turned it
  animator->Evaluate(0.1f);
  // The clip's value has not changed, so comparing only with the last pose written would miss the
  // outside turn; the bone itself has to be looked at again.
  EXPECT_TRUE(SameBits(arm->localRotation(), held));
  EXPECT_GT(arm->changeStamp(), stamp);
}

TEST_F(AnimatorTest, AConditionMetAfterManyQuietFramesStillFiresItsTransition) {
  struct Case {
    const char* name;
    AnimatorParameterType type;
    AnimatorConditionMode mode;
    float threshold;
    // A plain function pointer is enough because the lambdas in the table capture nothing.
    void (*set)(Animator&);
  };
  const Case cases[] = {
      {"bool", AnimatorParameterType::Bool, AnimatorConditionMode::If, 0.0f, [](Animator& a) { a.SetBool("Go", true); }},
      {"int", AnimatorParameterType::Int, AnimatorConditionMode::Equals, 3.0f, [](Animator& a) { a.SetInteger("Go", 3); }},
      {"float", AnimatorParameterType::Float, AnimatorConditionMode::Greater, 0.5f, [](Animator& a) { a.SetFloat("Go", 0.7f); }},
      {"trigger", AnimatorParameterType::Trigger, AnimatorConditionMode::If, 0.0f, [](Animator& a) { a.SetTrigger("Go"); }},
  };
  for (const Case& k : cases) {
    auto c = std::make_shared<AnimatorController>();
    c->parameters = {Param("Go", k.type)};
    c->states = {State("Idle", TurnClip("Arm", 0, 10, 1.0f, true)), State("Run", TurnClip("Arm", 60, 60, 1.0f, true))};
    // OnTrigger serves for all four kinds: it fills in the If mode a trigger needs, and the mode
    // and threshold are then replaced from the case.
    AnimatorTransition t = OnTrigger("Any", "Run", "Go");
    t.conditions[0].mode = k.mode;
    t.conditions[0].threshold = k.threshold;
    // Unlike a trigger, the bool, int and float stay set, so their condition remains true in Run;
    // without this the transition could restart Run again and again.
    t.canTransitionToSelf = false;
    c->transitions = {t};
    animator->SetController(Prepared(c));
    // Twenty frames with no condition met, so an animator that stops checking while nothing
    // changes is in that state when the value arrives.
    for (int i = 0; i < 20; ++i) animator->Evaluate(1.0f / 60.0f);
    EXPECT_EQ(animator->currentStateName(), "Idle") << k.name;
    k.set(*animator);
    animator->Evaluate(1.0f / 60.0f);
    // The transition has no fade, so a single frame after the change must already show Run.
    EXPECT_EQ(animator->currentStateName(), "Run") << k.name;
  }
}

}  // namespace

namespace {

// A state whose clip holds (played to its end, or of single keys) is not sampled again while
// it holds: what moves the animator on from there must still show in the bones.
TEST_F(AnimatorTest, AHeldPoseGivesWayToWhatChangesIt) {
  struct Case {
    const char* name;
    void (*change)(Animator& animator, Transform& arm);
    float armDegrees;  // after one more frame of 0.1 s
    float settled;     // two seconds later
  };
  // From the held 90 degrees, one 0.1 s frame of a restarted clip gives 0.1 of 90, which is 9. For
  // the cross-fade, 0.1 s of 0.2 s is halfway between 90 and -30, which is 30.
  const Case cases[] = {
      {"nothing", [](Animator&, Transform&) {}, 90.0f, 90.0f},
      {"a trigger", [](Animator& a, Transform&) { a.SetTrigger("Go"); }, -30.0f, -30.0f},
      {"played again from the start", [](Animator& a, Transform&) { a.Play("Once"); }, 9.0f, 90.0f},
      {"the bone turned by code", [](Animator&, Transform& arm) { arm.SetLocalRotation(AngleAxis(45.0f, VEC3_FORWARD)); },
       90.0f, 90.0f},
      {"bound again", [](Animator& a, Transform&) { a.Rebind(); }, 9.0f, 90.0f},
      {"a cross-fade", [](Animator& a, Transform&) { a.CrossFade("Other", 0.2f); }, 30.0f, -30.0f},
  };
  for (const Case& k : cases) {
    auto c = std::make_shared<AnimatorController>();
    c->parameters = {Param("Go", AnimatorParameterType::Trigger)};
    auto single = TurnClip("Arm", -30, -30, 1.0f, true);
    // Reduced to a single key, so this state holds from its first frame although its clip loops,
    // while Other holds by playing to its end.
    single->tracks[0].rotation.resize(1);
    c->states = {State("Once", TurnClip("Arm", 0, 90, 1.0f, false)), State("Single", single),
                 State("Other", TurnClip("Arm", -30, -30, 1.0f, false))};
    c->transitions = {OnTrigger("Once", "Single", "Go")};
    animator->SetController(Prepared(c));
    for (int i = 0; i < 30; ++i) animator->Evaluate(0.1f);  // two seconds past the end
    ASSERT_NEAR(ZAngle(arm), 90.0f, 0.01f) << k.name;
    k.change(*animator, *arm);
    animator->Evaluate(0.1f);
    EXPECT_NEAR(ZAngle(arm), k.armDegrees, 0.01f) << k.name;
    // Two seconds outlast both the 1 s replay and the 0.2 s fade, so each case is holding again
    // before the last check.
    for (int i = 0; i < 20; ++i) animator->Evaluate(0.1f);  // held again from there
    EXPECT_NEAR(ZAngle(arm), k.settled, 0.01f) << k.name;
    // 10 degrees is none of the settled angles, so a bone that was not put back cannot pass by
    // chance.
    arm->SetLocalRotation(AngleAxis(10.0f, VEC3_FORWARD));
    animator->Evaluate(0.1f);
    EXPECT_NEAR(ZAngle(arm), k.settled, 0.01f) << k.name << ": put back while it holds";
  }
}

}  // namespace
