/*
 * Checks the humanoid ragdoll: limbs joined by joints, pulled to an animated skeleton by pins and
 * muscles, or left to fall. The fixture builds a skeleton on a floor and a puppet from it, then
 * the tests change weights, modes or forces, step the physics and compare limbs with bones. They
 * also count bodies and constraints in the physics world, since what the rig adds and removes
 * there is part of its behaviour. Tests that run several cases on one rig bring it back to the
 * bones with Teleport before the next.
 */
#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>

#include <cmath>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/physics/CharacterJoint.h"
#include "engine/physics/Collision.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/ragdoll/HumanoidSkeleton.h"
#include "engine/ragdoll/PuppetMaster.h"
#include "engine/ragdoll/Ragdoll.h"
#include "engine/ragdoll/RagdollBuilder.h"
#include "tests/support/PhysicsScene.h"

using namespace engine;
using testing_support::MakeFloor;

namespace {

class PuppetTest : public testing_support::PhysicsTest {
 protected:
  void SetUp() override {
    // The base set-up comes first, because the floor and the rig are built in the scene it
    // prepares.
    PhysicsTest::SetUp();
    MakeFloor();
    skeleton = HumanoidSkeleton::Create("Worker");
    puppet = RagdollBuilder::BuildHumanoid(*skeleton.root);
    ASSERT_NE(puppet, nullptr);
  }
  // Largest distance between a limb and its bone.
  float WorstError() const {
    // Starts at zero and keeps the largest distance, so one stray limb is enough to fail a check
    // that the rest would pass.
    float worst = 0;
    for (const Muscle& m : puppet->muscles())
      worst = std::max(worst, glm::distance(m.rigidbody->transform()->position(), m.target->position()));
    return worst;
  }
  // Looks a limb up by its bone name, such as "Chest" or "LowerLeg.L", through the Ragdoll on the
  // puppet's object.
  Rigidbody* Limb(const char* bone) const { return puppet->GetComponent<Ragdoll>()->Limb(bone); }

  HumanoidSkeleton skeleton;
  PuppetMaster* puppet = nullptr;
};

TEST_F(PuppetTest, BuilderMakesTwelveJointedLimbsOnTheBones) {
  EXPECT_EQ(puppet->muscles().size(), 12u);
  int joints = 0;
  for (const Muscle& m : puppet->muscles()) {
    ASSERT_TRUE(m.rigidbody);
    EXPECT_EQ(m.rigidbody->transform()->parent(), puppet->transform()) << m.name;
    // Measured before any physics step, so it checks where the builder put the limbs and not where
    // the drives pulled them.
    EXPECT_LT(glm::distance(m.rigidbody->transform()->position(), m.target->position()), 1e-5f) << m.name;
    joints += m.joint ? 1 : 0;
  }
  EXPECT_EQ(joints, 11) << "every limb but the hips hangs from its parent";
  Step();
  EXPECT_EQ(PhysicsWorld::Instance()->bodyCount(), 12);
  float mass = 0;
  for (const Muscle& m : puppet->muscles()) mass += m.rigidbody->mass();
  EXPECT_NEAR(mass, 70.0f, 0.01f);
}

TEST_F(PuppetTest, FullyPinnedRigFollowsAWalkingSkeletonWithinFiveCentimetres) {
  Step(10);
  float worst = 0;
  // 60 Hz frames against 50 Hz physics steps, as in the game.
  for (int f = 0; f < 240; ++f) {
    // The last frame has t = 239 / 60 = 3.98 s, so the root ends at z = 1.2 * 3.98 = 4.78 m, past
    // the 4 m checked below.
    const float t = static_cast<float>(f) / 60.0f;
    skeleton.root->SetPositionAndRotation({0.3f * std::sin(t), 0.03f * std::sin(t * 11.0f), 1.2f * t},
                                          AngleAxis(15.0f * std::sin(t * 1.5f), VEC3_UP));
    const float swing = 20.0f * std::sin(t * 5.5f);
    skeleton.bones[BONE_UPPER_ARM_L]->SetLocalRotation(AngleAxis(swing, VEC3_RIGHT));
    skeleton.bones[BONE_UPPER_ARM_R]->SetLocalRotation(AngleAxis(-swing, VEC3_RIGHT));
    skeleton.bones[BONE_UPPER_LEG_L]->SetLocalRotation(AngleAxis(-swing, VEC3_RIGHT));
    skeleton.bones[BONE_UPPER_LEG_R]->SetLocalRotation(AngleAxis(swing, VEC3_RIGHT));
    skeleton.bones[BONE_LOWER_ARM_L]->SetLocalRotation(AngleAxis(-30.0f, VEC3_RIGHT));
    // A frame lasts 16.7 ms and a physics step 20 ms, so about one frame in six runs no step. The
    // error measured then includes the bones having moved on without the limbs.
    Tick(1, 1.0 / 60.0);
    // The first ten frames are left out, while the rig picks up speed from standing still.
    if (f >= 10) worst = std::max(worst, WorstError());
  }
  EXPECT_LT(worst, 0.05f);
  EXPECT_GT(skeleton.root->position().z, 4.0f) << "the skeleton really walked";
}

TEST_F(PuppetTest, UnpinnedLimpRigFallsAndComesToRestOnTheFloor) {
  puppet->GetComponent<Ragdoll>()->GoLimp();
  // 300 steps of 0.02 s give the rig six seconds to fall and settle.
  Step(300);
  for (const Muscle& m : puppet->muscles()) {
    const Vec3 p = m.rigidbody->transform()->position();
    EXPECT_LT(p.y, 0.45f) << m.name << " lies on the floor";
    EXPECT_GT(p.y, 0.0f) << m.name << " above it";
    EXPECT_LT(glm::length(m.rigidbody->velocity()), 0.01f) << m.name;
  }
  EXPECT_TRUE(puppet->isResting());
  // Resting must also hold in the physics world itself: a single body left awake would go on
  // costing time.
  EXPECT_EQ(PhysicsWorld::Instance()->awakeBodyCount(), 0);
  // A knock wakes it again.
  puppet->GetComponent<Ragdoll>()->ApplyImpulse("Chest", {0, 200, 0});
  Step();
  EXPECT_FALSE(puppet->isResting());
}

TEST_F(PuppetTest, LimpRigSleepsSoonWithoutALastMoveAndStaysPut) {
  struct Case {
    const char* name;
    Vec3 push;    // m/s given to every limb as it goes limp
    float height; // metres the rig is lifted first
  };
  const Case cases[] = {
      {"collapsing where it stands", {0, 0, 0}, 0.0f},
      {"knocked backwards", {0, 1.5f, -4.0f}, 0.0f},
      {"dropped from a ledge", {1.0f, 0, 0}, 1.0f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The previous case left the rig limp and asleep. It is driven again at full weight, its
    // skeleton is moved, and only then are the limbs put on the bones, so that each case starts
    // from the same pose.
    puppet->GetComponent<Ragdoll>()->GoAnimated(0);
    skeleton.root->SetPositionAndRotation({0, c.height, 0}, Quat(1, 0, 0, 0));
    puppet->Teleport();
    Step(5);
    puppet->GetComponent<Ragdoll>()->GoLimp();
    // The push comes after GoLimp, when no pin or muscle is left to brake it.
    for (const Muscle& m : puppet->muscles()) m.rigidbody->SetVelocity(c.push);
    // Pose of every limb at each step until the rig sleeps.
    std::vector<std::vector<Vec3>> poses;
    int steps = 0;
    // The limit of 400 steps, or 8 s, ends the loop if the rig never sleeps, and the assertion
    // below then reports it.
    while (!puppet->isResting() && steps < 400) {
      Step();
      ++steps;
      std::vector<Vec3> pose;
      for (const Muscle& m : puppet->muscles()) pose.push_back(m.rigidbody->transform()->position());
      poses.push_back(pose);
    }
    ASSERT_TRUE(puppet->isResting()) << "still awake after 8 s";
    EXPECT_LT(steps * 0.02f, 5.0f) << "seconds to sleep";
    // The last quarter second before sleeping: nothing moves enough to show as a jump when it
    // freezes.
    const size_t last = poses.size() - 1, before = poses.size() > 13 ? poses.size() - 13 : 0;
    // The two poses compared lie 12 steps, or 0.24 s, apart: with 100 recorded poses they are
    // numbers 99 and 87. A run of 13 poses or fewer is compared with its first.
    for (size_t i = 0; i < puppet->muscles().size(); ++i) {
      EXPECT_LT(glm::distance(poses[last][i], poses[before][i]), 0.03f) << puppet->muscles()[i].name;
      EXPECT_GT(poses[last][i].y, 0.0f) << puppet->muscles()[i].name << " above the floor";
    }
    // Asleep, it stays exactly where it lay.
    Step(50);
    // Exact equality is meant here, as a sleeping body is not integrated and must not drift by
    // even a rounding error.
    for (size_t i = 0; i < puppet->muscles().size(); ++i)
      EXPECT_EQ(puppet->muscles()[i].rigidbody->transform()->position(), poses[last][i]) << puppet->muscles()[i].name;
  }
}

TEST_F(PuppetTest, LimpRigDropsItsDrivesAndEasesItsJointsUntilDrivenAgain) {
  struct Case {
    const char* name;
    std::function<void(PuppetMaster&)> limp, drive;
  };
  // Sets the weights muscle by muscle and leaves the rig's own pin and muscle weights alone, so
  // limpness has to be noticed by either route.
  const auto setAll = [](PuppetMaster& p, float pin, float muscle) {
    for (int i = 0; i < static_cast<int>(p.muscles().size()); ++i) {
      p.SetMusclePinWeight(i, pin);
      p.SetMuscleWeight(i, muscle);
    }
  };
  // Each case pairs a way to go limp with a way to be driven again. The third pins the hips alone,
  // and still all 34 constraints must return, not just the one pin.
  const Case cases[] = {
      {"rig weights to zero", [](PuppetMaster& p) { p.GetComponent<Ragdoll>()->GoLimp(); },
       [](PuppetMaster& p) { p.GetComponent<Ragdoll>()->GoAnimated(0); }},
      {"every muscle's weights to zero", [&](PuppetMaster& p) { setAll(p, 0, 0); }, [&](PuppetMaster& p) { setAll(p, 1, 1); }},
      {"only the hips pinned stays driven", [&](PuppetMaster& p) { setAll(p, 0, 0); },
       [&](PuppetMaster& p) { p.SetMusclePinWeight(0, 1.0f); }},
      {"kinematic mode is driven", [&](PuppetMaster& p) { setAll(p, 0, 0); },
       [](PuppetMaster& p) { p.SetMode(PuppetMaster::Mode::Kinematic); }},
  };
  // Eleven joints, a pin on every limb, a muscle on every limb that hangs from another.
  const int driven = 11 + 12 + 11, limp = 11;
  // Checks the solver passes set on every joint. In Bullet an override of -1 means the constraint
  // has none of its own and uses the world's number. The hips have no joint and are skipped.
  const auto jointPasses = [&](int expected) {
    for (const Muscle& m : puppet->muscles()) {
      if (!m.joint) continue;
      ASSERT_NE(m.joint->constraint(), nullptr) << m.name;
      EXPECT_EQ(m.joint->constraint()->getOverrideNumSolverIterations(), expected) << m.name;
    }
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Two steps let a change of weights or mode reach the constraints before they are counted.
    Step(2);
    EXPECT_FALSE(puppet->isLimp());
    EXPECT_EQ(PhysicsWorld::Instance()->constraintCount(), driven);
    jointPasses(-1);
    c.limp(*puppet);
    Step(2);
    EXPECT_TRUE(puppet->isLimp());
    EXPECT_EQ(PhysicsWorld::Instance()->constraintCount(), limp);
    EXPECT_TRUE(puppet->jointsEased()) << "slow as it starts to fall";
    jointPasses(PuppetMaster::LIMP_JOINT_ITERATIONS);
    c.drive(*puppet);
    Step(2);
    EXPECT_FALSE(puppet->isLimp());
    EXPECT_EQ(PhysicsWorld::Instance()->constraintCount(), driven);
    jointPasses(-1);
    // Back to the fully driven rig for the next case.
    puppet->SetMode(PuppetMaster::Mode::Active);
    // Both sets of weights are restored because the cases lower different ones: the first the
    // rig's, the others the muscles'. Leaving either at zero would keep the rig limp in the next
    // case.
    setAll(*puppet, 1, 1);
    puppet->GetComponent<Ragdoll>()->GoAnimated(0);
    puppet->Teleport();
  }
}

TEST_F(PuppetTest, RigKnockedOutAtSpeedStopsAtAThinWallWithItsJointsHeld) {
  // The fixture's own puppet stands in the same place, so it is switched off to keep its bodies
  // out of the way.
  puppet->gameObject()->SetActive(false);
  HumanoidSkeleton thrown = HumanoidSkeleton::Create("Thrown");
  RagdollSettings settings;
  // Set before building, since the builder takes it from these settings.
  settings.continuousCollision = true;
  PuppetMaster* rig = RagdollBuilder::BuildHumanoid(*thrown.root, settings);
  ASSERT_NE(rig, nullptr);
  // A glass pane, 3 cm thick, 1.5 m in front of the rig.
  GameObject* wall = GameObject::Create("Pane");
  wall->transform()->SetPosition({0, 1.5f, 1.5f});
  wall->AddComponent<BoxCollider>()->SetSize({6, 3, 0.03f});
  // At 30 m/s a limb covers 0.6 m in one step, twenty times the pane's thickness, so checking for
  // overlap only at the end of a step could miss the pane altogether.
  for (const float speed : {6.0f, 15.0f, 30.0f}) {
    SCOPED_TRACE(speed);
    rig->GetComponent<Ragdoll>()->GoAnimated(0);
    rig->Teleport();
    Step(2);
    rig->GetComponent<Ragdoll>()->GoLimp();
    for (const Muscle& m : rig->muscles()) m.rigidbody->SetVelocity({0, 1.0f, speed});
    Step();
    EXPECT_FALSE(rig->jointsEased()) << "a flying rig's joints keep the world's passes";
    float widestGap = 0;
    for (int step = 0; step < 60; ++step) {
      Step();
      for (const Muscle& m : rig->muscles()) {
        // The pane's middle is at z = 1.5, so a centre of mass beyond that has gone through. It is
        // checked at every step, because a limb could pass and later be dragged back.
        ASSERT_LT(m.rigidbody->worldCenterOfMass().z, 1.5f) << m.name << " passed the pane at step " << step;
        if (!m.joint) continue;
        // How far the joint's two halves came apart.
        auto* c = static_cast<btGeneric6DofSpring2Constraint*>(m.joint->constraint());
        ASSERT_NE(c, nullptr);
        // Bullet keeps the two joint frames from its last calculation, so they are worked out
        // again from the bodies' present poses before the gap between their origins is read.
        c->calculateTransforms();
        widestGap = std::max(widestGap, (c->getCalculatedTransformA().getOrigin() - c->getCalculatedTransformB().getOrigin()).length());
      }
    }
    EXPECT_LT(widestGap, 0.05f) << "metres a joint stretched when the rig hit the pane";
  }
}

TEST_F(PuppetTest, BonesShowTheLimbsAfterAnimationAndTheAnimatedPoseReturnsAfterTheFrame) {
  // Sees the bones where the renderer does.
  struct RenderProbe : EngineSystem {
    const char* SystemName() const override { return "RenderProbe"; }
    // The position is copied during rendering because the bones go back to the animated pose after
    // the frame, when the test could no longer see the drawn one.
    void OnRender() override { head = bone->position(); }
    Transform* bone = nullptr;
    Vec3 head{0};
  };
  // The engine takes ownership of the probe, and the plain pointer is kept only to fill in the
  // bone and read the result.
  auto* probe = static_cast<RenderProbe*>(engine().AddSystem(std::make_unique<RenderProbe>()));
  // Must be set before the first step, as OnRender uses the bone without checking it.
  probe->bone = skeleton.bones[BONE_HEAD];
  const Vec3 animatedHead = skeleton.bones[BONE_HEAD]->position();
  puppet->GetComponent<Ragdoll>()->GoLimp();
  Step(120);
  const Vec3 limbHead = Limb("Head")->transform()->position();
  EXPECT_LT(limbHead.y, 0.5f);
  EXPECT_LT(glm::distance(probe->head, limbHead), 1e-3f) << "drawn where the physics put it";
  EXPECT_LT(glm::distance(skeleton.bones[BONE_HEAD]->position(), animatedHead), 1e-4f) << "animation untouched";
}

TEST_F(PuppetTest, InactivePuppetTakesItsBodiesOutAndComesBackOnItsBones) {
  Step(5);
  puppet->gameObject()->SetActive(false);
  Step();
  EXPECT_EQ(PhysicsWorld::Instance()->bodyCount(), 0);
  EXPECT_EQ(PhysicsWorld::Instance()->constraintCount(), 0);
  // The skeleton moves while the puppet is inactive, so limbs that came back at their old places
  // would be metres off.
  skeleton.root->SetPosition({5, 0, 2});
  puppet->gameObject()->SetActive(true);
  Step();
  EXPECT_EQ(PhysicsWorld::Instance()->bodyCount(), 12);
  EXPECT_LT(WorstError(), 0.01f) << "limbs start on the moved bones";
}

TEST_F(PuppetTest, DisabledModeRemovesBodiesAndLeavesBonesAlone) {
  // Unlike switching the object off, this keeps the puppet active and changes only its mode, yet
  // its bodies must leave the world all the same.
  puppet->SetMode(PuppetMaster::Mode::Disabled);
  Step(5);
  EXPECT_EQ(PhysicsWorld::Instance()->bodyCount(), 0);
  skeleton.root->SetPosition({0, 0, 3});
  puppet->SetMode(PuppetMaster::Mode::Active);
  Step(2);
  EXPECT_EQ(PhysicsWorld::Instance()->bodyCount(), 12);
  EXPECT_LT(WorstError(), 0.01f);
}

TEST_F(PuppetTest, KinematicModePlacesLimbsOnTheBones) {
  puppet->SetMode(PuppetMaster::Mode::Kinematic);
  for (int i = 0; i < 20; ++i) {
    // The root jumps 0.1 m before each step. The limit of 1 mm leaves no room for lag, so the
    // limbs have to be placed on the bones and not pulled towards them.
    skeleton.root->SetPosition({0, 1.0f, 0.1f * static_cast<float>(i)});
    Step();
  }
  EXPECT_LT(WorstError(), 1e-3f);
  EXPECT_TRUE(Limb("Hips")->isKinematic());
}

TEST_F(PuppetTest, GoLimpBlendsPinsAndMusclesDownOverTime) {
  auto* ragdoll = puppet->GetComponent<Ragdoll>();
  ragdoll->GoLimp(0.5f);
  Step(10);  // 0.2 s
  // After 0.2 s of a 0.5 s blend the weight has dropped by 0.2 / 0.5 = 0.4, which leaves 0.6. The
  // tolerance of 0.03 covers less than one step, worth 0.04.
  EXPECT_NEAR(puppet->pinWeight(), 0.6f, 0.03f);
  // Brings the total to 0.6 s, past the end of the blend, so the weights must be exactly zero and
  // not slightly below.
  Step(20);
  EXPECT_FLOAT_EQ(puppet->pinWeight(), 0.0f);
  EXPECT_FLOAT_EQ(puppet->muscleWeight(), 0.0f);
  EXPECT_TRUE(ragdoll->isLimp());
  ragdoll->GoAnimated();
  // Read without a step in between: with no time given, the pins return at once.
  EXPECT_FLOAT_EQ(puppet->pinWeight(), 1.0f);
}

TEST_F(PuppetTest, ImpulseOnALimbSendsTheLimpRigFlying) {
  auto* ragdoll = puppet->GetComponent<Ragdoll>();
  ragdoll->GoLimp();
  Step();
  ASSERT_TRUE(ragdoll->ApplyImpulse("Chest", {0, 300, 900}));
  // No limb has this name, so the call must return false and not pick some other limb.
  EXPECT_FALSE(ragdoll->ApplyImpulse("Tail", {0, 1, 0}));
  Step(15);
  // Shared over 70 kg, an impulse of 900 gives about 12.9 m/s, or some 3.9 m in the 0.3 s stepped
  // here. One metre at the hips is therefore enough to show that the joints carried the push on
  // from the chest.
  EXPECT_GT(Limb("Hips")->transform()->position().z, 1.0f) << "the whole body follows its chest";
  EXPECT_GT(Limb("Chest")->transform()->position().y, 1.4f);
  // The point lies 5 cm from the head's centre of mass, and the limb returned must be the head.
  Rigidbody* hit = ragdoll->ApplyImpulseAtPoint({100, 0, 0}, Limb("Head")->worldCenterOfMass() + Vec3(0.05f, 0, 0));
  EXPECT_EQ(hit, Limb("Head"));
}

TEST_F(PuppetTest, PinWeightDecidesHowFarAKnockPushesTheRigAndPinsPullItBack) {
  float displaced[2] = {0, 0};
  const float weights[2] = {1.0f, 0.6f};
  for (int k = 0; k < 2; ++k) {
    puppet->SetPinWeight(weights[k]);
    // Starts both weights from the same pose, without what is left of the previous knock.
    puppet->Teleport();
    Step(10);
    Limb("Chest")->AddForce({0, 0, 300}, ForceMode::Impulse);
    for (int i = 0; i < 10; ++i) {
      Step();
      // Keeps the peak over ten steps, since the pins are already pulling the limb back while it
      // is measured.
      displaced[k] = std::max(displaced[k], WorstError());
    }
    Step(40);
    EXPECT_LT(WorstError(), 0.02f) << "pin " << weights[k] << " pulled it back";
  }
  EXPECT_LT(displaced[0], 0.03f) << "a full pin shrugs a punch off";
  // A ratio is compared, so the check does not depend on the exact distance a weak pin gives.
  EXPECT_GT(displaced[1], 3 * displaced[0]) << "a weaker pin gives";
}

// Angle in degrees by which the lower leg turns about the knee axis relative to the thigh.
float KneeBend(const Rigidbody& thigh, const Rigidbody& shin) {
  // The shin's rotation as seen from the thigh, so turning the whole leg does not count. Twice
  // atan2(x, w) is the part about the x axis: for a turn of 30°, x = sin 15° = 0.259 and w = cos
  // 15° = 0.966, which gives 2 * 15° = 30°. Bending forwards comes out negative.
  const Quat rel = glm::inverse(thigh.rotation()) * shin.rotation();
  return glm::degrees(2.0f * std::atan2(rel.x, rel.w));
}

TEST_F(PuppetTest, AngularLimitsSwitchDecidesWhetherAKneeBendsForwards) {
  for (const bool limits : {true, false}) {
    puppet->GetComponent<Ragdoll>()->GoLimp();
    puppet->SetAngularLimits(limits);
    // Without gravity the kick is the only thing that bends the knee, and the rig does not fall on
    // the floor.
    Physics::SetGravity(Vec3(0));
    puppet->Teleport();
    Step();
    Rigidbody* thigh = Limb("UpperLeg.L");
    Rigidbody* shin = Limb("LowerLeg.L");
    // Kick the foot forwards: a knee only bends the other way.
    shin->AddForceAtPosition({0, 0, 12}, shin->transform()->TransformPoint({0, -0.45f, 0}), ForceMode::Impulse);
    float most = 0;
    for (int i = 0; i < 40; ++i) {
      Step();
      // Starts at zero and keeps the lowest angle, so only bending forwards is recorded, even if
      // the knee swings back later.
      most = std::min(most, KneeBend(*thigh, *shin));
    }
    if (limits) {
      EXPECT_GT(most, -12.0f) << "stopped near its 5° limit";
    } else {
      EXPECT_LT(most, -30.0f);
    }
  }
}

// Counts contacts between limbs of the same rig that are not joined to each other.
class SelfTouch : public Component {
  PLIMSETT_COMPONENT(SelfTouch)
 public:
  // Must be set before the first contact with another body, as the callback uses it unchecked.
  PuppetMaster* rig = nullptr;
  int touches = 0;
  void OnCollisionEnter(const Collision& c) override {
    const Rigidbody* other = c.rigidbody();
    // The other side may have no rigidbody, so that is tested first. Being a muscle of the rig and
    // sharing this limb's parent then leaves only limbs of the same puppet.
    if (other && rig->MuscleIndexOf(other) >= 0 && other->transform()->parent() == transform()->parent()) {
      const auto* joint = GetComponent<CharacterJoint>();
      const auto* otherJoint = other->GetComponent<CharacterJoint>();
      // A joint sits on just one limb of a pair and points to the other, so both directions are
      // tried. Looking only at this limb's joint would count a touch by a limb that hangs from it.
      const bool joined = (joint && joint->connectedBody() == other) ||
                          (otherJoint && otherJoint->connectedBody() == GetComponent<Rigidbody>());
      if (!joined) ++touches;
    }
  }
};

TEST_F(PuppetTest, InternalCollisionsSwitchLetsLimbsHitEachOther) {
  for (const bool internal : {false, true}) {
    puppet->GetComponent<Ragdoll>()->GoLimp();
    puppet->SetInternalCollisions(internal);
    Physics::SetGravity(Vec3(0));
    puppet->Teleport();
    // Added to the forearm, which is the limb that gets swung, so its contacts are the ones
    // reported.
    auto* probe = Limb("LowerArm.L")->gameObject()->AddComponent<SelfTouch>();
    probe->rig = puppet;
    Step();
    // Swing the left forearm across the body.
    Limb("LowerArm.L")->SetVelocity({6, 0, 0});
    Step(20);
    if (internal) {
      EXPECT_GT(probe->touches, 0);
    } else {
      EXPECT_EQ(probe->touches, 0);
    }
    // The probe is removed, and a step run, before the next round adds a new one to the same limb.
    Destroy(probe);
    Step();
  }
}

TEST_F(PuppetTest, SkeletonMissingBonesIsReportedWithTheirNames) {
  GameObject* broken = GameObject::Create("Broken");
  // Hips is the only bone made, so the others, Head among them, are missing.
  GameObject::Create("Hips", broken->transform());
  // The capture has to exist before the build, or the message would be logged unseen.
  testing_support::LogCapture capture;
  EXPECT_EQ(RagdollBuilder::BuildHumanoid(*broken->transform()), nullptr);
  EXPECT_TRUE(capture.Contains("Broken"));
  EXPECT_TRUE(capture.Contains("Head"));
}

}  // namespace
