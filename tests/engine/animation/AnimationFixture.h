#pragma once
// Controllers and clips made in code for animator tests: a character with an "Arm" and a
// "Leg" bone, clips that turn a bone about z.

#include <memory>
#include <string>
#include <vector>

#include "engine/animation/Animator.h"
#include "engine/core/GameObject.h"
#include "tests/support/EngineFixture.h"

namespace animation_testing {

using namespace engine;

// A clip that turns `bone` about z from `fromDegrees` at 0 to `toDegrees` at `length`.
inline std::shared_ptr<AnimationClip> TurnClip(const std::string& bone, float fromDegrees, float toDegrees, float length,
                                               bool loop, AnimationInterpolation interpolation = AnimationInterpolation::Linear) {
  auto clip = std::make_shared<AnimationClip>();
  clip->length = length;
  clip->loop = loop;
  clip->interpolation = interpolation;
  BoneTrack track;
  track.bone = bone;
  track.rotation = {RotationKey{0.0f, AngleAxis(fromDegrees, VEC3_FORWARD)}, RotationKey{length, AngleAxis(toDegrees, VEC3_FORWARD)}};
  clip->tracks.push_back(track);
  return clip;
}

inline AnimatorParameter Param(const std::string& name, AnimatorParameterType type) {
  AnimatorParameter p;
  p.name = name;
  p.type = type;
  return p;
}

inline AnimatorState State(const std::string& name, std::shared_ptr<AnimationClip> clip) {
  AnimatorState s;
  s.name = name;
  s.clip = AssetRef<AnimationClip>(std::move(clip));
  return s;
}

inline AnimatorTransition OnTrigger(const std::string& from, const std::string& to, const std::string& trigger,
                                    float duration = 0.0f) {
  AnimatorTransition t;
  t.from = from;
  t.to = to;
  t.duration = duration;
  AnimatorCondition c;
  c.parameter = trigger;
  c.mode = AnimatorConditionMode::If;
  t.conditions.push_back(c);
  return t;
}

inline AnimatorTransition OnExit(const std::string& from, const std::string& to, float exitTime, float duration = 0.0f) {
  AnimatorTransition t;
  t.from = from;
  t.to = to;
  t.hasExitTime = true;
  t.exitTime = exitTime;
  t.duration = duration;
  return t;
}

inline std::shared_ptr<AnimatorController> Prepared(std::shared_ptr<AnimatorController> c) {
  std::vector<DataError> errors;
  EXPECT_TRUE(c->Prepare(errors)) << JoinErrors(errors);
  return c;
}

// Angle in degrees of a bone's local rotation about z (signed, -180..180).
inline float ZAngle(const Transform* t) {
  const Vec3 x = t->localRotation() * VEC3_RIGHT;
  return glm::degrees(std::atan2(x.y, x.x));
}

// A component that receives animation events in tests.
class Listener : public Component {
  PLIMSETT_COMPONENT(Listener)
};

class AnimatorTest : public testing_support::EngineTest {
 protected:
  void SetUp() override {
    EngineTest::SetUp();
    character = GameObject::Create("Character");
    arm = GameObject::Create("Arm", character->transform())->transform();
    leg = GameObject::Create("Leg", character->transform())->transform();
    animator = character->AddComponent<Animator>();
  }
  GameObject* character = nullptr;
  Transform* arm = nullptr;
  Transform* leg = nullptr;
  Animator* animator = nullptr;
};

}  // namespace animation_testing
