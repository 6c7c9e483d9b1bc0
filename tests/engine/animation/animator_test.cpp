/*
 * Checks the animator's state machine: triggers, exit times, fades, clip events, playback speed,
 * blends and parameters. The tests build a small controller in memory, have it prepared, give it
 * to an animator and move time forward. Tick runs whole engine frames of 1/60 s, subject to the
 * time scale, while Evaluate feeds the animator an exact step. Results are read back from the
 * state name, the normalized time, the trigger flags and the arm's angle about z, which follows
 * from the clips' linear turns.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/time/Time.h"
#include "tests/engine/animation/AnimationFixture.h"

using namespace engine;
using namespace animation_testing;

namespace {

// Idle loops; "Punch" plays a half-second punch once and goes back to idle.
std::shared_ptr<AnimatorController> PunchController() {
  auto c = std::make_shared<AnimatorController>();
  c->parameters = {Param("Punch", AnimatorParameterType::Trigger)};
  c->states = {State("Idle", TurnClip("Arm", 0, 10, 1.0f, true)), State("Punch", TurnClip("Arm", 0, 90, 0.5f, false))};
  // The way back has no condition and hangs on the exit time alone, so one trigger gives one whole
  // round trip to idle.
  c->transitions = {OnTrigger("Idle", "Punch", "Punch", 0.1f), OnExit("Punch", "Idle", 1.0f, 0.1f)};
  return Prepared(c);
}

TEST_F(AnimatorTest, ATriggerFiresItsTransitionOnce) {
  animator->SetController(PunchController());
  Tick(10);
  EXPECT_EQ(animator->currentStateName(), "Idle");
  animator->SetTrigger("Punch");
  int punches = 0;  // fades into the punch that began
  bool wasStarting = false;
  // 180 frames are three seconds, far longer than one punch with its two fades, so a trigger that
  // stayed set would show up as a second punch.
  for (int i = 0; i < 180; ++i) {
    Tick();
    const bool starting = animator->GetNextAnimatorStateInfo().IsName("Punch");
    // The next state is named for the whole 0.1 s fade, about six frames, so only the change from
    // not starting to starting is counted.
    if (starting && !wasStarting) ++punches;
    wasStarting = starting;
    if (i == 0) {
      EXPECT_FALSE(animator->GetTrigger("Punch")) << "consumed by the transition it fired";
    }
  }
  EXPECT_EQ(punches, 1);
  EXPECT_EQ(animator->currentStateName(), "Idle");
}

TEST_F(AnimatorTest, ATriggerSetDuringACrossFadeWaitsForItAndFiresOnce) {
  animator->SetController(PunchController());
  Tick();
  animator->SetTrigger("Punch");
  // The punch plays, then fades back to idle for 0.1 s.
  for (int i = 0; i < 120 && !animator->GetNextAnimatorStateInfo().IsName("Idle"); ++i) Tick();
  // The loop above also ends when its 120 frames run out, so these checks make sure it stopped
  // inside the fade back. While a fade plays, the current state is still the one being left.
  ASSERT_TRUE(animator->IsInTransition());
  ASSERT_EQ(animator->currentStateName(), "Punch");
  animator->SetTrigger("Punch");  // during the fade back
  // One frame later the 0.1 s fade is still running, so the trigger has to be kept rather than
  // used or dropped.
  Tick();
  EXPECT_TRUE(animator->GetTrigger("Punch")) << "no transition is taken while a fade plays";
  int punches = 0;
  bool wasStarting = false;
  // Two seconds cover the rest of the fade, the waiting punch and its return; a count of 1 means
  // the kept trigger was used once and then cleared.
  for (int i = 0; i < 120; ++i) {
    Tick();
    const bool starting = animator->GetNextAnimatorStateInfo().IsName("Punch");
    if (starting && !wasStarting) ++punches;
    wasStarting = starting;
  }
  EXPECT_EQ(punches, 1);
  EXPECT_FALSE(animator->GetTrigger("Punch"));
}

TEST_F(AnimatorTest, AClipEventCallsItsMethodExactlyOncePerLoop) {
  // The cases put the event at the start, the middle, the very end and just before the end of the
  // loop, with steps that do and do not divide the loop evenly. An event on the seam must not be
  // called twice or skipped.
  struct Case {
    float eventTime;  // seconds into a 1 s loop
    float dt;
  };
  for (const Case c : {Case{0.5f, 1.0f / 60}, Case{0.0f, 1.0f / 60}, Case{1.0f, 1.0f / 60}, Case{0.5f, 0.1f},
                       Case{0.25f, 0.37f}, Case{0.999f, 1.0f / 30}}) {
    auto clip = TurnClip("Arm", 0, 10, 1.0f, true);
    clip->events.push_back(AnimationEvent{c.eventTime, "Step", 1.5f, 7, "left"});
    auto ctrl = std::make_shared<AnimatorController>();
    ctrl->states = {State("Walk", clip)};
    animator->SetController(Prepared(ctrl));
    int calls = 0;
    AnimationEvent last;
    auto* receiver = character->AddComponent<Listener>();
    animator->RegisterEvent("Step", receiver, [&](const AnimationEvent& e) {
      ++calls;
      last = e;
    });
    // Ten loops and a bit: the event's time is passed ten times (eleven for one at 0).
    const int steps = static_cast<int>(std::ceil(10.2 / c.dt));
    for (int i = 0; i < steps; ++i) animator->Evaluate(c.dt);
    // The rounded-up step count can play well past 10.2 s, so the expected count uses the time
    // really played. With steps of 0.37 s, 28 steps play 10.36 s, and an event at 0.25 s is passed
    // 11 times (k = 0 to 10).
    const float played = static_cast<float>(steps) * c.dt;
    int expected = 0;  // passes of eventTime + k, k = 0, 1, ...; the start of the first loop counts
    // 100 is only a bound well above the ten or so loops played.
    for (int k = 0; k < 100; ++k)
      if (c.eventTime + static_cast<float>(k) <= played) ++expected;
    EXPECT_EQ(calls, expected) << "event at " << c.eventTime << " s, steps of " << c.dt << " s";
    EXPECT_FLOAT_EQ(last.floatParameter, 1.5f);
    EXPECT_EQ(last.intParameter, 7);
    EXPECT_EQ(last.stringParameter, "left");
    // The callback holds references to calls and last, which end with this pass of the loop, so it
    // must be gone before the next case plays.
    animator->UnregisterEvents(receiver);
    Destroy(receiver);
    Tick();
  }
}

TEST_F(AnimatorTest, EventsOfADestroyedReceiverAreNotCalledAndAMissingOneIsReported) {
  auto clip = TurnClip("Arm", 0, 10, 1.0f, true);
  clip->events.push_back(AnimationEvent{0.5f, "Step", 0.0f, 0, ""});
  auto ctrl = std::make_shared<AnimatorController>();
  ctrl->states = {State("Walk", clip)};
  animator->SetController(Prepared(ctrl));
  GameObject* other = GameObject::Create("Listener", character->transform());
  auto* owner = other->AddComponent<Listener>();
  int calls = 0;
  animator->RegisterEvent("Step", owner, [&](const AnimationEvent&) { ++calls; });
  // 40 frames are about 0.67 s, which passes the event at 0.5 s once.
  Tick(40);
  EXPECT_EQ(calls, 1);
  // The registration is not removed by hand: destroying the object that carries the owner has to
  // be enough to stop the calls.
  Destroy(other);
  testing_support::LogCapture log(1);
  // Two more seconds pass the event twice, at 1.5 s and 2.5 s, so a report for each pass would
  // give two log entries.
  Tick(120);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(log.count(), 1u) << "reported once, not every loop";
  EXPECT_TRUE(log.Contains("'Step' has no receiver"));
}

TEST_F(AnimatorTest, SpeedPointTwoSlowsTheClipFiveFold) {
  auto slowClip = TurnClip("Arm", 0, 90, 1.0f, false);
  slowClip->events.push_back(AnimationEvent{0.5f, "Half", 0.0f, 0, ""});
  auto ctrl = std::make_shared<AnimatorController>();
  ctrl->states = {State("Swing", slowClip)};
  animator->SetController(Prepared(ctrl));
  float halfAt = -1.0f;
  float clock = 0.0f;
  // The clock is advanced before each Evaluate, so the callback notes the time at the end of the
  // step that passed the event.
  animator->RegisterEvent("Half", nullptr, [&](const AnimationEvent&) { halfAt = clock; });
  animator->SetSpeed(0.2f);
  // One second at speed 0.2 is 0.2 s of the clip, and 0.2 of a 90 degree turn is 18 degrees. The
  // event at 0.5 s has not been reached, so halfAt keeps its -1.
  for (int i = 0; i < 60; ++i) {
    clock += 1.0f / 60;
    animator->Evaluate(1.0f / 60);
  }
  EXPECT_NEAR(animator->normalizedTime(), 0.2f, 1e-4f);
  EXPECT_NEAR(ZAngle(arm), 18.0f, 0.05f) << "the pose of 0.2 s at speed 1";
  EXPECT_LT(halfAt, 0.0f);
  for (int i = 0; i < 120; ++i) {
    clock += 1.0f / 60;
    animator->Evaluate(1.0f / 60);
  }
  // Three seconds have now played, 0.6 s of the clip. The event is due at 0.5 / 0.2 = 2.5 s and is
  // seen on the step that passes it, hence the tolerance of one frame.
  EXPECT_NEAR(halfAt, 2.5f, 1.0f / 60 + 1e-4f) << "the event of 0.5 s comes at 2.5 s";
}

TEST_F(AnimatorTest, SpeedFollowsTheEngineFrameAndSlowMotion) {
  auto ctrl = std::make_shared<AnimatorController>();
  ctrl->states = {State("Swing", TurnClip("Arm", 0, 90, 2.0f, false))};
  animator->SetController(Prepared(ctrl));
  auto* ui = GameObject::Create("Menu")->AddComponent<Animator>();
  // Both animators share one controller, so the difference in progress below can come only from
  // unscaledTime.
  ui->SetController(ctrl);
  ui->unscaledTime = true;
  Time::SetTimeScale(0.5f);
  Tick(60);
  // 60 frames are one real second. At half speed that is 0.5 s of the 2 s clip, or 0.25; the menu
  // ignores the time scale and reaches 0.5.
  EXPECT_NEAR(animator->normalizedTime(), 0.25f, 1e-3f);
  EXPECT_NEAR(ui->normalizedTime(), 0.5f, 1e-3f);
  // The scale is set through a static call and not on these animators, so the test puts it back
  // itself.
  Time::SetTimeScale(1.0f);
}

TEST_F(AnimatorTest, ACrossFadeBlendsTheTwoPoses) {
  auto c = std::make_shared<AnimatorController>();
  c->parameters = {Param("Raise", AnimatorParameterType::Trigger)};
  // Both clips hold one angle throughout, so the arm's angle during the fade depends on the fade's
  // weight alone.
  c->states = {State("Down", TurnClip("Arm", 0, 0, 1.0f, true)), State("Up", TurnClip("Arm", 90, 90, 1.0f, true))};
  c->transitions = {OnTrigger("Down", "Up", "Raise", 0.5f)};
  animator->SetController(Prepared(c));
  animator->Evaluate(0.1f);
  animator->SetTrigger("Raise");
  animator->Evaluate(0.1f);  // starts the fade
  EXPECT_TRUE(animator->IsInTransition());
  // The step that took the trigger does not count towards the fade. 0.25 s of 0.5 s is therefore
  // halfway, giving 45 degrees; counting the earlier 0.1 s would give 63.
  animator->Evaluate(0.25f);
  EXPECT_NEAR(ZAngle(arm), 45.0f, 0.5f);
  EXPECT_EQ(animator->GetNextAnimatorStateInfo().name, "Up");
  animator->Evaluate(0.3f);
  EXPECT_FALSE(animator->IsInTransition());
  EXPECT_NEAR(ZAngle(arm), 90.0f, 0.01f);
}

TEST_F(AnimatorTest, ExitTimeOfALoopWaitsForTheNextPassWhenTheConditionComesLate) {
  auto c = std::make_shared<AnimatorController>();
  c->parameters = {Param("Tired", AnimatorParameterType::Bool)};
  c->states = {State("Run", TurnClip("Arm", 0, 10, 1.0f, true)), State("Rest", TurnClip("Arm", 0, 0, 1.0f, true))};
  // The condition added below joins the exit time: the transition needs both, and the condition is
  // met only after this loop's exit time has gone by.
  AnimatorTransition t = OnExit("Run", "Rest", 0.5f);
  AnimatorCondition tired;
  tired.parameter = "Tired";
  t.conditions.push_back(tired);
  c->transitions = {t};
  animator->SetController(Prepared(c));
  for (int i = 0; i < 36; ++i) animator->Evaluate(1.0f / 60);  // 0.6 s: past this loop's 0.5
  animator->SetBool("Tired", true);
  animator->Evaluate(1.0f / 60);
  EXPECT_EQ(animator->currentStateName(), "Run") << "waits for the next loop's exit time";
  double clock = 0.6 + 1.0 / 60;
  // The 3 s limit ends the loop if the transition never comes; the check on the clock then fails
  // instead of the test hanging.
  while (animator->currentStateName() == "Run" && clock < 3.0) {
    animator->Evaluate(1.0f / 60);
    clock += 1.0 / 60;
  }
  // The exit time comes round again at 1.5 s, give or take the one frame in which the animator
  // notices it.
  EXPECT_NEAR(clock, 1.5, 1.0 / 60 + 1e-6);
}

TEST_F(AnimatorTest, ABlendStateMixesItsClipsByTwoFloats) {
  auto c = std::make_shared<AnimatorController>();
  c->parameters = {Param("X", AnimatorParameterType::Float), Param("Y", AnimatorParameterType::Float)};
  AnimatorState hit;
  hit.name = "Hit";
  hit.blendX = "X";
  hit.blendY = "Y";
  // The children sit on the X axis at -1, 0 and 1, and Y is never set. At X = 1 or -1 the point
  // falls exactly on one child, which must then show alone.
  hit.blend = {BlendChild{AssetRef<AnimationClip>(TurnClip("Arm", 0, 0, 1.0f, true)), {0, 0}},
               BlendChild{AssetRef<AnimationClip>(TurnClip("Arm", 60, 60, 1.0f, true)), {1, 0}},
               BlendChild{AssetRef<AnimationClip>(TurnClip("Arm", -60, -60, 1.0f, true)), {-1, 0}}};
  c->states = {hit};
  animator->SetController(Prepared(c));
  animator->SetFloat("X", 1.0f);
  animator->Evaluate(0.1f);
  EXPECT_NEAR(ZAngle(arm), 60.0f, 0.01f);
  animator->SetFloat("X", -1.0f);
  animator->Evaluate(0.1f);
  EXPECT_NEAR(ZAngle(arm), -60.0f, 0.01f);
  animator->SetFloat("X", 0.5f);
  animator->Evaluate(0.1f);
  const float between = ZAngle(arm);
  // Only a range is asked for between two children, so the test does not fix the exact weighting
  // formula.
  EXPECT_GT(between, 10.0f);
  EXPECT_LT(between, 60.0f);
}

TEST_F(AnimatorTest, BonesAStateLeavesAloneReturnToTheirRestPose) {
  arm->SetLocalPosition({0.2f, 1.4f, 0});
  auto c = std::make_shared<AnimatorController>();
  c->parameters = {Param("Kick", AnimatorParameterType::Trigger)};
  c->states = {State("Wave", TurnClip("Arm", 70, 70, 1.0f, true)), State("Kick", TurnClip("Leg", 40, 40, 1.0f, true))};
  c->transitions = {OnTrigger("Wave", "Kick", "Kick")};
  animator->SetController(Prepared(c));
  animator->Evaluate(0.1f);
  EXPECT_NEAR(ZAngle(arm), 70.0f, 0.01f);
  animator->SetTrigger("Kick");
  animator->Evaluate(0.1f);
  animator->Evaluate(0.1f);
  EXPECT_NEAR(ZAngle(leg), 40.0f, 0.01f);
  // Kick's clip has no track for the arm, so it must be turned back to the rotation it had when
  // bound, rather than stay at Wave's 70 degrees.
  EXPECT_NEAR(ZAngle(arm), 0.0f, 0.01f);
  EXPECT_EQ(arm->localPosition(), Vec3(0.2f, 1.4f, 0)) << "positions no clip animates are left alone";
}

TEST_F(AnimatorTest, ParametersByNameAndByIdAreTheSameAndUnknownOnesAreReportedOnce) {
  auto c = std::make_shared<AnimatorController>();
  c->parameters = {Param("IdleId", AnimatorParameterType::Int), Param("Blend_X", AnimatorParameterType::Float),
                   Param("Angry", AnimatorParameterType::Bool)};
  c->states = {State("Idle", TurnClip("Arm", 0, 0, 1.0f, true))};
  animator->SetController(Prepared(c));
  static const int IDLE_ID = Animator::StringToHash("IdleId");
  // Each parameter is set one way and read the other, name against id, so both must lead to the
  // same slot.
  animator->SetInteger(IDLE_ID, 5);
  EXPECT_EQ(animator->GetInteger("IdleId"), 5);
  animator->SetFloat("Blend_X", -0.5f);
  EXPECT_FLOAT_EQ(animator->GetFloat(Animator::StringToHash("Blend_X")), -0.5f);
  animator->SetBool("Angry", true);
  EXPECT_TRUE(animator->GetBool("Angry"));

  testing_support::LogCapture log(1);
  animator->SetTrigger("Jump");
  animator->SetTrigger("Jump");
  animator->SetFloat("IdleId", 2.0f);  // wrong kind
  // Setting the undeclared trigger twice gives one report and the wrong kind gives the other.
  EXPECT_EQ(log.count(), 2u);
  EXPECT_TRUE(log.Contains("'Jump'"));
  EXPECT_TRUE(log.Contains("has type Int, not Float"));
  // The refused float write must not have touched the integer.
  EXPECT_EQ(animator->GetInteger("IdleId"), 5);
}

TEST_F(AnimatorTest, ParametersSetBeforeTheFirstFrameAreKeptAndDisablingResets) {
  auto c = std::make_shared<AnimatorController>();
  c->parameters = {Param("Walk", AnimatorParameterType::Trigger)};
  c->states = {State("Idle", TurnClip("Arm", 0, 0, 1.0f, true)), State("Walk", TurnClip("Arm", 30, 30, 1.0f, true))};
  c->transitions = {OnTrigger("Idle", "Walk", "Walk")};
  auto* second = GameObject::Create("Second");
  auto* a = second->AddComponent<Animator>();
  a->SetController(Prepared(c));
  a->SetTrigger("Walk");  // as a component's Awake does, before the animator ever ran
  Tick();
  EXPECT_EQ(a->currentStateName(), "Walk");
  a->SetEnabled(false);
  a->SetEnabled(true);
  // The reset to the default state shows straight after enabling, with no frame in between.
  EXPECT_EQ(a->currentStateName(), "Idle");
  a->keepStateOnDisable = true;
  a->SetTrigger("Walk");
  Tick();
  a->SetEnabled(false);
  a->SetEnabled(true);
  EXPECT_EQ(a->currentStateName(), "Walk");
}

TEST_F(AnimatorTest, AnyStateTransitionsCanRestartTheirStateUnlessTold) {
  auto c = std::make_shared<AnimatorController>();
  c->parameters = {Param("Hit", AnimatorParameterType::Trigger)};
  c->states = {State("Idle", TurnClip("Arm", 0, 0, 1.0f, true)), State("Hit", TurnClip("Arm", 0, 50, 1.0f, false))};
  c->transitions = {OnTrigger(AnimatorController::ANY_STATE, "Hit", "Hit")};
  animator->SetController(Prepared(c));
  animator->SetTrigger("Hit");
  animator->Evaluate(0.1f);
  animator->Evaluate(0.4f);
  EXPECT_EQ(animator->currentStateName(), "Hit");
  // The step that takes the transition leaves Hit at 0, so only the 0.4 s step counts. The second
  // trigger below likewise brings the time back to 0.
  EXPECT_NEAR(animator->normalizedTime(), 0.4f, 1e-4f);
  animator->SetTrigger("Hit");
  animator->Evaluate(0.1f);
  EXPECT_NEAR(animator->normalizedTime(), 0.0f, 1e-4f) << "restarted";

  // Prepared returns the controller it was given, so this edits the same object the animator
  // plays.
  c->transitions[0].canTransitionToSelf = false;
  animator->Rebind();
  animator->Play("Hit", 0.3f);
  animator->SetTrigger("Hit");
  animator->Evaluate(0.1f);
  // Play started at 0.3 and one step adds 0.1; a restart would have shown 0.
  EXPECT_NEAR(animator->normalizedTime(), 0.4f, 1e-4f);
  EXPECT_TRUE(animator->GetTrigger("Hit")) << "not consumed";
}

}  // namespace
