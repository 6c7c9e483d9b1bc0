// The game's own rig, controllers and clips under content/animation/.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <map>

#include "engine/animation/Animator.h"
#include "engine/animation/HumanoidRigBuilder.h"
#include "engine/core/Application.h"
#include "engine/core/GameObject.h"
#include "engine/data/Asset.h"
#include "tests/support/EngineFixture.h"

using namespace engine;

namespace {

// Ends in a slash because the tests append the bare file name to it.
const std::string CONTROLLERS = "animation/controllers/";

// Works on real content rather than controllers made in code. Tests get a whole character from
// Character, then either let engine frames play it or freeze it at chosen moments with PoseOf and
// compare bone positions.
class GameAnimationTest : public testing_support::EngineTest {
 protected:
  // A humanoid playing a controller from content.
  Animator* Character(const std::string& controller, HumanoidRig* rig = nullptr) {
    GameObject* go = GameObject::Create("Character");
    Animator* a = HumanoidRigBuilder::BuildAnimated(*go, CONTROLLERS + controller, rig);
    // A plain EXPECT, because gtest's fatal checks cannot be used in a function that returns a
    // value. A failed load is reported and the caller still gets the animator.
    EXPECT_TRUE(a->controller) << controller;
    return a;
  }
  // Bone positions relative to the character after playing `state` to `normalized`.
  std::vector<Vec3> PoseOf(Animator* a, const HumanoidRig& rig, const std::string& state, float normalized) {
    a->Play(state, normalized);
    // A step of zero writes the pose of the moment Play jumped to without moving time on.
    a->Evaluate(0.0f);
    std::vector<Vec3> out;
    // Positions are taken in the character's own space, so where it stands or faces does not enter
    // the comparisons.
    for (Transform* t : rig.bones) out.push_back(a->transform()->InverseTransformPoint(t->position()));
    return out;
  }
};

TEST_F(GameAnimationTest, TheRigFollowsTheSharedLayout) {
  GameObject* go = GameObject::Create("Enemy");
  // Off the origin, so a rig built in world space instead of under the character would be noticed.
  go->transform()->SetPosition({3, 0, 1});
  const HumanoidRig rig = HumanoidRigBuilder::Build(*go);
  ASSERT_TRUE(rig.complete());
  for (int i = 0; i < HUMANOID_BONE_COUNT; ++i) {
    const HumanoidBone& b = HUMANOID_BONES[static_cast<size_t>(i)];
    Transform* t = rig.bones[static_cast<size_t>(i)];
    EXPECT_EQ(t->gameObject()->name(), b.name);
    // A negative parent index marks a bone that hangs directly on the character; other indices
    // point into the same bone table.
    EXPECT_EQ(t->parent(), b.parent < 0 ? go->transform() : rig.bones[static_cast<size_t>(b.parent)]) << b.name;
    // Rest positions are relative to the character, so its offset is added before comparing with
    // the world position.
    EXPECT_LT(glm::length(t->position() - (b.restPosition + Vec3(3, 0, 1))), 1e-5f) << b.name;
  }
  const HumanoidRig found = HumanoidRigBuilder::Find(*go);
  EXPECT_EQ(found.bones, rig.bones);
  GameObject* copy = Instantiate(*go);
  const HumanoidRig copied = HumanoidRigBuilder::Find(*copy);
  EXPECT_TRUE(copied.complete());
  // A copy must find its own bones; sharing the head with the original would make one character's
  // animation move the other.
  EXPECT_NE(copied.bone(BONE_HEAD), rig.bone(BONE_HEAD));
}

// The parameters each character's code sets, with their kinds.
TEST_F(GameAnimationTest, EveryParameterTheCharactersUseIsInTheirController) {
  using P = AnimatorParameterType;
  const std::vector<std::pair<std::string, P>> enemy = {
      {"Idle", P::Trigger},       {"IdleId", P::Int},          {"Walk", P::Trigger},      {"Punch_Left", P::Trigger},
      {"Punch_Right", P::Trigger}, {"Throw", P::Trigger},      {"HitDouble", P::Trigger}, {"HitTriple", P::Trigger},
      {"SwordSlash", P::Trigger}, {"SwordWalk", P::Trigger},   {"RicoshetThrow", P::Trigger}};
  // The boss is asked for all of the enemy's parameters as well as its own.
  auto boss = enemy;
  for (const char* t : {"Hit", "Xerox_Begin", "Xerox_Hit3", "Press1", "Press2", "Press3", "Press_IdleHand", "HitWeapon",
                        "Xerox_Hit_Weapon"})
    boss.emplace_back(t, P::Trigger);
  boss.emplace_back("Blend_X", P::Float);
  boss.emplace_back("Blend_Y", P::Float);
  const std::map<std::string, std::vector<std::pair<std::string, P>>> uses = {
      {"Enemy.json", enemy},
      {"Boss.json", boss},
      {"MetaPlayer.json", {{"Run", P::Trigger}, {"Idle", P::Trigger}, {"Open_Bag_Idle", P::Trigger}, {"Run_Idle_Bag_Boss", P::Trigger}}},
      {"Typer.json", {{"Idle", P::Trigger}, {"Typer_Idle_Punch", P::Trigger}, {"Typer_Read", P::Trigger}, {"Roll_360", P::Trigger}}},
      {"Programmer.json", {{"Drink_water", P::Trigger}}},
      {"PlayerDouble.json", {{"Fall", P::Trigger}}},
      {"Manager.json",
       {{"Idle", P::Trigger}, {"Manager_phone01", P::Trigger}, {"Manager_phone02", P::Trigger}, {"Manager_phone03", P::Trigger}}},
      {"PrinterMan.json", {{"Idle", P::Trigger}, {"Run", P::Trigger}, {"Run_Paper", P::Trigger}}},
  };
  for (const auto& [file, parameters] : uses) {
    auto c = AssetDatabase::Load<AnimatorController>(CONTROLLERS + file);
    ASSERT_NE(c, nullptr) << file;
    for (const auto& [name, type] : parameters) {
      const int index = c->FindParameter(Animator::StringToHash(name));
      // FindParameter gives a negative index for an unknown name, so this must stop the test
      // before the index is used below.
      ASSERT_GE(index, 0) << file << " lacks " << name;
      // The kind matters as much as the name: setting a parameter as another kind is reported and
      // leaves its value alone.
      EXPECT_EQ(c->parameters[static_cast<size_t>(index)].type, type) << file << ": " << name;
    }
  }
}

TEST_F(GameAnimationTest, AnIntegerConditionSelectsTheRightIdleState) {
  struct Case {
    int idleId;
    const char* state;
  };
  // The last two cases lie outside the known range: -1 and 42 must fall back to the same simple
  // idle as 0 rather than leave the character stuck in Walk.
  const Case cases[] = {{0, "Idle_Simple"},       {1, "Idle_Phone"},          {2, "Idle_Sit"},
                        {3, "Idle_TalkArmsBlows"}, {4, "Idle_TalkSimple"},     {5, "Idle_DrinkWater"},
                        {6, "Idle_ArmStretching"}, {7, "Idle_Patting"},        {8, "Idle_ShoulderRubbing"},
                        {9, "Idle_SwordSlash"},    {10, "Idle_BossScanner"},   {-1, "Idle_Simple"},
                        {42, "Idle_Simple"}};
  static const int IDLE = Animator::StringToHash("Idle");
  static const int IDLE_ID = Animator::StringToHash("IdleId");
  for (const Case& c : cases) {
    Animator* a = Character("Enemy.json");
    a->SetTrigger("Walk");  // start from somewhere else than the default idle
    Tick(30);
    ASSERT_EQ(a->currentStateName(), "Walk");
    // The id is set before the trigger, so it is in place when the Idle transition is chosen.
    a->SetInteger(IDLE_ID, c.idleId);
    a->SetTrigger(IDLE);
    Tick(30);
    EXPECT_EQ(a->currentStateName(), c.state) << "IdleId " << c.idleId;
    // Half a second must be enough for the fade into the idle to finish as well.
    EXPECT_FALSE(a->IsInTransition());
    Destroy(a->gameObject());
    Tick();
  }
}

TEST_F(GameAnimationTest, AnActionReturnsToTheIdlePoseOfIdleId) {
  Animator* a = Character("Enemy.json");
  a->SetInteger("IdleId", 1);
  a->SetTrigger("Idle");
  Tick(30);
  a->SetTrigger("HitDouble");
  Tick(6);
  // After six frames the hit may still be fading in or may already be the current state, so either
  // is accepted.
  EXPECT_TRUE(a->GetNextAnimatorStateInfo().IsName("HitDouble") || a->currentStateName() == "HitDouble");
  Tick(90);
  // IdleId was set only once, before the hit. Coming back to the phone idle shows the integer
  // outlasts the action, unlike a trigger.
  EXPECT_EQ(a->currentStateName(), "Idle_Phone");
}

TEST_F(GameAnimationTest, APunchLandsAtOneSecond) {
  for (const auto& [state, hand] : {std::pair{"Punch_Right", BONE_HAND_R}, std::pair{"Punch_Left", BONE_HAND_L}}) {
    HumanoidRig rig;
    Animator* a = Character("Enemy.json", &rig);
    const float length = a->controller->states[static_cast<size_t>(a->controller->FindState(Animator::StringToHash(state)))]
                             .clip->length;
    float reachAt = 0.0f, farthest = -1.0f;
    // Samples the clip every 0.02 s. The small margin keeps the last sample from being lost to
    // rounding as t adds up.
    for (float t = 0.0f; t <= length + 1e-4f; t += 0.02f) {
      const float forward = PoseOf(a, rig, state, t / length)[static_cast<size_t>(hand)].z;
      // Strictly greater keeps the first moment of the farthest reach, so an arm held out
      // afterwards does not move the time later.
      if (forward > farthest) {
        farthest = forward;
        reachAt = t;
      }
    }
    // The tolerance is a little more than one 0.02 s sampling step.
    EXPECT_NEAR(reachAt, 1.0f, 0.03f) << state;
    EXPECT_GT(farthest, 0.5f) << state << ": the arm is thrown straight out";
    Destroy(a->gameObject());
    Tick();
  }
}

// Every clip must read as its own pose: some bone is well away from where it is in any other.
TEST_F(GameAnimationTest, EveryHumanoidClipShowsADistinctPose) {
  namespace fs = std::filesystem;
  std::vector<std::string> clips;
  for (const auto& e : fs::directory_iterator(Application::contentPath() + "/animation/clips/humanoid"))
    clips.push_back(e.path().stem().string());
  // Directory order is unspecified; sorting keeps the order of pairs and messages the same from
  // run to run.
  std::sort(clips.begin(), clips.end());
  // Guards against passing on an empty or nearly empty folder, where there would be no pairs to
  // compare.
  ASSERT_GE(clips.size(), 40u);

  // One controller with a state per clip.
  auto c = std::make_shared<AnimatorController>();
  for (const std::string& name : clips) {
    AnimatorState s;
    // The state takes the clip's name so that PoseOf can play it by that name below.
    s.name = name;
    s.clip = AssetRef<AnimationClip>(AssetDatabase::Load<AnimationClip>("animation/clips/humanoid/" + name + ".json"));
    ASSERT_TRUE(s.clip) << name;
    c->states.push_back(s);
  }
  std::vector<DataError> errors;
  ASSERT_TRUE(c->Prepare(errors)) << JoinErrors(errors);
  HumanoidRig rig;
  GameObject* go = GameObject::Create("Character");
  Animator* a = HumanoidRigBuilder::BuildAnimated(*go, "", &rig);
  a->SetController(c);
  constexpr int SAMPLES = 8;
  std::vector<std::vector<std::vector<Vec3>>> poses;  // clip, sample, bone
  for (const std::string& name : clips) {
    poses.emplace_back();
    // Samples fall at 0, 1/8, up to 7/8 of each clip. Clips of different lengths are thus compared
    // at the same fraction, not the same second.
    for (int k = 0; k < SAMPLES; ++k) poses.back().push_back(PoseOf(a, rig, name, static_cast<float>(k) / SAMPLES));
  }
  for (size_t i = 0; i < clips.size(); ++i) {
    for (size_t j = i + 1; j < clips.size(); ++j) {
      // The largest distance over all samples and bones: one bone more than 0.1 apart at one
      // sample is enough to tell two clips apart.
      float widest = 0.0f;
      for (int k = 0; k < SAMPLES; ++k)
        for (size_t b = 0; b < poses[i][static_cast<size_t>(k)].size(); ++b)
          widest = std::max(widest, glm::length(poses[i][static_cast<size_t>(k)][b] - poses[j][static_cast<size_t>(k)][b]));
      EXPECT_GT(widest, 0.1f) << clips[i] << " and " << clips[j] << " look alike";
    }
  }
}

TEST_F(GameAnimationTest, WorkerClipsCallTheirTimelineMethods) {
  // The call count is a range because a clip started by a trigger may fit one or two passes into
  // the time, while a default state starts at once and has an exact count.
  struct Case {
    const char* controller;
    const char* trigger;  // null: the default state
    const char* function;
    float seconds;
    int atLeast, atMost;
  };
  const Case cases[] = {
      {"Typer.json", nullptr, "ChooseAnimation", 10.0f, 3, 3},            // every 3 s loop
      {"Typer.json", "Typer_Read", "RemovePaperFromStack", 4.5f, 1, 2},   // one sheet per read
      {"Manager.json", nullptr, "ChooseAnimation", 9.0f, 2, 2},
      {"Programmer.json", nullptr, "ChooseAnimation", 5.2f, 2, 2},
      {"Printer.json", nullptr, "MovePaper", 9.0f, 2, 2},                 // 1.5 s into each 4 s loop
  };
  for (const Case& c : cases) {
    Animator* a = Character(c.controller);
    int calls = 0;
    a->RegisterEvent(c.function, a, [&](const AnimationEvent&) { ++calls; });
    // These give both functions a receiver, since an event without one is reported. Where
    // ChooseAnimation is itself the counted function this is a second registration under the same
    // name and owner, and the count relies on the first one staying.
    a->RegisterEvent("ChooseAnimation", a, [](const AnimationEvent&) {});
    a->RegisterEvent("RemovePaperFromStack", a, [](const AnimationEvent&) {});
    if (c.trigger) a->SetTrigger(c.trigger);
    // Seconds become frames at 60 per second: 4.5 s is 270 frames.
    Tick(static_cast<int>(c.seconds * 60));
    EXPECT_GE(calls, c.atLeast) << c.controller << " " << c.function;
    EXPECT_LE(calls, c.atMost) << c.controller << " " << c.function;
    Destroy(a->gameObject());
    Tick();
  }
}

TEST_F(GameAnimationTest, TheBossHitBlendFollowsTheSwing) {
  HumanoidRig rig;
  Animator* a = Character("Boss.json", &rig);
  // Sets the blend before posing, because PoseOf evaluates at once with the values it finds. Y
  // stays at 0, so only the sideways part of the blend differs between the two calls.
  auto headX = [&](float blendX) {
    a->SetFloat("Blend_X", blendX);
    a->SetFloat("Blend_Y", 0.0f);
    return PoseOf(a, rig, "Hit", 0.17f)[BONE_HEAD].x;  // at the knock
  };
  EXPECT_GT(headX(1.0f), 0.03f) << "Blend_X 1 knocks the head to the boss's right";
  EXPECT_LT(headX(-1.0f), -0.03f);
}

}  // namespace
