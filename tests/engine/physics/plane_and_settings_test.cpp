// The infinite ground plane and the scene-wide physics settings.

#include <gtest/gtest.h>

#include <btBulletDynamicsCommon.h>
#include <nlohmann/json.hpp>

#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PlaneCollider.h"
#include "tests/support/PhysicsScene.h"

using namespace engine;
using testing_support::LogCapture;
using testing_support::MakeBall;
using testing_support::MakeBox;

namespace {

class PlaneTest : public testing_support::PhysicsTest {
 protected:
  // The default rotation is the identity, written w first, which makes the plane level and facing
  // up.
  GameObject* Ground(const Vec3& position = {0, 0, 0}, const Quat& rotation = {1, 0, 0, 0}) {
    GameObject* g = GameObject::Create("Ground");
    g->transform()->SetPositionAndRotation(position, rotation);
    g->AddComponent<PlaneCollider>();
    return g;
  }
};

TEST_F(PlaneTest, BodiesComeToRestOnThePlaneFarFromItsOrigin) {
  Ground({0, 1, 0});
  GameObject* near = MakeBox("Near", {0, 3, 0});
  // Hundreds of metres from the plane's origin on both axes, where a large but finite floor might
  // already have ended. Both boxes must rest at 1 + 0.5 = 1.5 and fall asleep.
  GameObject* far = MakeBox("Far", {900, 3, -700});
  Step(250);
  for (GameObject* box : {near, far}) {
    EXPECT_NEAR(box->transform()->position().y, 1.5f, 0.02f) << box->name();
    EXPECT_TRUE(box->GetComponent<Rigidbody>()->IsSleeping()) << box->name();
  }
  RaycastHit hit;
  // Cast from y = 5 over a spot with no box, so the hit at y = 1 is the plane itself.
  ASSERT_TRUE(Physics::Raycast({40, 5, 40}, {0, -1, 0}, 10.0f, hit));
  EXPECT_NEAR(hit.point.y, 1.0f, 1e-4f);
  EXPECT_NEAR(hit.normal.y, 1.0f, 1e-5f);
}

TEST_F(PlaneTest, ATiltedPlaneFacesTheObjectsUpAxis) {
  // Tilted 30° about x, its normal leans towards +z: a ball let go above it rolls down the
  // slope that way and stays on the upper side.
  Ground({0, 0, 0}, AngleAxis(30.0f, VEC3_RIGHT));
  GameObject* ball = MakeBall("Ball", {0, 2, 0}, 0.25f);
  Step(100);
  const Vec3 p = ball->transform()->position();
  EXPECT_GT(p.z, 1.0f);
  // The up axis turned 30 degrees about x is (0, 0.866, 0.5), so points on the plane satisfy y =
  // -z * tan(30°); at z = 2 the surface lies at about -1.155.
  const float surface = -p.z * std::tan(glm::radians(30.0f));
  // The ball's centre is 0.25 from the plane along the normal; measured straight up that becomes
  // 0.25 / cos(30°), about 0.289.
  EXPECT_NEAR(p.y - surface, 0.25f / std::cos(glm::radians(30.0f)), 0.03f);
}

TEST_F(PlaneTest, APlaneCannotMoveWithABody) {
  LogCapture capture;
  GameObject* carrier = MakeBox("Carrier", {0, 5, 0});
  // The carrier keeps its own box collider, so refusing the plane must leave a body that still
  // falls normally.
  carrier->AddComponent<PlaneCollider>();
  Step(60);
  EXPECT_TRUE(capture.Contains("PlaneCollider on 'Carrier' cannot move with the Rigidbody on 'Carrier'"));
  EXPECT_LT(carrier->transform()->position().y, 4.0f) << "the box falls as a box";
}

class SettingsTest : public testing_support::PhysicsTest {
 protected:
  // Activates a scene with these settings, as a scene load does.
  void ActivateSceneWith(const char* settings) {
    // The path given here appears at the start of the messages that the bad-settings test expects.
    auto scene = World::Get().NewScene("Settings", -1, "scenes/settings.json");
    scene->SetSettings(nlohmann::json::parse(settings));
    // The raw pointer is taken before the move, since the local scene pointer is empty afterwards
    // and activation still needs the scene.
    Scene* s = scene.get();
    World::Get().LoadScene(std::move(scene));
    PhysicsWorld::Instance()->OnSceneActivated(*s);
  }
};

TEST_F(SettingsTest, NeverSleepKeepsRestingBodiesAwakeUntilASceneWithoutItComes) {
  testing_support::MakeFloor();
  ActivateSceneWith(R"({"physics": {"neverSleep": true, "solverIterations": 4}})");
  // Made after the settings were applied, so neverSleep has to reach bodies that join later as
  // well.
  GameObject* box = MakeBox("Box", {0, 0.5f, 0});
  auto* rb = box->GetComponent<Rigidbody>();
  Step(200);
  EXPECT_FALSE(rb->IsSleeping());
  rb->Sleep();
  Step();
  EXPECT_FALSE(rb->IsSleeping()) << "not even on request";
  EXPECT_EQ(PhysicsWorld::Instance()->bulletWorld().getSolverInfo().m_numIterations, 4);
  // A scene with no physics settings must bring back the defaults rather than inherit the previous
  // scene's. The box made earlier is still there and can now fall asleep.
  ActivateSceneWith("{}");
  EXPECT_EQ(PhysicsWorld::Instance()->settings(), PhysicsSettings{});
  Step(150);
  EXPECT_TRUE(rb->IsSleeping());
}

TEST_F(SettingsTest, SleepThresholdsDecideWhatCountsAsStill) {
  // A box sliding at 0.5 m/s on ice is still for thresholds of 1 m/s: it falls asleep mid-slide.
  struct Case {
    const char* settings;
    bool sleeps;
  };
  for (const Case& c : {Case{R"({"physics": {"sleepLinearSpeed": 1.0, "sleepAngularSpeed": 1.0}})", true},
                        Case{"{}", false}}) {
    GameObject* floor = testing_support::MakeFloor();
    // Friction is zero on both the floor and the box, so the slide keeps its 0.5 m/s and the
    // thresholds alone decide the outcome.
    floor->GetComponent<BoxCollider>()->SetFriction(0.0f);
    // Applied on each pass, so the second case runs with the defaults and not with the thresholds
    // of the first.
    ActivateSceneWith(c.settings);
    GameObject* box = MakeBox("Slider", {0, 0.5f, 0});
    box->GetComponent<BoxCollider>()->SetFriction(0.0f);
    auto* rb = box->GetComponent<Rigidbody>();
    Step();
    rb->SetVelocity({0.5f, 0, 0});
    Step(150);
    EXPECT_EQ(rb->IsSleeping(), c.sleeps) << c.settings;
    Destroy(floor);
    Destroy(box);
    Step();
  }
}

TEST_F(SettingsTest, BadSettingsAreReportedAndTheDefaultsKept) {
  struct Case {
    const char* settings;
    const char* message;
  };
  // The first case spells out a whole message: file, component, field, allowed range and the value
  // received. The others check only the telling part, for a value out of range, values of the
  // wrong type and a physics entry that is not an object.
  const Case cases[] = {
      {R"({"physics": {"solverIterations": 0}})",
       "scenes/settings.json: component 'settings.physics': field 'solverIterations': expected a count in [1, 100], got 0"},
      {R"({"physics": {"sleepLinearSpeed": -1}})", "field 'sleepLinearSpeed': expected a speed in [0, 100], got -1"},
      {R"({"physics": {"neverSleep": 3}})", "field 'neverSleep'"},
      {R"({"physics": {"gravity": 3}})", "gravity"},
      {R"({"physics": 5})", "expected an object of physics settings"},
  };
  for (const Case& c : cases) {
    // A fresh capture for each case keeps an earlier case's message from satisfying this one.
    LogCapture capture;
    ActivateSceneWith(c.settings);
    EXPECT_TRUE(capture.Contains(c.message)) << c.settings << (capture.count() ? "\n" + capture.messages()[0] : "");
    // The whole settings object is compared, so a refused field must not leave another one
    // changed.
    EXPECT_EQ(PhysicsWorld::Instance()->settings(), PhysicsSettings{}) << c.settings;
  }
}

}  // namespace
